#include "player/save_system.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <utility>

#include "data/toast_sink.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "player/item_placement.h"
#include "player/player_name.h"
#include "player/player_state.h"
#include "player/run_booking.h"
#include "player/save_record.h"

namespace {

namespace files = engine::files;

// Told once the home scene shows.
constexpr const char* 已恢复备份提示 = "存档受损，已恢复至上一次保存的进度";
constexpr const char* 缺失已恢复提示 = "存档文件缺失，已恢复至上一次保存的进度";
constexpr const char* 已重新开始提示 = "存档受损无法读取，原档已另行保存，将开启新的仙途";
constexpr const char* 已修正提示 = "存档有部分内容无法按原样读取，已按缺省值载入，原档已另行保存";
constexpr const char* 移入临时仓库提示 =
    "存档中有物品放不回原处，已暂放临时仓库，未取出的仍留在存档中，原档已另行保存";
constexpr const char* 写入失败提示 =
    "存档写入失败，进度未能保存，请检查磁盘空间，游戏会在下次存档时重试";
constexpr const char* 幻境已结算提示 =
    "上次的幻境历练未能正常结束，已按撤离失败结算，只带回了命匣中的物品";
constexpr const char* 未识别提示 = "以下存档内容在当前版本中找不到，已原样保留，恢复后自动重现：";

struct 存档状态 {
    std::string 路径 = engine::paths::join(engine::paths::persistent_data(), "playerSave.json");
    std::deque<std::string> 待提示;
    std::function<void()> 加载成就;
    std::function<void()> 保存成就;
    // The good save at 路径 as this process last wrote or read it. While the file still
    // has this stamp it is known to be a save, and the next save keeps it as the backup
    // without reading it again.
    std::optional<files::Stamp> 完好存档;
    bool 已加载 = false;
    // The last save of the player's progress failed; the player has been told.
    bool 未保存 = false;
    // Set when the save is there but cannot be read: nothing may replace it then.
    bool 无法读取 = false;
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

// The file about to be replaced becomes the backup when it is a good save: a second name
// of the same file, so nothing is copied. False when that cannot be done: the save then
// stops before touching the file.
bool 备份旧存档() {
    const std::string& 路径 = 存档系统::存档路径();
    const std::optional<files::Stamp> 现在 = files::stamp(路径);
    if (!现在) return true;
    if (现在 != 状态().完好存档) {
        // Not the file this process wrote or read: keep it only if it is a save at all.
        const files::ReadResult 旧 = files::read_file(路径);
        if (!旧.ok() || !是存档文本(旧.text)) return true;
    }
    return files::keep_as(路径, 存档系统::备份路径());
}

// Replaces the save atomically: a crash leaves the old file or the new one.
bool 写入存档(const std::string& 文本, bool 保留旧档) {
    const std::string& 路径 = 存档系统::存档路径();
    if (状态().无法读取) {
        engine::log::error("存档无法读取，不覆盖它: " + 路径);
        return false;
    }
    if ((!保留旧档 || 备份旧存档()) && files::write_text(路径, 文本)) {
        状态().完好存档 = files::stamp(路径);
        return true;
    }
    engine::log::error("存档写入失败: " + 路径);
    return false;
}

struct 读取结果 {
    files::ReadResult 文件;
    std::optional<玩家数据存档> 记录;
    std::string 错误;               // why the text is no save
    std::vector<std::string> 修正;  // values read otherwise than written

