#include "inventory/item_detail_box.h"

#include "data/item_instance.h"
#include "data/static_tools.h"
#include "engine/ui/text.h"

namespace {
// Materials and the recipe-book branches show no use count.
bool 显示次数(int 类型) {
    return 类型 != 物品类别::材料 && 类型 != 物品类别::阵盘 && 类型 != 物品类别::符箓;
}
// Jade tablets and keys show no realm after the name.
bool 显示境界(int 类型) {
    return 类型 != 物品类别::功法玉简 && 类型 != 物品类别::术法玉简 && 类型 != 物品类别::信物;
}
}  // namespace

物品简介框逻辑::物品简介框逻辑(std::string name) : Image(std::move(name)) {
    set_tag("物品简介框");
}

void 物品简介框逻辑::绑定元素() {
    if (物品名称) return;
    物品名称 = bind<engine::Text>("物品名称");
    物品品质 = bind<engine::Text>("物品品质");
    物品次数 = bind<engine::Text>("物品次数");
    物品价值 = bind<engine::Text>("物品价值");
    物品描述 = bind<engine::Text>("物品描述");
}

void 物品简介框逻辑::初始化(物品实例& 显示物品) {
    绑定元素();
    物品 = &显示物品;
    const 物品数据& 定义 = *显示物品.数据;
    std::string 名称 = 定义.物品名;
    if (显示境界(定义.物品类型)) 名称 += "(" + 静态工具::获取大境界名称(显示物品.境界) + ")";
    物品名称->set_text(名称);
    物品品质->set_text(静态工具::获取品阶名称(显示物品.品阶));
    物品次数->set_text(显示次数(定义.物品类型) ? std::to_string(显示物品.剩余使用次数) + "/" +
                                                     std::to_string(显示物品.最大耐久)
                                               : std::string());
    物品价值->set_text(std::to_string(显示物品.物品价值));
    物品描述->set_text(定义.描述);
}
