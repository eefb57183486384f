#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be lower case, since parse_color() lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII text can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The prefix itself must already be lower case; only s is lowered.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && lower(s.substr(0, prefix.size())) == prefix;
}

struct OpenTag {
    std::size_t length;
    Color color;
    bool named;  // "yellow" rather than "#RRGGBB"
};

// An opening colour tag at the start of s: its length and colour.
std::optional<OpenTag> open_tag(std::string_view s) {
    constexpr std::string_view kOpen = "<color=";
    if (!starts_with_nocase(s, kOpen)) return std::nullopt;
    auto close = s.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = s.substr(kOpen.size(), close - kOpen.size());
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    auto color = parse_color(value);
    if (!color) return std::nullopt;
    return OpenTag{close + 1, *color, value.front() != '#'};
}

constexpr std::string_view kClose = "</color>";

float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Dark text lies on a light panel: a word tagged with a named colour bright enough to
// vanish there (yellow on parchment) is drawn darker, keeping its hue. Colours written as
// "#RRGGBB" were chosen for their place and stay as written.
// (Yellow, lime, aqua and white are too bright; orange still reads.)
constexpr float kDarkText = 0.35f, kTooBright = 0.7f, kReadableOnLight = 0.55f;

Color readable(Color tagged, const Color& base) {
    const float l = luminance(tagged);
    if (luminance(base) >= kDarkText || l <= kTooBright) return tagged;
    const float k = kReadableOnLight / l;
    return {tagged.r * k, tagged.g * k, tagged.b * k, tagged.a};
}
}  // namespace

std::optional<Color> parse_color(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        std::string_view digits = text.substr(1);
        // Besides fixing the format, this guarantees an even count, so digits[i + 1] below exists.
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        float channel[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            int hi = hex_digit(digits[i]), lo = hex_digit(digits[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502. With six digits
            // alpha keeps its initial 1.
            channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    std::string name = lower(text);
    for (auto& named : kNamedColors)
        if (named.name == name) return Color::hex(named.rgb);
    return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> open;  // the colours the open tags draw in
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Color c = base;
        if (!open.empty()) {
            c = open.back();
            c.a *= base.a;
        }
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), c});
    };
    std::size_t literal_from = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        std::size_t tag_length = 0;
        if (auto tag = open_tag(rest)) {
            append(text.substr(literal_from, i - literal_from));
            open.push_back(tag->named ? readable(tag->color, base) : tag->color);
            tag_length = tag->length;
        } else if (!open.empty() && starts_with_nocase(rest, kClose)) {
            append(text.substr(literal_from, i - literal_from));
            open.pop_back();
            tag_length = kClose.size();
        } else {
            ++i;
            continue;
        }
        i += tag_length;
        literal_from = i;
    }
    append(text.substr(literal_from));
    return runs;
}

std::string strip_rich_text(std::string_view text) {
    std::string out;
    // The colour passed in has no effect on the result, as only the text of the runs is joined.
    for (auto& run : parse_rich_text(text, Color::white()))
        out += run.text;
    return out;
}

}  // namespace engine
