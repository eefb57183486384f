// The floor under the game's start: what any SDL program pays to show its first frame the
// way the game does. It opens the same 540 × 960 window (offscreen, software renderer),
// finds and loads the same Chinese font through fontconfig, draws one line, presents and
// exits. The start benchmarks run it beside the game, so their ratios come from one run.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace {

std::string font_file(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    return file;
}

}  // namespace

int main() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(font_file("WenQuanYi Micro Hei").c_str(), 32);
    if (!renderer || !font) return 1;
    SDL_SetRenderDrawColor(renderer, 216, 205, 184, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "玄溟行记", SDL_Color{43, 43, 43, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect at{40, 40, line->w, line->h};
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(text);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
