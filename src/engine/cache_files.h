#pragma once
// Files in the cache folder: what the game can make again (sounds, rasterised pictures),
// kept so a later start reads them instead. A file is named by a digest of everything it
// was made from, so a changed source or a new maker simply names a new file.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::cache_files {

// FNV-1a (64 bits) over the parts, each ended by a zero byte, as 16 hex digits.
std::string digest(std::initializer_list<std::string_view> parts);
// The running program's build id (hex), so what only this very program may reuse names it;
// empty when the program carries none.
const std::string& program_id();
// Writes the bytes beside `path` and renames them into place, so no reader meets half a
// file; creates the folder. No flush to disk: a file lost in a crash is only made again.
bool write(const std::string& path, std::string_view bytes);

}  // namespace engine::cache_files
