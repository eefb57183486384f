#pragma once
// Where the game's two faces are kept: fontconfig's answer on a desktop
// (font_files_fontconfig.cpp), the font files packed with the page in a browser
// (font_files_web.cpp). Each build compiles one of the two.
#include <optional>
#include <string>

#include "engine/sdl/font_library.h"

namespace engine {

struct FontFile {
    std::string file;
    long index = 0;  // the face within a collection
};

struct FontFiles {
    FontFile body, title;
};

// The faces of the chosen families. When only one is there it serves both (with a
// warning); when neither is, logs one error saying what to install and returns nothing.
std::optional<FontFiles> find_font_files(const FontChoice& choice);

}  // namespace engine
