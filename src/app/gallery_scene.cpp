#include "app/gallery_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_library.h"
#include "engine/format.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/utf8.h"
#include "player/head_avatar.h"
#include "run/area_name_banner.h"
#include "shell/break_text_animation.h"
#include "shell/diamond_button.h"
#include "shell/horizontal_arranger.h"
#include "shell/safe_area_adapter.h"

namespace {

using namespace engine;

// Parchment is for text on dark panels and buttons; ink is the default of label().
const Color kParchment = Color::hex(0xEDE4D3);
const Color kInk = Color::hex(0x2B2B2B);

// A picture from content/art; `border` makes it a nine-slice (texture pixels), drawn
// at twice its pixel size so the frames read well on the reference canvas.
SpriteRef art(const std::string& file, float border = 0) {
    // One number serves all four sides of the border. At the doubled size a border of 18 pixels
    // takes up 36 units on the canvas.
    auto sprite = Sprite::whole(load_texture("art/" + file));
    sprite->border = {border, border, border, border};
    sprite->pixels_per_unit = 50;
    return sprite;
}

// Without a border the image keeps its default type; only a picture with one is switched to
// nine-slice. Placing it is left to the caller.
Image& picture(Widget& parent, const char* name, const std::string& file, float border = 0) {
    auto& image = parent.add_child<Image>(name);
    image.set_sprite(art(file, border));
    if (border > 0) image.set_type(ImageType::sliced);
    return image;
}

// The text has no place of its own yet: callers follow with place_at or fill_parent.
Text& label(Widget& parent, const char* name, std::string text, float size,
            TextAnchor alignment = TextAnchor::middle_center, Color color = kInk) {
    auto& t = parent.add_child<Text>(name, std::move(text));
    t.set_font_size(size);
    t.set_alignment(alignment);
    t.set_color(color);
    return t;
}

void play(const std::string& clip) {
    // A clip the library does not have is passed over in silence. The name decides the channel:
    // "reveal_gold" has no "theme" in it and plays as an effect.
    if (ClipRef c = AudioLibrary::shared().clip(clip)) {
        if (clip.find("theme") != std::string::npos)
            Audio::current().play_music(c);
        else
            Audio::current().play_effect(c);
    }
}

Button& button(Widget& parent, const char* name, const char* caption, const std::string& file,
               float x, float y) {
    // The size is the same for every button; a caller that wants another sets it afterwards, as
    // the page button does.
    auto& b = place_at(parent.add_child<Button>(name), x, y, 280, 110);
    b.set_sprite(art(file, 18));
    b.set_type(ImageType::sliced);
    label(b, "文字", caption, 46, TextAnchor::middle_center, kParchment).fill_parent();
    return b;
}

void add_headline(Widget& canvas) {
    // 1080 is the width of a page plus its margins, 40 + 1000 + 40, so the title is centred over
    // the pages.
    auto& bar = place_at(canvas.add_child<Widget>("标题栏"), 0, 40, 1080, 110);
    auto& title = label(bar, "标题", "玄溟行记 · 控件一览", 80);
    title.set_font(FontFace::title);
    title.fill_parent();
}

void add_rich_text(Widget& panel) {
    auto& text =
        place_at(label(panel, "彩色文字",
                       "<color=#B62F2F>朱砂红</color>、<color=#C9A227>赤金</color>、"
                       "<color=#5B8C6A>翠玉</color>与<color=#3B6FB6>青冥</color>，皆是品阶之色。\n"
                       "长句自会换行：The quick brown fox jumps over the lazy dog.",
                       46, TextAnchor::upper_left),
                 40, 40, 920, 200);
    text.set_line_spacing(1.1f);
}

void add_pictures(Widget& panel) {
    auto& scroll = place_at(picture(panel, "画卷", "scenery/ink_mountains.svg"), 40, 260, 440, 264);
    scroll.set_preserve_aspect(true);

    // Four cells of 100 with three gaps of 10 need 430 of the 440 units. The six items make a row
    // of four and a row of two, 210 high in the 264 given.
    auto& grid = place_at(panel.add_child<GridLayout>("物品格"), 520, 260, 440, 264);
    grid.set_cell_size({100, 100});
    grid.set_spacing({10, 10});
    grid.set_constraint(GridConstraint::fixed_column_count);
    grid.set_constraint_count(4);
    const char* items[] = {"gourd", "pill", "sword", "jade_slip", "scroll", "spirit_stone"};
    for (const char* item : items) {
        auto& cell = picture(grid, "格子", "ui/frame.svg", 14);
        auto& icon = picture(cell, "物品图标", std::string("items/") + item + ".svg");
        icon.fill_parent(10);
        icon.set_preserve_aspect(true);
        if (std::string(item) == "sword") icon.set_rotation(90);  // a quarter-turned item
        // The other items end here, so whatever every cell needs has to stand above this line.
        if (std::string(item) != "pill") continue;
        // The pill is cooling down: a radial cover over its cell.
        auto& cover = picture(cell, "冷却", "ui/cooldown.svg");
        cover.fill_parent();
        cover.set_type(ImageType::filled);
        cover.set_fill_method(FillMethod::radial360);
        cover.set_fill_origin(2);
        // The cover takes 35 percent of the full turn, as if about a third of the wait were left.
        cover.set_fill_amount(0.35f);
    }
}

void add_buttons(Widget& panel, Text& status) {
    auto& ok = button(panel, "确定按钮", "确定", "ui/button.svg", 40, 560);
    // The status line is captured by reference. It sits on the same panel as the buttons, so it is
    // there whenever they can be clicked.
    ok.on_click.add_listener([&status] {
        status.set_text("<color=#C9A227>出金!</color>");
        play("reveal_gold");
    });
    auto& cancel = button(panel, "取消按钮", "取消", "ui/button_jade.svg", 340, 560);
    cancel.on_click.add_listener([&status] {
        status.set_text("已取消");
        play("button_click");
    });
    // Gets no listener: it is here for its disabled look.
    button(panel, "停用按钮", "不可用", "ui/button.svg", 640, 560).set_interactable(false);
}

Toggle& toggle(Widget& parent, const char* name, bool on) {
    auto& t = parent.add_child<Toggle>(name);
    t.set_sprite(art("ui/toggle_box.svg"));
    t.checkmark().set_sprite(art("ui/check.svg"));
    t.checkmark().set_color(Color::white());
    // Set without notice and before the listener is added, so building the scene plays no click.
    t.set_is_on_without_notify(on);
    t.on_value_changed.add_listener([](bool) { play("drop_click"); });
    return t;
}

void add_toggles(Widget& panel) {
    place_at(toggle(panel, "音效开关", true), 40, 700, 80, 80);
    place_at(label(panel, "开关说明", "开启音效", 46, TextAnchor::middle_left), 140, 700, 300, 80);

    // Pick one of three, in a row.
    auto& group = place_at(panel.add_child<ToggleGroup>("难度选择"), 460, 700, 500, 80);
    // Three options of 160 and two gaps of 10 fill the 500 units of the group exactly.
    auto& row = group.add_child<HorizontalLayout>("难度行");
    row.fill_parent();
    row.set_spacing(10);
    const char* levels[] = {"简单", "普通", "困难"};
    for (int i = 0; i < 3; ++i) {
        auto& option = row.add_child<Widget>("难度");
        option.set_size_delta({160, 80});
        // Only the middle option starts on, which gives the group one choice from the outset.
        auto& t = place_at(toggle(option, "选项", i == 1), 0, 0, 70, 70);
        // The toggle is handed a bare pointer to the group. It is a descendant of that group, so
        // the group outlives its use.
        t.set_group(&group);
        place_at(label(option, "难度名", levels[i], 40, TextAnchor::middle_left), 78, 0, 90, 70);
    }
}

void add_slider(Widget& panel) {
    auto& slider = place_at(panel.add_child<Slider>("音量滑块"), 40, 830, 600, 40);
    slider.set_color(Color::white());
    slider.set_sprite(art("ui/slider_track.svg", 8));
    slider.set_type(ImageType::sliced);
    slider.fill().set_sprite(art("ui/slider_fill.svg", 8));
    slider.fill().set_type(ImageType::sliced);
    slider.handle().set_sprite(art("ui/handle.svg"));
    slider.handle().set_size_delta({70, 30});
    auto& caption =
        place_at(label(panel, "音量文字", "", 46, TextAnchor::middle_left), 670, 810, 300, 80);
    // The listener below gets a copy of this lambda, which outlives the function; the caption it
    // refers to belongs to the panel. Rounding matters for values between two percents: 0.456
    // shows as 46, where a plain cast would give 45.
    auto show = [&caption](float v) {
        caption.set_text(format("音乐音量 {0}%", static_cast<int>(std::lround(v * 100))));
    };
    slider.on_value_changed.add_listener([show](float v) {
        show(v);
        Audio::current().set_music_volume(v);
    });
    // Set without notice, so opening the gallery leaves the music volume alone until the slider is
    // moved. The listener does not run for this value, hence the direct call to show.
    slider.set_value_without_notify(0.6f);
    show(0.6f);
}

void add_choices(Widget& panel) {
    auto& realm = place_at(panel.add_child<Dropdown>("境界下拉"), 40, 910, 440, 90);
    realm.set_sprite(art("ui/input_field.svg", 12));
    realm.set_type(ImageType::sliced);
    realm.caption().set_font_size(46);
    // The options come before the value, which is an index into them: 2 picks 金丹.
    realm.set_options({"练气", "筑基", "金丹", "元婴"});
    realm.set_value_without_notify(2);
    auto& arrow = picture(realm, "箭头", "ui/arrow_down.svg");
    // Anchor and pivot both sit at the middle of the right edge, so the offset of -16 is a margin.
    // In the 440 wide box the 48 wide arrow covers 376 to 424.
    arrow.set_anchors({1, 0.5f}, {1, 0.5f});
    arrow.set_pivot({1, 0.5f});
    arrow.set_anchored_position({-16, 0});
    arrow.set_size_delta({48, 48});

    auto& name = place_at(panel.add_child<InputField>("道号输入"), 520, 910, 440, 90);
    name.set_sprite(art("ui/input_field.svg", 12));
    name.set_type(ImageType::sliced);
    name.text_view().set_font_size(46);
    name.placeholder().set_font_size(46);
    name.placeholder().set_text("输入道号……");
    // The limit is set before the starting text, whose three characters are well within it.
    name.set_character_limit(8);
    name.set_text_without_notify("青玄子");
}

void add_bars(Widget& panel) {
    // Caption and amount are typed separately and must be changed together: "70/100" goes with
    // 0.7. The tops are 60 apart, which leaves 16 between two bars of 44.
    const struct {
        const char* name;
        const char* caption;
        std::uint32_t colour;
        float amount;
        float y;
    } bars[] = {{"气血条", "气血 70/100", 0xB62F2F, 0.7f, 1030},
                {"法力条", "法力 45/100", 0x3B6FB6, 0.45f, 1090}};
    for (const auto& b : bars) {
        auto& track = place_at(panel.add_child<Image>(b.name), 40, b.y, 920, 44);
        track.set_color(Color::hex(0x2B2B2B, 0.25f));
        auto& fill = track.add_child<Image>("填充");
        fill.fill_parent();
        fill.set_color(Color::hex(b.colour));
        fill.set_type(ImageType::filled);
        fill.set_fill_amount(b.amount);
        // The caption is a child of the track and not of the fill, so it is centred on the whole
        // bar whatever the amount.
        label(track, "数值", b.caption, 34, TextAnchor::middle_center, kParchment).fill_parent();
    }
}

void add_list(Widget& panel) {
    auto& frame = place_at(picture(panel, "列表底", "ui/panel_dark.svg", 28), 40, 1170, 600, 480);
    auto& list = frame.add_child<ScrollView>("物品列表");
    list.fill_parent(24);
    auto& rows = list.content().add_child<VerticalLayout>("行");
    // Stretched across the content and hung from its top edge. The zero size then means the full
    // width of the content, while the height comes from the rows through set_fit_height.
    rows.set_anchors({0, 1}, {1, 1});
    rows.set_pivot({0.5f, 1});
    rows.set_size_delta({0, 0});
    rows.set_spacing(8);
    rows.set_control_child_width(true);
    rows.set_fit_height(true);
    const char* qualities[] = {"#FFFFFF", "#5B8C6A", "#3B6FB6", "#9B59B6", "#C9A227", "#B62F2F"};
    // Counting from 1 starts the colours at the second entry: row 1 is #5B8C6A, and row 6 is the
    // first to be white. The last row shows 30 × 37 = 1110 stones.
    for (int i = 1; i <= 30; ++i) {
        auto& row =
            label(rows, "行文字",
                  format("<color={0}>第{1}件</color> 灵石 ×{2}", qualities[i % 6], i, i * 37), 40,
                  TextAnchor::middle_left, kParchment);
        // Only the height counts here; the width is given by the layout, which controls its
        // children's.
        row.set_size_delta({0, 56});
    }
    // Each row takes 56 plus a gap of 8, so 30 rows need 30 × 64 = 1920. The number is worked out
    // by hand and has to follow any change to the row count, height or spacing.
    list.content().set_size_delta({0, 30 * 64});
    // The position is a fraction of the scrollable distance, so it is set after the content has
    // its height.
    list.set_vertical_normalized_position(0.8f);
}

void add_faded_group(Widget& panel) {
    auto& group = place_at(panel.add_child<CanvasGroup>("半透明组"), 680, 1170, 280, 480);
    // Set once on the group, so the panel, text and cross inside it fade together without colours
    // of their own.
    group.set_alpha(0.5f);
    picture(group, "底", "ui/panel.svg", 28).fill_parent();
    label(group, "说明", "半透明的\n一组控件", 46).fill_parent(30);
    auto& close = picture(group, "关闭", "ui/close.svg");
    // Pinned to the corner by anchor and pivot, with a margin of 16 on both sides.
    close.set_anchors({1, 1}, {1, 1});
    close.set_pivot({1, 1});
    close.set_anchored_position({-16, -16});
    close.set_size_delta({64, 64});
}

// The second page: the game's own widgets.
void add_game_widgets(Widget& page, Canvas& canvas) {
    // Most widgets go on the page, but the safe area outline and the name banner are added to the
    // canvas. These two cover its whole width and are not hidden when the page is turned.
    auto& status = place_at(label(page, "控件状态", "点菱形、点按钮试试", 40), 40, 40, 920, 60);

    // The safe area of this screen, outlined over the whole canvas.
    auto& adapter = canvas.add_child<UISafeAreaAdapter>("安全区");
    adapter.safeAreaOffset = {6, 6};
    auto& outline = picture(adapter, "安全区框", "ui/outline.svg", 14);
    outline.fill_parent();
    // The outline lies over the whole canvas; as a raycast target it could take the clicks meant
    // for the widgets under it.
    outline.set_raycast_target(false);
    // Read once while the scene is built, so the text keeps these numbers if the screen changes
    // later.
    const Rect area = Screen::safe_area();
    auto& box = place_at(picture(page, "安全区说明底", "ui/panel_dark.svg", 28), 40, 120, 920, 300);
    label(box, "安全区文字",
          format("安全区 {0}×{1}，参考画布的缩放 {2:F2}", static_cast<int>(area.w),
                 static_cast<int>(area.h), adapter.scaleFactor),
          40, TextAnchor::middle_center, kParchment)
        .fill_parent(20);

    auto& diamond = place_at(page.add_child<DiamondButton>("菱形按钮"), 40, 460, 260, 260);
    diamond.set_sprite(art("ui/diamond.svg"));
    // The diamond reports its clicks through an event of its own and not through on_click.
    diamond.onDiamondClick.add_listener([&status] {
        status.set_text("点中了菱形");
        play("button_click");
    });
    label(diamond, "菱形文字", "菱形", 46, TextAnchor::middle_center, kParchment).fill_parent();

    auto& row = place_at(page.add_child<HorizontalArranger>("标签行"), 340, 460, 620, 260);
    // The same 620 as the width given to place_at above; the two have to be changed together.
    row.maxWidth = 620;
    row.spacingX = 16;
    row.spacingY = 16;
    for (const char* tag :
         {"灵根上佳", "剑修", "火灵根", "丹道入门", "福缘深厚", "散修出身", "雷法"}) {
        auto& chip = picture(row, "标签", "ui/button_jade.svg", 18);
        // The width grows with the count of characters, not bytes: 剑修 gives 60 + 2 × 46 = 152.
        // Counting its six bytes would make the chip 336 wide.
        chip.set_size_delta({60.0f + 46.0f * static_cast<float>(utf8::length(tag)), 80});
        label(chip, "标签文字", tag, 40, TextAnchor::middle_center, kParchment).fill_parent();
    }

    auto& burst = button(page, "破字按钮", "破!", "ui/button.svg", 40, 760);
    // Each press adds a new animation node at the same spot and does not restart an earlier one.
    burst.on_click.add_listener([&page] {
        auto& text = place_at(page.add_child<BreakTextAnimation>("破字"), 360, 740, 200, 150);
        label(text, "破字文字", "破!", 96, TextAnchor::middle_center, Color::hex(0xB62F2F))
            .fill_parent();
    });
    auto& banner = button(page, "横幅按钮", "横幅", "ui/button.svg", 640, 760);
    banner.on_click.add_listener([&canvas] {
        auto& b = canvas.add_child<场景名称显示>("场景名称");
        // Stretched from the left to the right edge at mid height, so only the height of 200 is
        // given.
        b.set_anchors({0, 0.5f}, {1, 0.5f});
        b.set_size_delta({0, 200});
        // The banner is told which text is its name through a plain pointer. The text is the
        // banner's own child, so the pointer lasts as long as the banner does.
        b.名称 = &label(b, "名称", "青岚山谷", 96);
        b.名称->fill_parent();
        b.名称->set_font(FontFace::title);
    });

    // The circular avatar cut from a full portrait.
    auto& frame = place_at(picture(page, "头像框", "ui/frame.svg", 14), 40, 920, 300, 300);
    auto& avatar = frame.add_child<场景头像显示>("头像");
    avatar.fill_parent(16);
    avatar.头部中心Y = 0.62f;  // where the head sits in these portraits
    avatar.头部半径比例 = 0.2f;
    // The two head measures are set before the picture is cut. The same portrait is shown whole
    // beside it, for comparing the cut with its source.
    avatar.set_sprite(avatar.创建圆形头部头像(load_texture("art/portraits/portrait_00.svg")));
    place_at(picture(page, "立绘", "portraits/portrait_00.svg"), 380, 920, 240, 300)
        .set_preserve_aspect(true);
}

}  // namespace

