#pragma once
// The records of the save file: the flat player record with its nested item and
// technique records. Definitions are referred to by name, never embedded. The members
// are the file's keys, declared in the order the file lists them.
#include <optional>
#include <string>
#include <vector>

struct 物品实例;
struct 功法实例;

struct 物品实例存档 {
    物品实例存档() = default;
    explicit 物品实例存档(const 物品实例& 物品);

    int 物品ID = 0;  // informational: named in the load error line only
    int 剩余使用次数 = 0;
    int 最大耐久 = 0;
    int 物品价值 = 0;
    int 境界 = 0;
    int 品阶 = 0;
    bool 是否旋转 = false;
    int 起始列 = 0;
    int 起始行 = 0;
    int 当前宽度 = 0;
    int 当前高度 = 0;
    bool 是否揭示 = false;
    std::string 物品名;  // the key the item is rebuilt by

    bool operator==(const 物品实例存档&) const = default;
};

struct 功法实例存档 {
    功法实例存档() = default;
    explicit 功法实例存档(const 功法实例& 功法);

    std::string 功法名称;
    int 等级 = 0;
    int 当前真意值 = 0;

    bool operator==(const 功法实例存档&) const = default;
};

struct 玩家数据存档 {
    std::vector<std::string> 已解锁配方名称列表;
    std::vector<std::string> 自动购买配方名称列表;
    std::vector<std::string> 随机商品列表;
    std::vector<std::string> 已兑换码;
    std::vector<物品实例存档> 一号仓库, 二号仓库, 三号仓库, 四号仓库, 五号仓库, 六号仓库;
    std::vector<物品实例存档> 玩家背包, 玩家命匣, 玩家法宝袋;
    std::vector<功法实例存档> 已习得功法, 已装配功法, 已装配术法;
    int 立绘编号 = 0;
    int 可装配核心功法数 = 0;
    int 可装配术法数 = 0;
    std::string 姓名;
    std::string 人物头像路径;  // always written empty, never read
    int 寿命 = 0;
    int 已用寿命 = 0;
    int 灵根 = 0;
    int 广告次数 = 0;
    int 属性点 = 0;
    bool 新存档 = false;
    int 气血上限 = 0, 当前气血 = 0;
    int 法力上限 = 0, 当前法力 = 0;
    int 神识上限 = 0, 当前神识 = 0;
    int 丹毒上限 = 0;
    int 护体值 = 0;
    int 体魄 = 0;
    int 遁速 = 0;
    int 施法速度 = 0;
    int 悟性 = 0;
    int 施法消耗 = 0;
    int 异常抵抗 = 0;
    int 异常命中 = 0;
    int 施法威力 = 0;
    int 当前修为 = 0;
    int 等级 = 0;
    int 升级所需修为 = 0;
    int 境界 = 0;
    int 刷新次数 = 0;
    int 福缘 = 0;
    int 灵石 = 0;
    int 累积进幻境次数 = 0;
    int 累积击杀数 = 0;
    int 最后领取广告次数 = 0;
    int 历史单次带出最高价值 = 0;
    int 累积搜刮数 = 0;
    int 炼器次数 = 0;
    int 这世进幻境次数 = 0;
    int 这世击杀数 = 0;
    int 这世搜刮数 = 0;
    int 这世带出价值 = 0;
    int 这世单次带出最高价值 = 0;
    int 这世真意值 = 0;  // always written 0, never read
    int 累积带出价值 = 0;
    int 累积重修次数 = 0;
    int 真意值 = 0;
    int 背包等级 = 0, 命匣等级 = 0, 法宝袋等级 = 0, 仓库等级 = 0;
    int 累积成功撤离 = 0;
    int 灵根加点 = 0, 体魄加点 = 0, 丹毒加点 = 0, 寿命加点 = 0, 悟性加点 = 0, 神识加点 = 0,
        福缘加点 = 0;
    std::string 食物buff;  // the food's 物品名; empty for none
    int 炼丹等级 = 0, 炼器等级 = 0, 阵法等级 = 0, 制符等级 = 0, 灵厨等级 = 0;
    int 炼丹经验 = 0, 炼器经验 = 0, 阵法经验 = 0, 制符经验 = 0, 灵厨经验 = 0;

    // The values of a new game (fields not named keep 0 or empty).
    void 初始化默认数据();

    // The file's text: one JSON object, pretty-printed, keys in the order above.
    std::string 转换为文本() const;
    // Reads a record from the file's text, accepting any key order and whitespace and
    // reading a missing key as 0, false, "" or []. Nothing when the text is not a JSON
    // object; 错误 (when given) then says why.
    static std::optional<玩家数据存档> 从文本读取(const std::string& 文本,
                                                  std::string* 错误 = nullptr);

    bool operator==(const 玩家数据存档&) const = default;
};
