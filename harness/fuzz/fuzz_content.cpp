// libFuzzer target: the content reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::content_reader({reinterpret_cast<const char*>(data), size});
    return 0;
}
