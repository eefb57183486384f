/*
 * A close request during an unsettled run puts a single confirmation box on the panel layer or,
 * when nobody can be asked, books the loss at once. The box's 确定 books the same loss and then
 * quits.
 */
#include "run/leave_confirm.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "run/run_controller.h"
#include "run/run_end.h"
#include "shell/ui_manager.h"

bool 接管离开请求(bool 可询问) {
    auto* 管理 = 地图管理器::Instance();
    if (!管理 || 管理->已结算) return false;
    auto* 界面 = UI管理器::_instance();
    if (可询问 && 界面 && 界面->面板层) {
        if (界面->面板层->find_in_children<离开确认框>(false)) return true;  // already asking
        try {
            auto& 框 =
                engine::Layouts::instantiate_as<离开确认框>(离开确认框::预制体, *界面->面板层);
            框.set_as_last_sibling();
            return true;
        } catch (const engine::LayoutError& e) {
            // A box that cannot be built falls through to the booking below, so the close request
            // still gets an answer.
            engine::log::error(e.what());
        }
    }
    撤离失败回家(*管理);
    return false;
}

void 离开确认框::awake() {
    bind<engine::Button>("确定按钮")->on_click.add_listener([this] { 确定(); });
    bind<engine::Button>("取消按钮")->on_click.add_listener([this] { 取消(); });
}

void 离开确认框::确定() {
    if (auto* 管理 = 地图管理器::Instance()) 撤离失败回家(*管理);
    if (auto* app = engine::App::current()) app->quit();
}
