// Platform events reaching the game's input: positions flipped to the bottom-left origin,
// touch and mouse never doubled, keys by name, the wheel, text and IME composition, the
// IME opened only for a focused field, quitting, and silence while minimised. The events
// are pushed into SDL's own queue, as the platform would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/gallery_scene.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/window_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

using engine::Vec2;

class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = engine::WindowBackend::open({.offscreen = true});
        ASSERT_NE(window_, nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Hands the queued platform events to the input and starts a frame with them.
    void frame() {
        window_->poll_events(input_);
        input_.begin_frame();
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void mouse_button(Uint32 type, int x, int y, Uint32 which = 0,
                             Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        push(e);
    }

    std::unique_ptr<engine::WindowBackend> window_;
    engine::Input input_;
};

// A right click turns the item the left button drags, as R does; anywhere else it is the
// back key, as Esc is. Alt+Enter fills the screen (as F11) and is no Enter for the game.
TEST_F(WindowEventsTest, RightClickRotatesADragOrGoesBackAndAltEnterTogglesFullscreen) {
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_TRUE(input_.back_pressed());
    EXPECT_FALSE(input_.key_pressed("r"));
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50);
    frame();
    mouse_button(SDL_MOUSEBUTTONDOWN, 120, 50, 0, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_TRUE(input_.key_pressed("r"));
    EXPECT_FALSE(input_.back_pressed());
    EXPECT_TRUE(input_.button_held());  // the drag goes on
    key(SDLK_RETURN, false, KMOD_LALT);
    frame();
    EXPECT_FALSE(input_.key_pressed("return"));
}

TEST_F(WindowEventsTest, MouseAndFingersArriveOnceWithTheOriginBottomLeft) {
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse_button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);  // a finger's mouse copy
    frame();
    EXPECT_TRUE(input_.button_down());
    EXPECT_EQ(input_.pointer_position(), (Vec2{100, 910}));
    EXPECT_EQ(input_.touch_count(), 0);
    mouse_button(SDL_MOUSEBUTTONUP, 100, 50);
    frame();
    EXPECT_TRUE(input_.button_up());

    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // a mouse's finger copy
    frame();
    ASSERT_EQ(input_.touch_count(), 1);
    EXPECT_EQ(input_.touch(0).position, (Vec2{270, 720}));
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::began);
    EXPECT_FALSE(input_.button_down());
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::moved);
    EXPECT_EQ(input_.touch(0).position, (Vec2{270, 480}));
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::ended);
}

TEST_F(WindowEventsTest, KeysArriveByNameEscapeIsBackAndOnlyEditingKeysRepeat) {
    key(SDLK_ESCAPE);
    key(SDLK_r);
    key(SDLK_RETURN);
    key(SDLK_F11);
    frame();
    EXPECT_TRUE(input_.back_pressed());
    EXPECT_TRUE(input_.key_pressed("r"));
    EXPECT_TRUE(input_.key_pressed("return"));
    EXPECT_TRUE(input_.key_pressed("f11"));
    EXPECT_FALSE(input_.key_pressed("escape"));

    key(SDLK_r, true);
    key(SDLK_BACKSPACE, true);
    frame();
    EXPECT_FALSE(input_.key_pressed("r"));
    EXPECT_TRUE(input_.key_pressed("backspace"));
}

TEST_F(WindowEventsTest, WheelTurnsIntoScrollNotches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    push(e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.preciseY = 0.5f;
    push(e);
    frame();
    EXPECT_FLOAT_EQ(input_.scroll_delta(), 1.5f);
}

TEST_F(WindowEventsTest, TheImeOpensForAFocusedFieldAndDeliversTextAndComposition) {
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    input_.request_text_input({20, 100, 200, 40});
    frame();
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "dao", sizeof e.edit.text);
    push(e);
    frame();
    EXPECT_EQ(input_.composition(), "dao");
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "道", sizeof e.text.text);
    push(e);
    key(SDLK_a);  // typing, not a command, while the field takes text
    key(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(input_.text_typed(), "道");
    EXPECT_EQ(input_.composition(), "");
    EXPECT_FALSE(input_.key_pressed("a"));
    EXPECT_TRUE(input_.key_pressed("backspace"));

    input_.end_text_input();
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowEventsTest, ClosingQuitsAndMinimisingSilences) {
    auto& audio = dynamic_cast<engine::SdlAudio&>(window_->audio());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    frame();
    EXPECT_TRUE(audio.paused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    frame();
    EXPECT_FALSE(audio.paused());

    EXPECT_FALSE(window_->take_quit_request());
    e = {};
    e.type = SDL_QUIT;
    push(e);
    frame();
    EXPECT_TRUE(window_->take_quit_request());
    EXPECT_FALSE(window_->take_quit_request());  // one close, one request
}

TEST(WindowClickTest, AClickOnTheWindowPressesTheButtonUnderIt) {
    auto backend = engine::make_window_backend({.offscreen = true});
    ASSERT_NE(backend, nullptr);
    auto& audio = dynamic_cast<engine::SdlAudio&>(backend->audio());
    engine::App app(std::move(backend));
    build_gallery_scene(app.scene_root());
    app.step(1 / 60.0f);
    auto& canvas = dynamic_cast<engine::Canvas&>(app.scene_root().child(1));
    auto* ok = dynamic_cast<engine::Widget*>(canvas.find_descendant("确定按钮"));
    auto* status = dynamic_cast<engine::Text*>(canvas.find_descendant("状态"));
    ASSERT_TRUE(ok && status);

    // Window points, top-left origin, as SDL reports them.
    const engine::Vec2 centre = ok->screen_rect().center();
    const int x = static_cast<int>(centre.x), y = static_cast<int>(960 - centre.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    for (int frame = 0; frame < 3; ++frame)
        app.step(1 / 60.0f);
    EXPECT_EQ(status->text(), "<color=#C9A227>出金!</color>");
    EXPECT_EQ(audio.effects_playing(), 1);  // the gold reveal sound
}

// On a desktop lower than the portrait window (a 768-pixel laptop, say) the window
// shrinks to fit, keeping its shape, instead of opening with its top and bottom off the
// screen; a window that fits keeps its size.
TEST(WindowSize, APortraitWindowShrinksToFitTheDesktopKeepingItsShape) {
    struct Case {
        Vec2 room, expected;
    };
    for (const Case& c : {Case{{1920, 1080}, {540, 960}}, Case{{1366, 720}, {405, 720}},
                          Case{{400, 2000}, {400, 711}}, Case{{0, 0}, {1, 1}}})
        EXPECT_EQ(engine::fit_window({540, 960}, c.room), c.expected)
            << c.room.x << "x" << c.room.y;
}

}  // namespace