    // There, but the bytes cannot be had: nothing may be done to it.
    bool 读不出() const {
        return 文件.status == files::ReadResult::Status::failed ||
               文件.status == files::ReadResult::Status::not_regular;
    }
    bool 不存在() const { return 文件.status == files::ReadResult::Status::missing; }
};

读取结果 读取(const std::string& 路径) {
    读取结果 结果{files::read_file(路径), {}, {}, {}};
    if (结果.文件.ok())
        结果.记录 = 玩家数据存档::从文本读取(结果.文件.text, &结果.错误, &结果.修正);
    return 结果;
}

std::optional<玩家数据存档> 停止(const std::string& 路径, const 读取结果& 结果) {
    engine::log::error("存档无法读取: " + 路径 + ": " + 结果.文件.error);
    状态().无法读取 = true;
    return std::nullopt;
}

std::optional<玩家数据存档> 重新开始() {
    存档系统::创建新存档();
    状态().待提示.push_back(已重新开始提示);
    return 新游戏记录();
}

// The backup becomes the save again. The damaged file (if any) was kept aside before.
std::optional<玩家数据存档> 从备份恢复(读取结果& 备份, const char* 提示) {
    写入存档(备份.文件.text, false);
    engine::log::info("已从备份恢复存档: " + 存档系统::备份路径());
    状态().待提示.push_back(提示);
    return std::move(备份.记录);
}

// A damaged backup is kept aside before the new game's first save would replace it.
void 移开损坏备份(const 读取结果& 备份) {
    if (备份.不存在()) return;
    if (const auto 移至 = files::move_aside(存档系统::备份路径()))
        engine::log::error("存档备份无法读取，已移至 " + *移至 + ": " + 备份.错误);
}

// There is no save file: the backup if it is good (a crash or a hand cut it off), else a
// new game.
std::optional<玩家数据存档> 没有存档时() {
    读取结果 备份 = 读取(存档系统::备份路径());
    if (备份.读不出()) return 停止(存档系统::备份路径(), 备份);
    if (备份.记录) return 从备份恢复(备份, 缺失已恢复提示);
    if (备份.不存在()) {
        // The first start. Without a folder to write in, the new game plays from memory.
        存档系统::创建新存档();
        return 新游戏记录();
    }
    移开损坏备份(备份);
    return 重新开始();
}

// A save file that cannot be parsed is kept aside first, then replaced by the backup if
// there is a good one, else by a new game. A crash in between finds the damaged file
// again and does the same.
std::optional<玩家数据存档> 处理损坏存档(const 读取结果& 存档) {
    const std::string& 路径 = 存档系统::存档路径();
    读取结果 备份 = 读取(存档系统::备份路径());
    if (备份.读不出()) return 停止(存档系统::备份路径(), 备份);
    const std::optional<std::string> 留存 = files::keep_aside(路径);
    if (!留存) {
        // Not even a copy can be kept: leave it as it is rather than lose it.
        engine::log::error("存档无法读取，也无法另存: " + 路径 + ": " + 存档.错误);
        状态().无法读取 = true;
        return std::nullopt;
    }
    engine::log::error("存档无法读取，已移至 " + *留存 + ": " + 存档.错误);
    if (备份.记录) return 从备份恢复(备份, 已恢复备份提示);
    移开损坏备份(备份);
    return 重新开始();
}

// The file's record, with the list of values read otherwise than written; nothing when
// the file cannot be read.
std::optional<玩家数据存档> 读取存档(std::vector<std::string>& 修正) {
    读取结果 结果 = 读取(存档系统::存档路径());
    if (结果.不存在()) return 没有存档时();
    if (结果.读不出()) return 停止(存档系统::存档路径(), 结果);
    if (!结果.记录) return 处理损坏存档(结果);
    状态().完好存档 = files::stamp(存档系统::存档路径());
    修正 = std::move(结果.修正);
    return std::move(结果.记录);
}

// A save that had values defaulted or items moved is kept as it was before the next save
// replaces it, and the player is told (unless already told of a repair).
void 保留修正前存档(const std::vector<std::string>& 修正, const 安放结果& 安放) {
    if (修正.empty() && 安放.改正.empty()) return;
    if (const auto 留存 = files::keep_aside(存档系统::存档路径()))
        engine::log::warning("存档有内容未能按原样载入，原档另存为 " + *留存);
    if (状态().待提示.empty())
        状态().待提示.push_back(安放.移入临时仓库 > 0 ? 移入临时仓库提示 : 已修正提示);
}

// What the load kept without a definition, named once with its count.
void 提示未识别内容(const 玩家数据存档& 未识别) {
    std::vector<std::pair<std::string, int>> 名称;
    // The names come from the file: shown only as a name may be.
    auto 计入 = [&](const std::string& 原名) {
        const std::string 名 = 整理姓名(原名);
        auto 已有 =
            std::find_if(名称.begin(), 名称.end(), [&](const auto& n) { return n.first == 名; });
        if (已有 == 名称.end())
            名称.emplace_back(名, 1);
        else
            ++已有->second;
    };
    for (const auto* 列表 :
         {&未识别.一号仓库, &未识别.二号仓库, &未识别.三号仓库, &未识别.四号仓库, &未识别.五号仓库,
          &未识别.六号仓库, &未识别.玩家背包, &未识别.玩家命匣, &未识别.玩家法宝袋})
        for (const 物品实例存档& 物品 : *列表)
            计入(物品.物品名);
    for (const auto* 列表 : {&未识别.已习得功法, &未识别.已装配功法, &未识别.已装配术法})
        for (const 功法实例存档& 功法 : *列表)
            计入(功法.功法名称);
    for (const auto* 列表 : {&未识别.已解锁配方名称列表, &未识别.自动购买配方名称列表})
        for (const std::string& 名 : *列表)
            计入(名);
    if (!未识别.食物buff.empty()) 计入(未识别.食物buff);
    if (名称.empty()) return;
    std::string 文本 = 未识别提示;
    constexpr std::size_t 最多列出 = 6;
    for (std::size_t i = 0; i < 名称.size() && i < 最多列出; ++i) {
        if (i > 0) 文本 += "、";
        文本 += 名称[i].first;
        if (名称[i].second > 1) 文本 += "×" + std::to_string(名称[i].second);
    }
    if (名称.size() > 最多列出) 文本 += "等" + std::to_string(名称.size()) + "种";
    engine::log::warning(文本);
    状态().待提示.push_back(std::move(文本));
}

// The player's record as the file keeps it. During a run (an ad's reward, the settings
// panel's button) without what the run's food and treasures add: killed after such a save,
// the next start books the run and must not keep them for good.
玩家数据存档 存档记录(const 玩家数据& 玩家) {
    玩家数据存档 记录 = 玩家.转换为存档数据();
    if (玩家.当前副本)
        for (const auto& [名称, 数值] : 玩家.当前副本->本轮加成())
            改变修士属性(记录, 名称, -数值, false);
    return 记录;
}

}  // namespace

const std::string& 存档系统::存档路径() {
    return 状态().路径;
}

std::string 存档系统::备份路径() {
    return 存档路径() + ".bak";
}

void 存档系统::设置存档路径(std::string 路径) {
    存档状态 新状态;
    新状态.路径 = std::move(路径);
    新状态.加载成就 = std::move(状态().加载成就);
    新状态.保存成就 = std::move(状态().保存成就);
    状态() = std::move(新状态);
}

bool 存档系统::存档存在() {
    return files::exists(存档路径());
}

bool 存档系统::创建新存档() {
    if (!写入存档(新游戏记录().转换为文本(), true)) return false;
    engine::log::info("新存档已创建: " + 存档路径());
    return true;
}

bool 存档系统::保存游戏() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("无法保存: 玩家数据实例不存在");
        return false;
    }
    const bool 成功 = 写入存档(存档记录(*玩家).转换为文本(), true);
    if (成功) {
        玩家->总账.已存档();
        engine::log::info("游戏已保存: " + 存档路径());
    }
    // Told once per run of failures: every save point tries again until one succeeds.
    if (!成功 && !状态().未保存) 提示::显示(写入失败提示);
    状态().未保存 = !成功;
    if (状态().保存成就) 状态().保存成就();
    return 成功;
}

