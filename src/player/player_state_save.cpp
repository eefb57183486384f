// The player state to and from the save record. Definitions are written by name and
// looked up again on load; a record whose definition the content no longer has is kept
// apart as it was read and written back by every save.
#include <algorithm>

#include "data/item_registry.h"
#include "engine/format.h"
#include "engine/log.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "player/run_history.h"
#include "player/save_record.h"

namespace {

using 存 = 玩家数据存档;
using 玩 = 玩家数据;

// Pairs a list of the save record with the player list it mirrors, through member pointers. Saving
// and loading walk the same table, so a warehouse or bag added to the player is neither written
// nor restored until it has a row here.
struct 物品列表对应 {
    std::vector<物品实例存档> 存::*记录;
    物品列表 玩::*玩家;
};
constexpr 物品列表对应 物品列表字段[]{
    {&存::一号仓库, &玩::一号仓库},     {&存::二号仓库, &玩::二号仓库},
    {&存::三号仓库, &玩::三号仓库},     {&存::四号仓库, &玩::四号仓库},
    {&存::五号仓库, &玩::五号仓库},     {&存::六号仓库, &玩::六号仓库},
    {&存::玩家背包, &玩::玩家背包},     {&存::玩家命匣, &玩::玩家命匣},
    {&存::玩家法宝袋, &玩::玩家法宝袋},
};

struct 功法列表对应 {
    std::vector<功法实例存档> 存::*记录;
    功法列表 玩::*玩家;
};
// Learned and equipped techniques are saved as separate copies; that they share instances is not
// recorded and has to be restored after loading.
constexpr 功法列表对应 功法列表字段[]{
    {&存::已习得功法, &玩::已习得功法},
    {&存::已装配功法, &玩::已装配功法},
    {&存::已装配术法, &玩::已装配术法},
};

// Names of definitions for the file; a definition without a name cannot be found again,
// so it is left out with a warning.
template <class T, class 取名>
std::vector<std::string> 名称列表(const std::vector<const T*>& 定义, 取名 名称,
                                  std::string_view 警告) {
    std::vector<std::string> 结果;
    for (const T* d : 定义) {
        // The null test comes first because 名称 dereferences the definition.
        if (!d || 名称(*d).empty())
            engine::log::warning(警告);
        else
            结果.push_back(名称(*d));
    }
    return 结果;
}

void 加载配方(std::vector<const 配方数据*>& 目标, const std::vector<std::string>& 名称,
              std::vector<std::string>& 未识别) {
    目标.clear();
    for (const std::string& 名 : 名称) {
        const 配方数据* 配方 = 物品数据管理器::实例().获取配方数据(名);
        if (!配方)
            未识别.push_back(名);
        else if (std::find(目标.begin(), 目标.end(), 配方) == 目标.end())
            目标.push_back(配方);
    }
}

template <class T>
void 追加(std::vector<T>& 目标, const std::vector<T>& 来源) {
    目标.insert(目标.end(), 来源.begin(), 来源.end());
}

// The record of an item waiting in the temporary warehouse since the load, for the list it
// came from: unplaced, so the next load finds it a place.
物品实例存档 待放回记录(const 物品实例& 物品) {
    物品实例存档 记录(物品);
    记录.起始列 = 记录.起始行 = -1;
    return 记录;
}

}  // namespace

玩家数据存档 玩家数据::转换为存档数据() const {
    玩家数据存档 存档;
    存档.已兑换码 = 已兑换码;
    存档.已解锁配方名称列表 = 名称列表(
        已解锁配方, [](const 配方数据& d) { return d.配方名称; }, "存在无名称的解锁配方，跳过保存");
    存档.自动购买配方名称列表 = 名称列表(
        自动购买配方, [](const 配方数据& d) { return d.配方名称; },
        "存在无名称的自动配方，跳过保存");
    存档.随机商品列表 = 名称列表(
        随机商品, [](const 物品数据& d) { return d.物品名; }, "存在无名称的商品，跳过保存");
    追加(存档.已解锁配方名称列表, 未识别存档内容.已解锁配方名称列表);
    追加(存档.自动购买配方名称列表, 未识别存档内容.自动购买配方名称列表);
    for (const auto& f : 物品列表字段) {
        存档.*f.记录 = 转换为物品存档列表(this->*f.玩家);
        追加(存档.*f.记录, 未识别存档内容.*f.记录);
        for (const auto& 物品 : 临时仓库)
            for (const 待放回物品& 待放回 : 载入时放不下)
                if (待放回.物品 == 物品.get() && 待放回.来处 == f.玩家)
                    (存档.*f.记录).push_back(待放回记录(*物品));
    }
    for (const auto& f : 功法列表字段) {
        存档.*f.记录 = 转换为功法存档列表(this->*f.玩家);
        追加(存档.*f.记录, 未识别存档内容.*f.记录);
    }
    static_cast<修士属性&>(存档) = *this;
    static_cast<玩家数值&>(存档) = *this;
    存档.食物buff = 食物BUFF ? 食物BUFF->物品名 : 未识别存档内容.食物buff;
    return 存档;
}

