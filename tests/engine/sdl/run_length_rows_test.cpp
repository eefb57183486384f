#include "engine/sdl/run_length_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

using engine::RunLengthRows;

// Writes rows of words after a header of `offset` bytes.
std::string kept_file(TempFolder& folder, const std::vector<std::uint32_t>& words,
                      std::size_t offset = 8) {
    std::string bytes(offset, 'h');
    bytes.append(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    const std::string path = folder.file("rows.rgba");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

constexpr std::uint32_t A = 0xFF112233, B = 0xFF445566, C = 0x80778899;

// Any part of any rows comes back exactly as the file had it, and the AND of what was
// written tells whether all of it was opaque.
TEST(RunLengthRows, GivesBackAnyPartOfTheRowsExactly) {
    TempFolder folder("xuanming-runs");
    const std::vector<std::uint32_t> picture = {
        A, A, A, B, B,  //
        B, C, C, C, A,  //
        A, A, A, A, A,
    };
    const auto rows = RunLengthRows::read(kept_file(folder, picture), 8, 5, 3, 1 << 20);
    ASSERT_TRUE(rows);
    struct Case {
        int first, count, x0, x1;
        bool opaque;
    };
    for (const Case c : {Case{0, 3, 0, 5, false}, Case{0, 1, 1, 4, true}, Case{1, 1, 2, 3, false},
                         Case{1, 2, 4, 5, true}, Case{2, 1, 0, 5, true}}) {
        std::vector<std::uint32_t> out(15, 0);
        const std::uint32_t all = rows->decode(c.first, c.count, c.x0, c.x1, out.data(), 5 * 4);
        for (int r = 0; r < c.count; ++r)
            for (int x = 0; x < 5; ++x) {
                const bool written = x >= c.x0 && x < c.x1;
                EXPECT_EQ(out[r * 5 + x], written ? picture[(c.first + r) * 5 + x] : 0u)
                    << "rows " << c.first << "+" << c.count << ", columns " << c.x0 << "–" << c.x1
                    << ": row " << r << " column " << x;
            }
        EXPECT_EQ((all >> 24) == 0xFF, c.opaque) << "rows " << c.first << ", columns " << c.x0;
    }
}

TEST(RunLengthRows, RefusesAShortFileAndPicturesThatDoNotRepeat) {
    TempFolder folder("xuanming-runs-refused");
    std::vector<std::uint32_t> noise(64 * 64);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = 0xFF000000 | static_cast<std::uint32_t>(i * 2654435761u);
    const std::string path = kept_file(folder, noise);
    EXPECT_FALSE(RunLengthRows::read(path, 8, 64, 64, 64 * 64)) << "runs larger than allowed";
    EXPECT_TRUE(RunLengthRows::read(path, 8, 64, 64, 64 * 64 * 16));
    EXPECT_FALSE(RunLengthRows::read(path, 8, 64, 65, 1 << 20)) << "a row short";
    EXPECT_FALSE(RunLengthRows::read(folder.file("gone.rgba"), 8, 64, 64, 1 << 20));
}

}  // namespace