void build_gallery_scene(Node& root) {
    root.add_child<EventSystem>();
    auto& canvas = root.add_child<Canvas>("控件一览");
    auto& background = canvas.add_child<Image>("背景");
    background.fill_parent();
    background.set_color(Color::hex(0xD8CDB8));
    add_headline(canvas);

    auto& panel = place_at(picture(canvas, "面板", "ui/panel.svg", 28), 40, 170, 1000, 1700);
    add_rich_text(panel);
    add_pictures(panel);
    // Made before the buttons, whose handlers need it. It starts at 1656, just under the list that
    // ends at 1170 + 480 = 1650.
    auto& status = place_at(label(panel, "状态", "点一个按钮试试", 34), 40, 1656, 920, 40);
    add_buttons(panel, status);
    add_toggles(panel);
    add_slider(panel);
    add_choices(panel);
    add_bars(panel);
    add_list(panel);
    add_faded_group(panel);

    auto& page = place_at(picture(canvas, "游戏控件", "ui/panel.svg", 28), 40, 170, 1000, 1700);
    // The second page starts hidden, so exactly one of the two is active when the scene opens.
    page.set_active(false);
    add_game_widgets(page, canvas);
    // A child of the canvas and not of a page, so it stays in reach on both. With a width of 260
    // it ends at 1040, in line with the right edge of the pages.
    auto& flip = button(canvas, "翻页按钮", "翻页", "ui/button_jade.svg", 780, 40);
    flip.set_size_delta({260, 100});
    // Both pages are flipped together. They stay opposite only because they start that way, so
    // code that sets one of them must set the other too.
    flip.on_click.add_listener([&panel, &page] {
        panel.set_active(!panel.active_self());
        page.set_active(!page.active_self());
    });
}