void 玩家数据::从存档数据加载(const 玩家数据存档& 存档) {
    临时仓库.clear();
    载入时放不下.clear();
    未识别存档内容 = {};
    // The ticked items belong to the lists about to be rebuilt.
    待售出物品.clear();
    已兑换码 = 存档.已兑换码;
    加载配方(已解锁配方, 存档.已解锁配方名称列表, 未识别存档内容.已解锁配方名称列表);
    加载配方(自动购买配方, 存档.自动购买配方名称列表, 未识别存档内容.自动购买配方名称列表);
    随机商品.clear();
    for (const std::string& 名 : 存档.随机商品列表)
        if (const 物品数据* 商品 = 物品数据管理器::实例().获取物品数据(名))
            随机商品.push_back(商品);
    for (const auto& f : 物品列表字段)
        加载物品到仓库(this->*f.玩家, 存档.*f.记录, 未识别存档内容.*f.记录);
    for (const auto& f : 功法列表字段)
        加载功法到列表(this->*f.玩家, 存档.*f.记录, 未识别存档内容.*f.记录);
    static_cast<修士属性&>(*this) = 存档;
    static_cast<玩家数值&>(*this) = 存档;
    设置人物头像();
    只留最近(幻境历程);

    static_cast<本轮修正&>(*this) = {};
    整理载入的玩家(*this);

    if (存档.食物buff.empty()) return;
    const 物品数据* 食物 = 物品数据管理器::实例().获取物品数据(存档.食物buff);
    食物BUFF = dynamic_cast<const 食物数据*>(食物);
    if (!食物) 未识别存档内容.食物buff = 存档.食物buff;
}

std::vector<物品实例存档> 玩家数据::转换为物品存档列表(const 物品列表& 列表) {
    std::vector<物品实例存档> 结果;
    结果.reserve(列表.size());
    for (const auto& 物品 : 列表)
        if (物品) 结果.emplace_back(*物品);
    return 结果;
}

std::vector<功法实例存档> 玩家数据::转换为功法存档列表(const 功法列表& 列表) {
    std::vector<功法实例存档> 结果;
    结果.reserve(列表.size());
    for (const auto& 功法 : 列表)
        if (功法) 结果.emplace_back(*功法);
    return 结果;
}

void 玩家数据::加载物品到仓库(物品列表& 目标仓库, const std::vector<物品实例存档>& 存档列表,
                              std::vector<物品实例存档>& 未识别) {
    目标仓库.clear();
    for (const 物品实例存档& 记录 : 存档列表) {
        const 物品数据* 定义 = 物品数据管理器::实例().获取物品数据(记录.物品名);
        if (!定义) {
            engine::log::error(
                engine::format("无法加载物品数据，ID: {0}，原样保留在存档中", 记录.物品ID));
            未识别.push_back(记录);
            continue;
        }
        auto 物品 = std::make_unique<物品实例>(定义);
        物品->剩余使用次数 = 记录.剩余使用次数;
        物品->最大耐久 = 记录.最大耐久;
        物品->物品价值 = 记录.物品价值;
        物品->境界 = 记录.境界;
        物品->品阶 = 记录.品阶;
        物品->是否旋转 = 记录.是否旋转;
        物品->起始列 = 记录.起始列;
        物品->起始行 = 记录.起始行;
        物品->当前宽度 = 记录.当前宽度;
        物品->当前高度 = 记录.当前高度;
        物品->是否揭示 = 记录.是否揭示;
        物品->已锁定 = 记录.已锁定;
        目标仓库.push_back(std::move(物品));
    }
}

void 玩家数据::加载功法到列表(功法列表& 目标列表, const std::vector<功法实例存档>& 存档列表,
                              std::vector<功法实例存档>& 未识别) {
    目标列表.clear();
    for (const 功法实例存档& 记录 : 存档列表) {
        const 功法数据* 定义 = 物品数据管理器::实例().获取功法数据(记录.功法名称);
        if (!定义) {
            engine::log::error("无法加载功法数据，原样保留在存档中，功法名称: " + 记录.功法名称);
            未识别.push_back(记录);
            continue;
        }
        auto 功法 = std::make_shared<功法实例>(定义);
        功法->等级 = 记录.等级;
        功法->当前真意值 = 记录.当前真意值;
        目标列表.push_back(std::move(功法));
    }
}
