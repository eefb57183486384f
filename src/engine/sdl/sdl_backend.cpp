#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "engine/app.h"
#include "engine/cache_files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sdl/draw_list_renderer.h"
#ifdef __EMSCRIPTEN__
#include "engine/sdl/browser.h"
#endif
#include "engine/sdl/font_library.h"
#include "engine/sdl/font_metrics.h"
#include "engine/sdl/image_library.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/window_backend.h"
#include "engine/sdl/window_placement.h"
#include "engine/stored_settings.h"
#include "engine/texture.h"

namespace engine {
namespace {

// The share of the desktop's usable height a new window may take; the rest is left to its
// title bar and frame.
constexpr float kTitleBarShare = 0.94f;

// How long after the last resize of the window nothing is kept in the cache folder.
constexpr double kResizeHoldSeconds = 1.0;

// Editing keys repeat while held; any other key counts once per press.
bool repeats(SDL_Keycode key) {
    return key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_LEFT || key == SDLK_RIGHT ||
           key == SDLK_UP || key == SDLK_DOWN;
}

// "r", "return", "backspace", "f11", …: SDL's key name in lower case.
std::string key_name(SDL_Keycode key) {
    // SDL calls this key "Keypad Enter"; giving it the main key's name lets both act alike.
    if (key == SDLK_KP_ENTER) return "return";
    std::string name = SDL_GetKeyName(key);
    // The cast to unsigned char matters because key names are UTF-8: a byte above 127 may be a
    // negative char, which tolower must not be given.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void set_icon(SDL_Window* window) {
    // The surface below borrows these pixels instead of copying them, so the texture has to stay
    // alive until the surface is freed. SDL keeps its own copy for the window, so both may go at
    // the end of this function.
    const TextureRef icon = load_texture("art/icon.svg", 128, 128);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->rgba().data()), icon->width(), icon->height(), 32,
        icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(const WindowOptions& options,
                                                   WindowFailure* why_out) {
    WindowFailure unasked{};
    WindowFailure& why = why_out ? *why_out : unasked;
    why = WindowFailure::other;
    std::unique_ptr<WindowBackend> b(new WindowBackend);
    b->offscreen_ = options.offscreen;
    b->real_time_ = !options.offscreen || options.real_clock;
    // fontconfig reads its configuration and opens the faces while SDL opens the window.
    auto fonts = std::async(std::launch::async, [] { return FontLibrary::find(); });

    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The software renderer draws straight into the surface; no GL copy of it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is never also a finger
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("no window can be opened (") + SDL_GetError() +
                   "); xuanming --headless runs without one");
        why = WindowFailure::no_display;
        return nullptr;
    }
    b->video_ready_ = true;
    // The sound device opens on a thread of its own meanwhile (a slow one holds up nothing).
    b->audio_ = std::make_unique<SdlAudio>(options.offscreen);
    // Without a display SDL falls back to drawing nowhere; a player would see nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        log::error(
            "no display to open the window on; xuanming --headless, or --screenshot "
            "FILE, runs without one");
        why = WindowFailure::no_display;
        return nullptr;
    }
    // Hidden until its first frame: nobody sees an empty window, nor one for a start that
    // stops on a content problem.
    b->shown_ = options.offscreen;
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (b->shown_ ? 0 : SDL_WINDOW_HIDDEN);
    Vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
    const Vec2 minimum = size / 2;
    // A window opens where the player left it; screenshots always at the asked size.
    const std::optional<WindowPlacement> last =
        options.offscreen ? std::nullopt : remembered_placement(StoredSettings::instance());
    if (last) size = {static_cast<float>(last->width), static_cast<float>(last->height)};
    SDL_Rect usable{};
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fit_window(
            size, {static_cast<float>(usable.w), static_cast<float>(usable.h) * kTitleBarShare});
    const bool placed = last && on_a_display(*last);
    b->window_ = SDL_CreateWindow(options.title.c_str(), placed ? last->x : SDL_WINDOWPOS_CENTERED,
                                  placed ? last->y : SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.x), static_cast<int>(size.y), flags);
    if (!b->window_) {
        log::error(std::string("the window cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, std::max(1, static_cast<int>(minimum.x)),
                             std::max(1, static_cast<int>(minimum.y)));
    if (last && last->fullscreen)
        SDL_SetWindowFullscreen(b->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (options.before_drawing) options.before_drawing();
    // Offscreen there is only the software renderer; a desktop tries the GPU first.
    if (!options.offscreen)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        log::error(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_StopTextInput();  // SDL starts with text input on; only a focused field wants it
    set_icon(b->window_);
    b->fonts_ = fonts.get();
    if (!b->fonts_) {
        why = WindowFailure::no_font;
        return nullptr;
    }
    b->painter_ = std::make_unique<DrawListRenderer>(b->renderer_, *b->fonts_);
    TextMetrics::install(std::make_unique<FontMetrics>(*b->fonts_));
    b->update_size();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    log::info(std::string("window: video ") + SDL_GetCurrentVideoDriver() + ", renderer " +
              (info.name ? info.name : "?") + ", display " + std::to_string(b->refresh_rate()) +
              " Hz");
    why = WindowFailure::none;
    return b;
}

WindowBackend::~WindowBackend() {
    if (painter_) TextMetrics::install(nullptr);
    painter_.reset();
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (pads_ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_ && !offscreen_) remember_placement(window_, StoredSettings::instance());
    if (window_) SDL_DestroyWindow(window_);
    SdlAudio::close(std::move(audio_), std::chrono::seconds(1));
    if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Audio& WindowBackend::audio() {
    // Valid for every backend that open returned: the audio object is made even when no sound
    // device answers.
    return *audio_;
}

double WindowBackend::wall_seconds() const {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. The value only has meaning
    // against other readings of it, such as the deadline given to sleep_until.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void WindowBackend::sleep_until(double deadline) {
#ifdef __EMSCRIPTEN__
    browser::sleep_until(deadline);  // the page must not stop while the game waits
    return;
#endif
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(
        duration_cast<steady_clock::duration>(duration<double>(deadline))));
}

void WindowBackend::wait_for_input(double deadline) {
    const double left = deadline - wall_seconds();
    if (left <= 0) return;
#ifdef __EMSCRIPTEN__
    return sleep_until(deadline);  // the page's events arrive while it has its turn
#endif
    if (offscreen_) return sleep_until(deadline);  // no one to give input
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
}

// A display that does not say (a virtual one) counts as the common 60 Hz.
int WindowBackend::refresh_rate() const {
    constexpr int kUsualRate = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUsualRate;
    return mode.refresh_rate;
}

void WindowBackend::update_size() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawable_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_GetWindowSize(window_, &w, &h);
    // At least one point each way, because pixels_per_point divides by these.
    window_points_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

Vec2 WindowBackend::pixels_per_point() const {
    return {drawable_.x / window_points_.x, drawable_.y / window_points_.y};
}

Vec2 WindowBackend::from_window(float x, float y) const {
    // With 800 × 600 points on a 1600 × 1200 drawable the scale is 2, so a mouse at (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    const Vec2 scale = pixels_per_point();
    return {x * scale.x, drawable_.y - y * scale.y};
}

void WindowBackend::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Read at once, so events still waiting in the same batch are converted with the new size.
    update_size();
}

void WindowBackend::handle_window_event(int event) {
    // The software renderer keeps its last frame in the window's surface; whatever may
    // replace or spoil those pixels makes the next frame paint them all.
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            audio_->set_paused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            audio_->set_paused(false);
            painter_->forget_frame();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            update_size();
            painter_->forget_frame();
            break;
        case SDL_WINDOWEVENT_RESIZED:
            // A drag of the window's edge passes through many sizes: keep none of them.
            cache_files::hold_writes(kResizeHoldSeconds);
            painter_->forget_frame();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            painter_->forget_frame();
            break;
        default:
            break;
    }
}

// Gamepads are looked for once the first frame is up (it costs the start nothing), and
// whenever one is plugged in.
void WindowBackend::open_gamepads() {
    pads_ready_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::warning(std::string("gamepads cannot be used: ") + SDL_GetError());
}

// A controller's buttons and stick as the pad keys of GamepadFocus; B is the back key.
void WindowBackend::gamepad_event(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                log::info(std::string("gamepad: ") + (SDL_GameControllerName(pad) ?: "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto pad = pads_.find(e.cdevice.which); pad != pads_.end()) {
                SDL_GameControllerClose(pad->second);
                pads_.erase(pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    input.press_key("pad_up");
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    input.press_key("pad_down");
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    input.press_key("pad_left");
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    input.press_key("pad_right");
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    input.press_key("pad_a");
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    input.press_back();
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    input.press_key("pad_x");
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    input.press_key("pad_y");
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The stick steps once each time it is pushed past half way.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                break;
            const bool across = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            int& pushed = across ? stick_x_ : stick_y_;
            const int now = e.caxis.value > 16000 ? 1 : e.caxis.value < -16000 ? -1 : 0;
            if (now != 0 && now != pushed)
                input.press_key(across ? (now > 0 ? "pad_right" : "pad_left")
                                       : (now > 0 ? "pad_down" : "pad_up"));
            pushed = now;
            break;
        }
        default:
            break;
    }
}

void WindowBackend::poll_events(Input& input) {
    if (shown_ && !pads_ready_ && !offscreen_) open_gamepads();
    // Mouse motion is many events a frame; only the last position before a button or
    // wheel change matters.
    std::optional<Vec2> motion;
    auto flush_motion = [&] {
        if (motion) input.mouse_move(*motion);
        motion.reset();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                handle_window_event(e.window.event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                audio_->set_paused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                audio_->set_paused(false);
                break;
            // A finger on a touch screen also arrives as a mouse (SDL_TOUCH_MOUSEID): the
            // finger events carry it, the mouse copies are dropped.
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    motion =
                        from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN) {
                    flush_motion();
                    right_click(input);
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                left_held_ = e.type == SDL_MOUSEBUTTONDOWN;
                flush_motion();
                const Vec2 at =
                    from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.mouse_press(at);
                else
                    input.mouse_release(at);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                flush_motion();
                const float notches = e.wheel.preciseY;
                input.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const Vec2 at = {e.tfinger.x * drawable_.x, (1 - e.tfinger.y) * drawable_.y};
                if (e.type == SDL_FINGERDOWN) {
                    if (fingers_.empty()) next_finger_ = 0;
                    fingers_[e.tfinger.fingerId] = next_finger_;
                    input.touch_begin(next_finger_++, at);
                    break;
                }
                const auto finger = fingers_.find(e.tfinger.fingerId);
                if (finger == fingers_.end()) break;
                if (e.type == SDL_FINGERMOTION) {
                    input.touch_move(finger->second, at);
                } else {
                    input.touch_end(finger->second, at);
                    fingers_.erase(finger);
                }
                break;
            }
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                if (e.key.repeat && !repeats(key)) break;
                flush_motion();
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                    input.press_back();
                    break;
                }
                if (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                    toggle_fullscreen();  // Alt+Enter, as F11
                    break;
                }
                if (key == SDLK_F11) toggle_fullscreen();
                // With Ctrl a letter is a command ("ctrl+v"); while a field takes text,
                // printable keys alone are typing.
                if (e.key.keysym.mod & KMOD_CTRL) {
                    input.press_key("ctrl+" + key_name(key));
                    break;
                }
                if (text_input_ && key >= 32 && key < 127) break;
                input.press_key(key_name(key));
                break;
            }
            case SDL_TEXTINPUT:
                input.type_text(e.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERAXISMOTION:
                flush_motion();
                gamepad_event(e, input);
                break;
            case SDL_TEXTEDITING:
                input.set_composition(e.edit.text);
                break;
            case SDL_TEXTEDITING_EXT:
                input.set_composition(e.editExt.text ? e.editExt.text : "");
                SDL_free(e.editExt.text);
                break;
            default:
                break;
        }
    }
    flush_motion();
    update_text_input(input);
}

