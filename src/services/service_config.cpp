#include "services/service_config.h"

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace services {
namespace {

using engine::json::Json;

// Objects merge recursively; other values are replaced whole. With {"广告": {"纬度": 1, "经度": 2}} in
// `into` and {"广告": {"纬度": 9}} in `from`, 纬度 becomes 9 and 经度 stays 2.
void merge(Json& into, const Json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object())
            merge(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}

// A missing file is normal and gives no warning; one that is broken or not an object does.
Json read(const std::string& path) {
    if (!engine::files::exists(path)) return Json::object();
    auto parsed = engine::json::load_file(path);
    if (parsed.value && parsed.value->is_object()) return *parsed.value;
    engine::log::warning("服务配置无法读取，已使用默认值: " + path);
    return Json::object();
}

// The data folder's file may set what it is documented for — the gate (in development
// builds) and the stand-ins' answers — and nothing else: not the ids and tokens the
// platforms know the game by.
Json 可覆盖部分(Json 覆盖) {
    if (!XUANMING_GATE_FROM_DATA_FOLDER && 覆盖.contains("登录方式")) {
        engine::log::warning("此版本的登录方式由游戏内容决定，已忽略数据文件夹中的登录方式");
        覆盖.erase("登录方式");
    }
    for (auto it = 覆盖.begin(); it != 覆盖.end();) {
        if (it.key() == "登录方式" || it.key() == "模拟") {
            ++it;
            continue;
        }
        engine::log::warning("数据文件夹的服务配置只能改登录方式与模拟项，已忽略: " + it.key());
        it = 覆盖.erase(it);
    }
    return 覆盖;
}

// Keeps the old value of `into` when the key is absent or has the wrong type. The warning names
// the key but not the value, which may be private.
template <class T>
void take(const Json& j, const char* key, T& into) {
    if (!j.contains(key)) return;
    try {
        into = j.at(key).get<T>();
    } catch (const Json::exception&) {
        engine::log::warning(std::string("服务配置项类型不符，已忽略: ") + key);
    }
}

Json section(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_object() ? j[key] : Json::object();
}

}  // namespace

ServiceConfig ServiceConfig::load() {
    Json j = read(engine::paths::join(engine::paths::content(), "config.json"));
    merge(j,
          可覆盖部分(read(engine::paths::join(engine::paths::persistent_data(), "config.json"))));

    ServiceConfig c;
    std::string gate, answer;
    take(j, "登录方式", gate);
    if (gate == "平台A") c.gate = Gate::platform_a;
    if (gate == "平台B") c.gate = Gate::platform_b;

    const Json a = section(j, "平台A"), b = section(j, "平台B"), ads = section(j, "广告"),
               sim = section(j, "模拟");
    take(a, "clientId", c.platform_a_client_id);
    take(a, "clientToken", c.platform_a_client_token);
    take(b, "平台游戏ID", c.platform_b_game_id);
    take(ads, "应用ID", c.ad_app_id);
    take(ads, "激励视频广告位ID", c.ad_placement_id);
    take(ads, "用户ID", c.ad_user_id);
    take(ads, "厂商附加", c.ad_vendor_extras);
    take(ads, "纬度", c.ad_latitude);
    take(ads, "经度", c.ad_longitude);
    take(ads, "聚合配置", c.ad_mediation_config);
    take(sim, "实名认证", answer);
    if (answer == "失败") c.simulated_compliance = ComplianceAnswer::fail;
    if (answer == "取消") c.simulated_compliance = ComplianceAnswer::cancel;
    take(sim, "安卓设备", c.simulated_android);
    take(sim, "广告秒数", c.simulated_ad_seconds);
    return c;
}

}  // namespace services
