// Pictures decoded through SDL_image: PNG and SVG into bottom-up readable textures, cached,
// SVGs kept rasterised in the cache folder, and a loud placeholder instead of a crash when a file
// is missing or broken.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture.h"

namespace {

namespace fs = std::filesystem;

// A 2 × 2 PNG: top row red, green; bottom row blue, transparent white.
const std::uint8_t kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x30, 0x00, 0x00, 0x48, 0xc9, 0x08, 0xf8, 0x71, 0xc5, 0x31, 0xe0,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A jade square on the left half, nothing on the right.
const char* kHalfSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#5B8C6A"/></svg>)";

class ImageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("xuanming_images_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const void* bytes, std::size_t size) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), size);
        return path;
    }
    std::string write(const std::string& name, const std::string& text) {
        return write(name, text.data(), text.size());
    }

    fs::path dir_;
};

TEST_F(ImageLoaderTest, PngPixelsAreReadBottomRowFirst) {
    auto texture = engine::load_texture(write("tiny.png", kTinyPng, sizeof kTinyPng));
    ASSERT_EQ(texture->width(), 2);
    ASSERT_EQ(texture->height(), 2);
    EXPECT_FALSE(texture->placeholder());
    EXPECT_EQ(texture->pixel(0, 1), engine::Color::hex(0xff0000));
    EXPECT_EQ(texture->pixel(1, 1), engine::Color::hex(0x00ff00));
    EXPECT_EQ(texture->pixel(0, 0), engine::Color::hex(0x0000ff));
    EXPECT_EQ(texture->pixel(1, 0).a, 0.0f);
    EXPECT_TRUE(texture->vector_source().empty());
}

TEST_F(ImageLoaderTest, SvgIsRasterisedAtItsOwnOrTheAskedSize) {
    const std::string path = write("half.svg", kHalfSvg);
    auto own = engine::load_texture(path);
    EXPECT_EQ(own->width(), 40);
    EXPECT_EQ(own->height(), 20);
    EXPECT_EQ(own->vector_source(), path);

    auto big = engine::load_texture(path, 200, 100);
    ASSERT_EQ(big->width(), 200);
    ASSERT_EQ(big->height(), 100);
    EXPECT_EQ(big->pixel(50, 50), engine::Color::hex(0x5B8C6A));
    EXPECT_EQ(big->pixel(150, 50).a, 0.0f);
}

TEST_F(ImageLoaderTest, SamePathAndSizeComesFromTheCache) {
    const std::string path = write("cached.svg", kHalfSvg);
    auto first = engine::load_texture(path, 80, 40);
    EXPECT_EQ(engine::load_texture(path, 80, 40), first);
    EXPECT_NE(engine::load_texture(path, 40, 20), first);
}

TEST_F(ImageLoaderTest, ASizedCopyLastsOnlyWhileSomethingHoldsIt) {
    const std::string path = write("pulse.svg", kHalfSvg);
    std::weak_ptr<engine::Texture> dropped = engine::load_texture(path, 64, 32);
    EXPECT_TRUE(dropped.expired()) << "nobody holds it: its pixels are freed";
    auto held = engine::load_texture(path, 66, 33);
    EXPECT_EQ(engine::load_texture(path, 66, 33), held);
    std::weak_ptr<engine::Texture> own = engine::load_texture(path);
    EXPECT_FALSE(own.expired()) << "the picture at its own size stays for the run";
}

TEST_F(ImageLoaderTest, MissingOrBrokenFilesGiveOnePlaceholderAndOneWarning) {
    const std::string broken = write("broken.png", "this is not a picture");
    const std::string missing = (dir_ / "missing.svg").string();
    for (const std::string& path : {broken, missing}) {
        engine::log::Capture capture;
        auto texture = engine::load_texture(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->placeholder());
        EXPECT_GT(texture->width(), 1);
        // Magenta next to black: visible on any background.
        EXPECT_NE(texture->pixel(0, 0), texture->pixel(texture->width() - 1, 0));
        engine::load_texture(path);
        engine::load_texture(path, 32, 32);
        EXPECT_EQ(capture.texts(engine::log::Level::warning).size(), 1u) << path;
        EXPECT_TRUE(capture.contains(engine::log::Level::warning, path));
    }
}

