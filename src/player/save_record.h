#pragma once
// The records of the save file: the flat player record with its nested item and
// technique records. Definitions are referred to by name, never embedded. The item and
// technique records declare their keys in the order the file lists them.
#include <optional>
#include <string>
#include <vector>

#include "data/attribute_table.h"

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
    bool 已锁定 = false;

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

// The attributes and the player's numbers come from the table of data/attribute_table.h,
// which also gives their keys and their place in the file; the lists open the file.
struct 玩家数据存档 : 修士属性, 玩家数值 {
    std::vector<std::string> 已解锁配方名称列表;
    std::vector<std::string> 自动购买配方名称列表;
    std::vector<std::string> 随机商品列表;
    std::vector<std::string> 已兑换码;
    std::vector<物品实例存档> 一号仓库, 二号仓库, 三号仓库, 四号仓库, 五号仓库, 六号仓库;
    std::vector<物品实例存档> 玩家背包, 玩家命匣, 玩家法宝袋;
    std::vector<功法实例存档> 已习得功法, 已装配功法, 已装配术法;
    // Keys only the file keeps: 人物头像路径 is always written empty and never read,
    // 这世真意值 always 0 and never read; 食物buff is the food's 物品名, empty for none.
#define XUANMING_SAVE_ONLY(类型, 成员) 类型 成员{};
    XUANMING_ATTRIBUTE_TABLE(XUANMING_TABLE_SKIP, XUANMING_TABLE_SKIP, XUANMING_TABLE_SKIP,
                             XUANMING_SAVE_ONLY)
#undef XUANMING_SAVE_ONLY

    // The values of a new game (fields not named keep 0 or empty).
    void 初始化默认数据();

    // The file's text: one JSON object, pretty-printed, keys in the order above.
    std::string 转换为文本() const;
    // Reads a record from the file's text, accepting any key order and whitespace and
    // reading a missing key as 0, false, "" or []. Nothing when the text is not a JSON
    // object; 错误 (when given) then says why. 修正 (when given) gets the JSON path of every
    // value that could not be read as written (a wrong kind read as absent, a number cut
    // to a 32-bit whole number).
    static std::optional<玩家数据存档> 从文本读取(const std::string& 文本,
                                                  std::string* 错误 = nullptr,
                                                  std::vector<std::string>* 修正 = nullptr);

    bool operator==(const 玩家数据存档&) const = default;
};
