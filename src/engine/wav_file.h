#pragma once
// Clips as WAV files (16-bit PCM): the form the sound cache keeps on disk and the mixer
// reads, in memory or streamed from the file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio.h"

namespace engine::wav {

// Where the samples of a WAV file lie, and what they are.
struct Layout {
    int sample_rate = 0;
    int channels = 0;
    std::size_t data_offset = 0;  // bytes from the file's start
    std::size_t data_bytes = 0;
};

// The whole file: a 44-byte header, then the samples.
std::string encode(const AudioClip& clip);
// The layout of a file of 16-bit PCM, read from its first bytes (the header and the
// chunks before the samples); nothing when it is no such file. `file_size`, when known,
// must hold every sample the header promises, so a cut-off file is refused.
std::optional<Layout> layout(std::string_view start, std::size_t file_size);
// A whole file decoded; nothing when it is no 16-bit PCM WAV or is cut off.
std::optional<AudioClip> decode(std::string_view file, std::string name);

}  // namespace engine::wav
