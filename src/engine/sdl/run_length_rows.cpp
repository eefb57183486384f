#include "engine/sdl/run_length_rows.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace {
constexpr int kReadRows = 64;  // rows read from the file at a time
}  // namespace

std::optional<RunLengthRows> RunLengthRows::read(const std::string& file, std::size_t offset,
                                                 int width, int height, std::size_t max_bytes) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in || width <= 0 || height <= 0) return std::nullopt;
    RunLengthRows rows;
    rows.width_ = width, rows.height_ = height;
    rows.row_starts_.reserve(static_cast<std::size_t>(height) + 1);
    const std::size_t row_words = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> band(row_words * kReadRows);
    for (int y = 0; y < height; y += kReadRows) {
        const int count = std::min(kReadRows, height - y);
        in.read(reinterpret_cast<char*>(band.data()),
                static_cast<std::streamsize>(row_words * 4 * static_cast<std::size_t>(count)));
        if (!in) return std::nullopt;
        for (int r = 0; r < count; ++r) {
            const std::uint32_t* row = band.data() + row_words * static_cast<std::size_t>(r);
            rows.row_starts_.push_back(static_cast<std::uint32_t>(rows.runs_.size()));
            for (std::uint32_t x = 0; x < row_words;) {
                std::uint32_t end = x + 1;
                while (end < row_words && row[end] == row[x])
                    ++end;
                rows.runs_.push_back({row[x], end});
                x = end;
            }
            if (rows.bytes() > max_bytes) return std::nullopt;
        }
    }
    rows.row_starts_.push_back(static_cast<std::uint32_t>(rows.runs_.size()));
    rows.runs_.shrink_to_fit();
    return rows;
}

std::size_t RunLengthRows::bytes() const {
    return runs_.size() * sizeof(Run) + row_starts_.size() * sizeof(std::uint32_t);
}

std::uint32_t RunLengthRows::decode(int first, int count, int x0, int x1, void* out,
                                    int pitch) const {
    std::uint32_t all = 0xFFFFFFFF;
    const auto from = static_cast<std::uint32_t>(std::max(x0, 0));
    const auto to = static_cast<std::uint32_t>(std::min(x1, width_));
    for (int r = 0; r < count; ++r) {
        const int y = first + r;
        if (y < 0 || y >= height_ || from >= to) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(out) +
                                                     static_cast<std::ptrdiff_t>(r) * pitch);
        const auto begin = runs_.begin() + row_starts_[static_cast<std::size_t>(y)];
        const auto end = runs_.begin() + row_starts_[static_cast<std::size_t>(y) + 1];
        // The first run that ends after `from`, then each run up to `to`.
        auto run = std::upper_bound(begin, end, from,
                                    [](std::uint32_t x, const Run& run) { return x < run.end; });
        for (std::uint32_t x = from; run != end && x < to; ++run) {
            const std::uint32_t stop = std::min(run->end, to);
            std::fill(row + x, row + stop, run->pixel);
            all &= run->pixel;
            x = stop;
        }
    }
    return all;
}

}  // namespace engine