std::string WindowBackend::clipboard() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void WindowBackend::set_clipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

// A right click turns what the left button holds (as R does) and is the back key
// otherwise (as Esc is): it closes the panel on top.
void WindowBackend::right_click(Input& input) {
    if (left_held_)
        input.press_key("r");
    else
        input.press_back();
}

// The IME is open only while a field has focus, its candidates beside the field.
void WindowBackend::update_text_input(const Input& input) {
    // The flag mirrors SDL's state, so text input is started and stopped only when the wish
    // changes, not on every poll.
    if (!input.text_input_wanted()) {
        if (text_input_) SDL_StopTextInput();
        text_input_ = false;
        return;
    }
    const Rect r = input.text_input_rect();
    if (!text_input_ || !(r == text_input_rect_)) {
        const Vec2 scale = pixels_per_point();
        // SDL wants points from the top left, so the field's upper edge, r.y + r.h, is what gets
        // flipped. With a drawable 1200 high, a scale of 2, y 100 and height 40, the top is (1200
        // - 140) / 2 = 530 and the height 20.
        SDL_Rect rect{static_cast<int>(r.x / scale.x),
                      static_cast<int>((drawable_.y - (r.y + r.h)) / scale.y),
                      static_cast<int>(r.w / scale.x), static_cast<int>(r.h / scale.y)};
        SDL_SetTextInputRect(&rect);
        text_input_rect_ = r;
    }
    if (!text_input_) SDL_StartTextInput();
    text_input_ = true;
}

