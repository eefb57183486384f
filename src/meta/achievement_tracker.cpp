#include "meta/achievement_tracker.h"

#include <map>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/stored_settings.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "shell/event_bus.h"

namespace {

const char* const 进度键 = "成就进度";
const char* const 编号键 = "成就进度编号";

using engine::json::Json;
using engine::json::OrderedJson;

// One entry that is not an object rejects the whole list: skipping it would shift the later
// entries, and old documents are matched by position. An absent field reads as false or 0.
std::vector<成就进度数据> 解析进度(const Json& 文档, bool& 有效) {
    std::vector<成就进度数据> 结果;
    有效 = 文档.is_object() && 文档.contains("进度数组") && 文档["进度数组"].is_array();
    if (!有效) return 结果;
    for (const Json& 项 : 文档["进度数组"]) {
        if (!项.is_object()) {
            有效 = false;
            return {};
        }
        结果.push_back(
            {项.value("是否完成", false), 项.value("是否已领取", false), 项.value("已完成", 0)});
    }
    return 结果;
}

}  // namespace

成就管理器::成就管理器(std::vector<成就> 列表, engine::StoredSettings* 设置)
    : Node("成就管理器"), 所有成就(std::move(列表)), 设置_(设置) {}

成就管理器::~成就管理器() {
    on_destroy();
}

void 成就管理器::awake() {
    // An instance that fails the claim stops here, before it can replace the save callbacks of the
    // live tracker. The records are filled before the events are subscribed, because a handler
    // indexes them.
    if (!claim_instance_or_destroy()) return;
    keep_across_scenes();
    初始化成就进度数组();
    订阅所有行为成就事件();
    存档系统::设置成就存取(
        [] {
            if (auto* 管理器 = instance()) 管理器->加载成就进度();
        },
        [] {
            if (auto* 管理器 = instance()) 管理器->保存成就进度();
        });
}

// Also run by the destructor, so a tracker dropped without a tear-down leaves nothing behind.
void 成就管理器::on_destroy() {
    // When the release reports false the save callbacks stay as they are, since they may belong to
    // another tracker that is live.
    if (!release_instance()) return;
    存档系统::设置成就存取({}, {});
}

engine::StoredSettings& 成就管理器::设置() const {
    return 设置_ ? *设置_ : engine::StoredSettings::instance();
}

void 成就管理器::初始化成就进度数组() {
    成就进度数组.clear();
    for (const 成就& a : 所有成就)
        成就进度数组.push_back({a.是否完成, a.是否已领取, a.已完成});
}

// The handlers look the tracker up when they run, so a bus that outlives it calls nothing.
void 成就管理器::订阅所有行为成就事件() {
    for (const 成就& a : 所有成就) {
        if (a.类型 != 成就类型::行为触发) continue;
        // The closure keeps the id by value instead of a pointer or an index into the list, and
        // the position is looked up again on each event.
        const int id = a.id;
        事件系统::订阅事件(a.关联事件名, 事件系统::无参回调::闭包([id] {
                               if (auto* 管理器 = instance()) 管理器->处理行为事件(id);
                           }));
    }
}

void 成就管理器::同步(std::size_t i) {
    成就& a = 所有成就[i];
    a.已完成 = 成就进度数组[i].已完成;
    a.是否完成 = 成就进度数组[i].是否完成;
    a.是否已领取 = 成就进度数组[i].是否已领取;
}

void 成就管理器::处理属性变化() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    for (std::size_t i = 0; i < 所有成就.size(); ++i) {
        auto& 记录 = 成就进度数组[i];
        // A completed record is skipped, so an attribute that drops later does not undo the
        // completion. Otherwise the current value replaces the old one instead of being added to
        // it.
        if (所有成就[i].类型 != 成就类型::属性达标 || 记录.是否完成) continue;
        记录.已完成 = 玩家->查询属性(所有成就[i].关联属性);
        记录.是否完成 = 记录.已完成 >= 所有成就[i].需要完成;
        同步(i);
    }
}

成就* 成就管理器::按编号(int 成就ID) {
    for (成就& a : 所有成就)
        if (a.id == 成就ID) return &a;
    return nullptr;
}

void 成就管理器::处理行为事件(int 成就ID) {
    成就* a = 按编号(成就ID);
    if (!a) return;
    // The distance from the start of the vector is the index shared with the records: the third
    // entry gives 2.
    const auto i = static_cast<std::size_t>(a - 所有成就.data());
    auto& 记录 = 成就进度数组[i];
    if (记录.是否完成) return;
    记录.已完成 += 1;
    // With 需要完成 at 3, the third event raises the count from 2 to 3 and completes it. Later events
    // return at the check above, so the count stays at 3.
    记录.是否完成 = 记录.已完成 >= a->需要完成;
    同步(i);
}

