#include "player/save_system.h"

#include <utility>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "player/save_record.h"

namespace {

// Told once the home scene shows, after a damaged save was replaced.
constexpr const char* 已恢复备份提示 = "存档受损，已恢复至上一次保存的进度";
constexpr const char* 已重新开始提示 = "存档受损无法读取，原档已另行保存，将开启新的仙途";

struct 存档状态 {
    std::string 路径 = engine::paths::join(engine::paths::persistent_data(), "playerSave.json");
    std::optional<std::string> 待提示;
    std::function<void()> 加载成就;
    std::function<void()> 保存成就;
};

存档状态& 状态() {
    static 存档状态 s;
    return s;
}

玩家数据存档 新游戏记录() {
    玩家数据存档 记录;
    记录.初始化默认数据();
    return 记录;
}

// Parsable as a save at all (the backup must never be replaced by a damaged file).
bool 是存档文本(const std::string& 文本) {
    const engine::json::ParseResult 解析 = engine::json::parse(文本);
    return 解析.value && 解析.value->is_object();
}

// The file about to be replaced becomes the backup when it is a good save. False when
// that backup cannot be written: the save then stops before touching the file.
bool 备份旧存档() {
    const auto 旧文本 = engine::files::read_text(存档系统::存档路径());
    if (!旧文本 || !是存档文本(*旧文本)) return true;
    if (engine::files::read_text(存档系统::备份路径()) == 旧文本) return true;
    return engine::files::write_text(存档系统::备份路径(), *旧文本);
}

// Writes the whole save atomically: a crash leaves the old file or the new one.
bool 写入存档(const std::string& 文本) {
    const std::string& 路径 = 存档系统::存档路径();
    if (备份旧存档() && engine::files::write_text(路径, 文本)) return true;
    engine::log::error("存档写入失败: " + 路径);
    return false;
}

struct 读取结果 {
    std::optional<玩家数据存档> 记录;
    std::string 文本;
    std::string 错误;
};

读取结果 读取(const std::string& 路径) {
    读取结果 结果;
    const auto 文本 = engine::files::read_text(路径);
    if (!文本) {
        结果.错误 = "无法读取文件";
        return 结果;
    }
    结果.记录 = 玩家数据存档::从文本读取(*文本, &结果.错误);
    结果.文本 = *文本;
    return 结果;
}

// A save file that exists but cannot be read is moved aside, never overwritten. The
// game goes on from the backup if there is a good one, else from a new game.
玩家数据存档 处理损坏存档(const std::string& 错误) {
    const std::string& 路径 = 存档系统::存档路径();
    const std::optional<std::string> 移至 = engine::files::move_aside(路径);
    if (移至)
        engine::log::error("存档无法读取，已移至 " + *移至 + ": " + 错误);
    else
        engine::log::error("存档无法读取，也无法移开: " + 路径 + ": " + 错误);

    if (读取结果 备份 = 读取(存档系统::备份路径()); 备份.记录) {
        if (移至) 写入存档(备份.文本);
        engine::log::info("已从备份恢复存档: " + 存档系统::备份路径());
        状态().待提示 = 已恢复备份提示;
        return std::move(*备份.记录);
    }
    if (移至) 存档系统::创建新存档();
    状态().待提示 = 已重新开始提示;
    return 新游戏记录();
}

玩家数据存档 读取存档() {
    读取结果 结果 = 读取(存档系统::存档路径());
    if (结果.记录) return std::move(*结果.记录);
    // The new-game file could not even be written: play the new game from memory.
    if (!存档系统::存档存在()) return 新游戏记录();
    return 处理损坏存档(结果.错误);
}

}  // namespace

const std::string& 存档系统::存档路径() {
    return 状态().路径;
}

std::string 存档系统::备份路径() {
    return 存档路径() + ".bak";
}

void 存档系统::设置存档路径(std::string 路径) {
    状态().路径 = std::move(路径);
}

bool 存档系统::存档存在() {
    return engine::files::exists(存档路径());
}

bool 存档系统::创建新存档() {
    if (!写入存档(新游戏记录().转换为文本())) return false;
    engine::log::info("新存档已创建: " + 存档路径());
    return true;
}

bool 存档系统::保存游戏() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("无法保存: 玩家数据实例不存在");
        return false;
    }
    const bool 成功 = 写入存档(玩家->转换为存档数据().转换为文本());
    if (成功) engine::log::info("游戏已保存: " + 存档路径());
    if (状态().保存成就) 状态().保存成就();
    return 成功;
}

void 存档系统::加载存档() {
    if (!存档存在()) 创建新存档();
    玩家数据存档 记录 = 读取存档();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("无法加载: 玩家数据实例不存在");
        return;
    }
    玩家->从存档数据加载(记录);
    engine::log::info("存档已加载: " + 存档路径());
}

void 存档系统::删除存档() {
    if (!存档存在()) return;
    engine::files::remove(存档路径());
    engine::files::remove(备份路径());
    engine::log::info("存档已删除");
}

std::optional<std::string> 存档系统::待提示() {
    return std::exchange(状态().待提示, std::nullopt);
}

void 存档系统::设置成就存取(std::function<void()> 加载, std::function<void()> 保存) {
    状态().加载成就 = std::move(加载);
    状态().保存成就 = std::move(保存);
}

void 存档系统::加载成就进度() {
    if (状态().加载成就) 状态().加载成就();
}
