// The window opens where the player left it: size, position and fullscreen kept in the
// stored settings across starts; a placement no display shows any more is not used.
#include "engine/sdl/window_placement.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/stored_settings.h"
#include "support/temp_folder.h"

namespace {

using engine::StoredSettings;

TEST(WindowPlacement, AClosedWindowOpensAgainWhereItWas) {
    TempFolder folder("xuanming-placement");
    StoredSettings settings(folder.file("settings.json"));
    EXPECT_FALSE(engine::remembered_placement(settings));  // first start: centred

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 30, 40, 400, 700, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    engine::remember_placement(window, settings);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    engine::remember_placement(window, settings);  // fullscreen keeps the windowed size
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    const auto placement = engine::remembered_placement(StoredSettings(settings.file()));
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 400);
    EXPECT_EQ(placement->height, 700);
    EXPECT_TRUE(placement->fullscreen);
}

TEST(WindowPlacement, ANonsenseSizeIsNotUsed) {
    TempFolder folder("xuanming-placement");
    StoredSettings settings(folder.file("settings.json"));
    settings.set_float("window.width", 0);
    settings.set_float("window.height", 700);
    EXPECT_FALSE(engine::remembered_placement(settings));
}

}  // namespace