bool 存档系统::加载存档() {
    std::vector<std::string> 修正;
    std::optional<玩家数据存档> 记录 = 读取存档(修正);
    if (!记录) return false;
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("无法加载: 玩家数据实例不存在");
        return false;
    }
    玩家->从存档数据加载(*记录);
    保留修正前存档(修正, 安放载入物品(*玩家));
    if (结算中断的幻境(*玩家)) {
        // Saved at once (without the achievements, not loaded yet): the run is booked once.
        写入存档(玩家->转换为存档数据().转换为文本(), true);
        状态().待提示.push_back(幻境已结算提示);
    }
    提示未识别内容(玩家->未识别存档内容);
    状态().已加载 = true;
    engine::log::info("存档已加载: " + 存档路径());
    return true;
}

void 存档系统::删除存档() {
    状态().已加载 = false;
    状态().未保存 = false;
    if (!存档存在()) return;
    // The backup first: a crash in between must not bring the deleted save back.
    files::remove(备份路径());
    files::remove(存档路径());
    状态().完好存档.reset();
    engine::log::info("存档已删除");
}

bool 存档系统::已加载() {
    return 状态().已加载;
}

bool 存档系统::有未保存进度() {
    return 状态().未保存;
}

std::optional<std::string> 存档系统::启动检查() {
    const std::string folder = std::filesystem::path(存档路径()).parent_path().string();
    files::remove_stale_temporaries(folder.empty() ? "." : folder);
    for (const std::string& 路径 : {存档路径(), 备份路径()}) {
        const files::ReadResult 文件 = files::read_file(路径);
        if (文件.status == files::ReadResult::Status::failed ||
            文件.status == files::ReadResult::Status::not_regular)
            return 路径 + ": " + 文件.error;
        // A readable save is all the start needs; the backup matters only without one.
        if (文件.ok()) break;
    }
    return std::nullopt;
}

std::optional<std::string> 存档系统::待提示() {
    auto& 队列 = 状态().待提示;
    if (队列.empty()) return std::nullopt;
    std::string 提示 = std::move(队列.front());
    队列.pop_front();
    return 提示;
}

void 存档系统::设置成就存取(std::function<void()> 加载, std::function<void()> 保存) {
    状态().加载成就 = std::move(加载);
    状态().保存成就 = std::move(保存);
}

void 存档系统::加载成就进度() {
    if (状态().加载成就) 状态().加载成就();
}
