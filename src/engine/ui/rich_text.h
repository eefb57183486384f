#pragma once
// The colour tags a text may carry: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// (quotes around the value allowed) and </color>, nested. Any other tag, a tag with a
// value that is not a colour, and a </color> with nothing open stay as literal text; a
// tag left open colours the rest of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/draw_list.h"

namespace engine {

// "#RRGGBB", "#RRGGBBAA" (any case) or a colour name ("red", "grey", "orange", …).
std::optional<Color> parse_color(std::string_view text);

// The text split into runs of one colour each (adjacent runs of the same colour merge).
// Untagged text has `base`; a tagged run has the tag's colour with its alpha times
// base's alpha, so fading a text fades its coloured words too. On dark text (a light
// panel) a very bright tag colour is darkened, keeping its hue, so it stays readable.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);

// The text as shown: colour tags removed, everything else kept.
std::string strip_rich_text(std::string_view text);

}  // namespace engine
