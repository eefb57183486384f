#pragma once
// SHA-256 of a byte string, as 64 lowercase hex digits. The game keeps secrets it must
// recognise (redeem codes) only as their digests.
#include <string>
#include <string_view>

namespace engine {

std::string sha256_hex(std::string_view bytes);

}  // namespace engine