void WindowBackend::render(App& app) {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return;  // nothing to see
    // The new setting is remembered only if SDL accepts it; after a refusal the next frame asks
    // again.
    if (app.vsync() != vsync_ && SDL_RenderSetVSync(renderer_, app.vsync() ? 1 : 0) == 0)
        vsync_ = app.vsync();
    std::vector<DrawCommand> commands = build_draw_list(app);
    drop_hidden(commands, drawable_);
    paint(commands);
}

void WindowBackend::paint(std::span<const DrawCommand> commands) {
    painter_->draw(commands, drawable_);
    // A frame that painted nothing new leaves the window as it was: nothing to present.
    frame_changed_ = painter_->pixels_painted() > 0 || !shown_;
    if (frame_changed_) {
        if (shown_ && painter_->keeps_frame()) {
            present(painter_->painted_areas());
        } else {
            SDL_ShowWindow(window_);
            SDL_RenderPresent(renderer_);
        }
        shown_ = true;
    }
    if (!effects_ahead_) audio_->make_effects_ahead();  // once the first frame is out
    effects_ahead_ = true;
#ifdef __EMSCRIPTEN__
    browser::wait_for_next_frame();  // the browser shows the frame when the game lets it
#endif
}

// The software renderer paints into the window's surface: only the parts painted are sent
// to the screen (a pulsing hint is a few thousand pixels, the window two million).
void WindowBackend::present(const std::vector<PixelRect>& areas) {
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& a : areas)
        rects.push_back({a.x, a.y, a.w, a.h});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(renderer_);
}

