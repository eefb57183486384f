#pragma once
// A picture's rows held in memory as runs of equal pixels. A background rasterised from
// vector art repeats its pixels along a row (flat washes, long strokes): its 2 MB of rows
// take 100–450 KB as runs, so it stays in memory while shown and is drawn band by band
// with no file read in a frame, for about the memory a texture of it would cost a tenth.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RunLengthRows {
  public:
    // `height` rows of `width` pixels (32-bit words) read from `file` at `offset`, band by
    // band; nullopt when the file is short or unreadable, or the runs would take more than
    // `max_bytes` (a picture that does not repeat is better held whole).
    static std::optional<RunLengthRows> read(const std::string& file, std::size_t offset, int width,
                                             int height, std::size_t max_bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const;

    // Writes columns [x0, x1) of rows [first, first + count) to `out`, whose rows are
    // `pitch` bytes apart and whose column 0 is the picture's; returns the AND of the
    // pixels written (its top byte is 0xFF when all of them are opaque).
    std::uint32_t decode(int first, int count, int x0, int x1, void* out, int pitch) const;

  private:
    struct Run {
        std::uint32_t pixel;
        std::uint32_t end;  // the column after the run
    };
    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> row_starts_;  // each row's first run; one more at the end
};

}  // namespace engine