bool 成就管理器::领取奖励(int 成就ID) {
    成就* a = 按编号(成就ID);
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!a || !玩家 || !a->是否完成 || a->是否已领取) return false;
    玩家->总账.办理({.目 = 账目::成就奖励, .天命点 = a->奖励});
    成就进度数组[static_cast<std::size_t>(a - 所有成就.data())].是否已领取 = true;
    a->是否已领取 = true;
    return true;
}

int 成就管理器::已完成数量() const {
    int n = 0;
    for (const 成就& a : 所有成就)
        n += a.是否完成 ? 1 : 0;
    return n;
}

void 成就管理器::保存成就进度() {
    OrderedJson 数组 = OrderedJson::array();
    Json 编号 = Json::array();
    // One loop fills both documents, so the id at position k belongs to the progress entry at
    // position k.
    for (std::size_t i = 0; i < 成就进度数组.size(); ++i) {
        const auto& 记录 = 成就进度数组[i];
        OrderedJson 项;
        项["是否完成"] = 记录.是否完成;
        项["是否已领取"] = 记录.是否已领取;
        项["已完成"] = 记录.已完成;
        数组.push_back(std::move(项));
        编号.push_back(所有成就[i].id);
    }
    OrderedJson 文档;
    文档["进度数组"] = std::move(数组);
    设置().set_string(进度键, 文档.dump());  // compact, as older games stored it
    设置().set_string(编号键, 编号.dump());
    设置().flush();
}

bool 成就管理器::按编号读取(const std::vector<成就进度数据>& 存储, const std::vector<int>& 编号) {
    // Differing lengths mean that the ids cannot describe this document. Nothing has been changed
    // yet, so the caller can still try matching by position.
    if (编号.size() != 存储.size()) return false;
    std::map<int, 成就进度数据> 按id;
    for (std::size_t i = 0; i < 编号.size(); ++i)
        按id[编号[i]] = 存储[i];
    // An achievement without a stored id keeps the values of its list entry, and stored ids that
    // are not in the list are dropped. With ids 7, 3 stored and the list ordered 3, 9, 7, the list
    // takes stored entry 1, its own values and stored entry 0.
    初始化成就进度数组();
    for (std::size_t i = 0; i < 所有成就.size(); ++i) {
        if (auto 位置 = 按id.find(所有成就[i].id); 位置 != 按id.end())
            成就进度数组[i] = 位置->second;
    }
    return true;
}

void 成就管理器::加载成就进度() {
    if (!设置().has(进度键)) return;
    bool 有效 = false;
    // The last argument makes malformed text yield a discarded value instead of an exception; 解析进度
    // then reports it as not valid.
    const auto 存储 = 解析进度(Json::parse(设置().get_string(进度键), nullptr, false), 有效);
    std::vector<int> 编号;
    const Json 编号文档 = Json::parse(设置().get_string(编号键), nullptr, false);
    // An entry that is not an integer is left out, which makes the id list shorter and so normally
    // fails the length check in 按编号读取.
    if (编号文档.is_array())
        for (const Json& e : 编号文档)
            if (e.is_number_integer()) 编号.push_back(e.get<int>());
    if (!有效) {
        初始化成就进度数组();
    } else if (!按编号读取(存储, 编号)) {
        // An older game's document: by position, and only when the lengths agree.
        if (存储.size() == 所有成就.size())
            成就进度数组 = 存储;
        else
            初始化成就进度数组();
    }
    // Each branch above leaves as many records as there are achievements, so the indexes here stay
    // in range.
    for (std::size_t i = 0; i < 所有成就.size(); ++i)
        同步(i);
}

bool 成就管理器::清空成就存档() {
    try {
        // The records become blank instead of returning to the list's values. Copying them back
        // clears the list too, so a later 初始化成就进度数组 also starts from blank progress.
        成就进度数组.assign(所有成就.size(), 成就进度数据{});
        for (std::size_t i = 0; i < 所有成就.size(); ++i)
            同步(i);
        if (设置().has(进度键) || 设置().has(编号键)) {
            设置().remove(进度键);
            设置().remove(编号键);
            // A failed write is turned into a logged error and a false result; the progress in
            // memory has already been cleared by then.
            if (!设置().flush()) throw std::runtime_error("设置文件写入失败");
        }
        return true;
    } catch (const std::exception& e) {
        engine::log::error(std::string("清空成就存档失败：") + e.what());
        return false;
    }
}
