#pragma once
// The run in the illusion realm: one per realm scene. It builds the chosen realm's map,
// counts the time down, moves the piece from node to node along routes, lists the options
// of the node the piece stands on, rolls for ambushes, marks the run failed when the time
// runs out, and books the run into the player's record when it ends (返回洞府).
//
// The other features of a run talk to it: option actions (run/run_option.h) read and
// change 当前节点 and call 刷新选项; the battle adds to 击杀数; evacuation and failure call
// 返回洞府 before they switch home.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/static_tools.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "run/realm_scene_table.h"

struct 幻境数据;
struct 食物数据;
struct 敌人状况;
struct 物品实例;
class 节点类;
class 地图区域;
class 地图场景脚本;
class 选项逻辑;
enum class 选项;
class 相机控制器;
namespace engine {
class SpriteNode;
class Text;
class Widget;
}  // namespace engine

class 地图管理器 : public engine::Node, public engine::SingleInstance<地图管理器> {
  public:
    // What the realm scene hands over: the run, the widgets it shows, and its tuning.
    struct 场景设置 {
        const 幻境数据* 副本 = nullptr;
        int 地图难度 = 0;
        engine::Node* 地图父对象 = nullptr;  // where the map and the piece go (the scene)
        engine::Widget* 选项父对象 = nullptr;
        engine::Widget* 选项栏 = nullptr;
        engine::Text* 剩余时间显示 = nullptr;
        std::string 选项预制体;  // layout of one option entry
        std::string 场景名称;    // layout of the area-name banner
        std::string 玩家棋子图片;
        幻境场景表 表;
        std::vector<std::vector<int>> 当前地图概率;  // quality weights by container level
    };

    explicit 地图管理器(场景设置 设置);
    ~地图管理器() override;

    // The live controller, or nullptr: there is no run at home.
    static 地图管理器* Instance() { return live_instance(); }

    // ---- State of the run ----
    const 幻境数据* 副本 = nullptr;
    地图场景脚本* 地图 = nullptr;
    float 剩余时间 = 0;
    int 带入物品价值 = 0;
    engine::SpriteNode* 玩家棋子 = nullptr;
    节点类* 当前节点 = nullptr;
    节点类* 目标节点 = nullptr;
    bool 失败 = false;
    // Why the run failed, for the history: "时间耗尽" or "败于" + the enemy; empty while
    // it has not (a failure then is the player leaving).
    std::string 落败原因;
    float 起始时间 = 0;   // the countdown's start, with the food's extra time
    bool 已结算 = false;  // 返回洞府 has booked the run: the clock stops for good
    int 地图难度 = 0;
    int 击杀数 = 0;
    int 搜刮数 = 0;
    std::vector<const 物品实例*> 装备法宝;
    bool 进入室内场景 = false;
    地图区域* 当前场景 = nullptr;
    std::string 当前事件;  // the event whose window is open, "" for none
    std::vector<int> 物品境界概率;
    std::vector<int> 不同难度袭击概率;
    std::vector<std::vector<int>> 当前地图概率;
    float 移动速度 = 2;
    bool 正在移动 = false;
    bool 移动协程已启动 = false;
    // The enemy the enemy panel shows next, and whether it is an ambush.
    敌人状况* 面对敌人 = nullptr;
    bool 遭遇袭击 = false;

    // ---- Widgets ----
    engine::Widget* 选项父对象 = nullptr;
    engine::Widget* 选项栏 = nullptr;
    engine::Text* 剩余时间显示 = nullptr;
    std::vector<选项逻辑*> 选项组;

    // ---- Operations ----
    void 载入场景();
    void 附加法宝属性();
    void 卸载法宝属性();
    void 播放背景音乐();
    void 播放战斗音乐();
    void 刷新选项();
    // Draws the countdown exits closed, once, when too little time is left for them.
    void 关闭倒计时撤离点();
    std::string 事件显示名(const std::string& 事件) const;
    // One more entry in the option bar, of that kind, labelled; nullptr when none can be
    // made. Its data is the caller's to set.
    选项逻辑* 添加选项(选项 种类, const std::string& 类型, const std::string& 文案);
    void 销毁选项();
    void 处理节点点击(节点类& 节点);
    void 完成移动();
    void 袭击检测();
    void 探查选项();
    // The bar while the piece is inside an indoor area (刷新选项 lists it then).
    void 列出室内选项(地图区域& 室内);
    void 撤离失败();
    void 显示场景名称();
    void 刷新棋子位置();
    // Opens "敌人面板" for an enemy of the current node.
    void 打开敌人面板(敌人状况& 敌人, bool 袭击);
    // Books the run into the player's record and its history, ended as 结局 says (see
    // 幻境历程条目); evacuation and failure call it just before they switch home.
    void 返回洞府(int 带出价值, const std::string& 结局, bool 撤离成功);

    // The weights a loot roll of this run reads.
    掉落权重 当前掉落权重() const;
    // The piece stands still, with no move asked for: a tap on a node would be taken.
    bool 等待点击() const;

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    class 副本适配;
    engine::Routine 移动协程();
    void 开始移动协程();
    选项逻辑* 新选项();
    void 显示剩余时间(const std::string& 文本);

    场景设置 设置_;
    std::unique_ptr<副本适配> 适配_;
    // What was actually applied at the start, so the end takes back exactly that.
    std::vector<std::pair<std::string, int>> 已附加属性_;
    const 食物数据* 已用食物_ = nullptr;  // the food this run ate at its start
    std::vector<engine::ClipRef> 背景音乐_, 战斗音乐_;
    std::string 显示文本_;
};