// A background rasterised once is kept in the cache folder and read back by a later
// start (here: once nothing holds the first); a damaged file is rasterised again.
TEST_F(ImageLoaderTest, LargePicturesAreKeptRasterisedForTheNextStart) {
    const std::string path = write("wide.svg", kHalfSvg);
    const fs::path kept_folder = fs::path(engine::paths::cache_dir()) / "pictures";
    fs::remove_all(kept_folder);
    std::weak_ptr<engine::Texture> first = engine::load_texture(path, 400, 200);
    ASSERT_TRUE(first.expired());
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(kept_folder))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);

    // Painting the kept pixels red shows they are what the next load reads (kept as the
    // window's texture words: alpha, red, green, blue from the top byte).
    std::string bytes = engine::files::read_text(kept[0].string()).value();
    const std::uint32_t red_word = 0xFFFF0000;
    for (std::size_t i = bytes.size() - 400 * 200 * 4; i < bytes.size(); i += 4)
        bytes.replace(i, 4, reinterpret_cast<const char*>(&red_word), 4);
    ASSERT_TRUE(engine::files::write_text(kept[0].string(), bytes));
    {
        const auto red = engine::load_texture(path, 400, 200);
        EXPECT_FALSE(red->pixels_made()) << "a kept raster is read when something asks for it";
        EXPECT_EQ(red->kept_rows().file, kept[0].string());
        EXPECT_EQ(red->pixel(300, 100), engine::Color::hex(0xff0000));
    }

    ASSERT_TRUE(engine::files::write_text(kept[0].string(), "damaged"));
    const auto again = engine::load_texture(path, 400, 200);
    EXPECT_EQ(again->pixel(100, 100), engine::Color::hex(0x5B8C6A));
    EXPECT_EQ(again->pixel(300, 100).a, 0.0f);
}

// Small vector pictures are kept too, so a start with every picture kept decodes none;
// each is read back whole the first time its pixels are asked for, so the pictures of a
// panel not yet shown cost nothing.
TEST_F(ImageLoaderTest, SmallPicturesAreKeptRasterisedForTheNextStart) {
    const std::string path = write("small.svg", kHalfSvg);
    const fs::path kept_folder = fs::path(engine::paths::cache_dir()) / "pictures";
    fs::remove_all(kept_folder);
    std::weak_ptr<engine::Texture> first = engine::load_texture(path, 20, 10);
    ASSERT_TRUE(first.expired());
    const fs::path kept = fs::directory_iterator(kept_folder)->path();

    std::string bytes = engine::files::read_text(kept.string()).value();
    const std::uint32_t red_word = 0xFFFF0000;
    for (std::size_t i = bytes.size() - 20 * 10 * 4; i < bytes.size(); i += 4)
        bytes.replace(i, 4, reinterpret_cast<const char*>(&red_word), 4);
    ASSERT_TRUE(engine::files::write_text(kept.string(), bytes));
    {
        const auto red = engine::load_texture(path, 20, 10);
        EXPECT_FALSE(red->pixels_made());  // read from the kept file when first asked
        EXPECT_EQ(red->pixel(15, 5), engine::Color::hex(0xff0000));
        EXPECT_TRUE(red->pixels_made());
    }

    ASSERT_TRUE(engine::files::write_text(kept.string(), "damaged"));
    const auto again = engine::load_texture(path, 20, 10);
    EXPECT_EQ(again->pixel(5, 5), engine::Color::hex(0x5B8C6A));
    EXPECT_EQ(again->pixel(15, 5).a, 0.0f);
}

}  // namespace
