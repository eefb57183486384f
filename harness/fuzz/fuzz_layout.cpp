// libFuzzer target: the layout reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::layout_reader({reinterpret_cast<const char*>(data), size});
    return 0;
}
