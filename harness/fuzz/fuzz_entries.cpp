#include "fuzz/fuzz_entries.h"

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "data/definition_loader.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/input_recording.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "player/item_placement.h"
#include "player/player_state.h"
#include "player/player_state_node.h"
#include "player/save_record.h"

namespace fuzz {
namespace {

// A scratch folder of this process for the files a reader wants on disk.
const std::string& scratch() {
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("xuanming-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "items");
        return path.string();
    }();
    return folder;
}

std::string shipped_definitions() {
    return engine::paths::join(engine::paths::content(), "definitions");
}

// The game's definitions, loaded once for the process.
void definitions() {
    static const bool loaded = [] {
        engine::log::set_quiet(true);
        物品数据管理器::实例().加载(shipped_definitions());
        return true;
    }();
    (void)loaded;
}

// A headless App with the player for one input; it is gone when the input is done, so
// nothing outlives the call (the regression test shares its process with other tests).
struct Game {
    Game() : app(std::make_unique<engine::HeadlessBackend>()) {
        definitions();
        app.scene_root().add_child<玩家数据节点>();
    }
    engine::App app;
};

}  // namespace

void save_reader(std::string_view bytes) {
    Game game;
    auto record = 玩家数据存档::从文本读取(std::string(bytes));
    if (!record) return;
    玩家数据& player = *玩家数据::Instance();
    player.从存档数据加载(*record);
    安放载入物品(player);
    玩家数据存档::从文本读取(record->转换为文本());
}

void content_reader(std::string_view bytes) {
    engine::log::set_quiet(true);
    const std::string file = scratch() + "/items/fuzz.json";
    engine::files::write_text(file, std::string(bytes));
    // Alone, so each run is quick: references to other records fail to resolve, which
    // is one more path of the loader to walk.
    加载定义({{scratch(), {}, {}}});
}

void layout_reader(std::string_view bytes) {
    Game game;
    auto layout = engine::LayoutTemplate::parse(
        bytes, "fuzz.json", [](const std::string&) { return engine::TextureRef{}; });
    if (layout && layout->ok()) layout->instantiate();
}

void replay_reader(std::string_view bytes) {
    std::string error;
    engine::InputRecording::parse(std::string(bytes), error);
}

Entry entry_named(std::string_view name) {
    if (name == "save") return save_reader;
    if (name == "content") return content_reader;
    if (name == "layout") return layout_reader;
    if (name == "replay") return replay_reader;
    return nullptr;
}

}  // namespace fuzz
