/*
 * Turns clips into WAV bytes and back. Numbers are written and read one byte at a time, lowest
 * byte first, so the host's byte order plays no part. encode writes one fixed header and then the
 * samples, while layout accepts other chunk arrangements and finds the samples without reading
 * them. decode runs layout over the whole file first and copies samples once it has succeeded.
 */
#include "engine/wav_file.h"

#include <cstdint>
#include <cstring>

namespace engine::wav {
namespace {

constexpr std::size_t kHeader = 44;

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
// Callers must make sure that four bytes exist at `at`. The unsigned char cast keeps bytes above
// 0x7f from sign-extending into the higher ones.
std::uint32_t get32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t get16(std::string_view in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

std::string encode(const AudioClip& clip) {
    const auto data = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sample_rate);
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    std::string out;
    out.reserve(kHeader + data);
    out += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, data);
    for (std::int16_t s : clip.samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<Layout> layout(std::string_view in, std::size_t file_size) {
    if (in.size() < 12 || in.substr(0, 4) != "RIFF" || in.substr(8, 4) != "WAVE")
        return std::nullopt;
    Layout found;
    bool format = false;
    // Chunks follow one another: "fmt " before "data", others skipped.
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::string_view id = in.substr(at, 4);
        const std::size_t size = get32(in, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // A longer format chunk is fine, as the fields used lie in its first 16 bytes.
            if (size < 16 || body + 16 > in.size()) return std::nullopt;
            if (get16(in, body) != 1 || get16(in, body + 14) != 16) return std::nullopt;
            found.channels = get16(in, body + 2);
            found.sample_rate = static_cast<int>(get32(in, body + 4));
            format = found.channels >= 1 && found.channels <= 2 && found.sample_rate > 0;
        } else if (id == "data") {
            // Samples must come after a usable format and fill whole frames: in stereo, 6 bytes
            // are refused, 8 accepted.
            if (!format || size % (2 * static_cast<std::size_t>(found.channels)) != 0)
                return std::nullopt;
            found.data_offset = body;
            found.data_bytes = size;
            // Checked against the file's size, not `in`, which may hold just the start of the
            // file.
            if (body + size > file_size) return std::nullopt;
            return found;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: body 20 and size
        // 5 lead to 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClip> decode(std::string_view file, std::string name) {
    const auto found = layout(file, file.size());
    if (!found) return std::nullopt;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sample_rate = found->sample_rate;
    clip.channels = found->channels;
    clip.samples.resize(found->data_bytes / 2);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(get16(file, found->data_offset + 2 * i));
    return clip;
}

}  // namespace engine::wav
