/*
 * Checks how the program picks its folders from environment variables, and how path pieces are
 * joined. The tests change the environment of the whole process, so they do it through a helper
 * object that puts the old values back when it goes out of scope.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace {

namespace paths = engine::paths;

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
  public:
    void set(const char* name, std::optional<std::string> value) {
        // Only the first value seen is kept. Tests set the same name several times, and saving
        // again would store the test's own value as the old one.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // Copied into a string before apply runs, since setenv may invalidate the pointer from
            // getenv. nullopt records that the variable was not set, which differs from being
            // empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        apply(name, value);
    }
    // Also runs when a failed ASSERT leaves the test early.
    ~Environment() {
        for (const auto& [name, value] : saved_)
            apply(name.c_str(), value);
    }

  private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Paths, FoldersFollowTheDataDirThenXdgThenHome) {
    struct Case {
        const char* xdg;
        std::string (*folder)();
        const char* home_fallback;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", paths::persistent_data, "/home/p/.local/share/xuanming"},
        {"XDG_CONFIG_HOME", paths::settings_dir, "/home/p/.config/xuanming"},
        {"XDG_STATE_HOME", paths::log_dir, "/home/p/.local/state/xuanming"}};
    for (const Case& c : cases) {
        // Made anew for each row, so no row sees the variables of the one before.
        Environment env;
        env.set("HOME", "/home/p");
        env.set("XUANMING_DATA_DIR", "/data/one");
        env.set(c.xdg, "/xdg");
        // The data folder is used as it stands, while under an XDG folder the program adds its own
        // name, as in /xdg/xuanming.
        EXPECT_EQ(c.folder(), "/data/one") << c.xdg;
        env.set("XUANMING_DATA_DIR", std::nullopt);
        EXPECT_EQ(c.folder(), "/xdg/xuanming") << c.xdg;
        // Relative and empty values count as not set, so the folder under HOME is used.
        env.set(c.xdg, "relative/ignored");
        EXPECT_EQ(c.folder(), c.home_fallback) << c.xdg;
        env.set(c.xdg, "");
        EXPECT_EQ(c.folder(), c.home_fallback) << c.xdg;
    }
}

TEST(Paths, ContentComesFromTheEnvironmentElseTheBuildTree) {
    Environment env;
    env.set("XUANMING_CONTENT_DIR", "/opt/content");
    EXPECT_EQ(paths::content(), "/opt/content");
    // A relative folder is made absolute once, here, so nothing joins it twice.
    env.set("XUANMING_CONTENT_DIR", "./game/../content/");
    // The dots are resolved and the final slash stays: run from /w, the result is /w/content/.
    EXPECT_EQ(paths::content(), (std::filesystem::current_path() / "content/").string());
    env.set("XUANMING_CONTENT_DIR", std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(paths::content())) << paths::content();
}

TEST(Paths, JoinPutsExactlyOneSlashBetween) {
    // Surplus slashes at the seam shrink to one, a lone / keeps its meaning as the root, and an
    // empty side adds no slash, so an empty folder does not turn b into /b.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a//", "/playerSave.json", "a/playerSave.json"},
        {"/", "b", "/b"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"/x/y", "z/w", "/x/y/z/w"}};
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(paths::join(a, b), expected) << a << "+" << b;
}

}  // namespace