Rect WindowBackend::safe_area() const {
    Rect area{0, 0, drawable_.x, drawable_.y};
#ifdef __EMSCRIPTEN__
    const browser::Insets insets = browser::safe_area_insets();
    const Vec2 scale = pixels_per_point();
    area = {insets.left * scale.x, insets.bottom * scale.y,
            drawable_.x - (insets.left + insets.right) * scale.x,
            drawable_.y - (insets.top + insets.bottom) * scale.y};
#endif
    return area;
}

TextureRef WindowBackend::capture() const {
    auto frame =
        std::make_shared<Texture>(static_cast<int>(drawable_.x), static_cast<int>(drawable_.y));
    // Four bytes a pixel, rows packed without gaps: a frame 1600 wide has rows of 6400 bytes.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                             frame->rgba_for_write().data(), frame->width() * 4) != 0) {
        log::error(std::string("the frame cannot be read back: ") + SDL_GetError());
        return nullptr;
    }
    return frame;
}

bool WindowBackend::save_png(const std::string& path) const {
    const TextureRef frame = capture();
    if (!frame) return false;
    // Borrows the frame's pixels, so the frame must outlive the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame->rgba().data()), frame->width(), frame->height(), 32,
        frame->width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && image_library::save_png(surface, path);
    if (!saved) log::error("the screenshot " + path + " cannot be written: " + SDL_GetError());
    // Also reached when no surface could be made; SDL ignores a null one.
    SDL_FreeSurface(surface);
    return saved;
}

Vec2 fit_window(Vec2 wanted, Vec2 room) {
    // The smaller ratio keeps the proportions, and the 1 keeps a window from growing. A wish of
    // 1600 × 1200 in a room of 1200 × 600 gives min(1, 0.75, 0.5) = 0.5, hence 800 × 600.
    const float scale = std::min({1.0f, room.x / wanted.x, room.y / wanted.y});
    return {std::max(1.0f, std::floor(wanted.x * scale)),
            std::max(1.0f, std::floor(wanted.y * scale))};
}

std::unique_ptr<Backend> make_window_backend(const WindowOptions& options, WindowFailure* why) {
    return WindowBackend::open(options, why);
}

void show_error_box(const std::string& title, const std::string& text) {
    // Without a display SDL cannot show it either; the terminal and the log still have it.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        log::warning(std::string("the message box cannot be shown: ") + SDL_GetError());
}

std::optional<int> ask_in_message_box(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_WARNING,        nullptr,     title.c_str(), text.c_str(),
        static_cast<int>(data.size()), data.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen;
    log::warning(std::string("the message box cannot be shown: ") + SDL_GetError());
    return std::nullopt;
}

bool save_screenshot(Backend& backend, const std::string& png_path) {
    // Only this backend has a picture to save; with another the cast gives null and the call fails
    // with a logged reason.
    if (auto* window = dynamic_cast<WindowBackend*>(&backend)) return window->save_png(png_path);
    log::error("a screenshot needs the window backend (run without --headless)");
    return false;
}

}  // namespace engine
