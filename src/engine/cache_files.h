#pragma once
// Files in the cache folder: what the game can make again (sounds, rasterised pictures),
// kept so a later start reads them instead. A file is named by a digest of everything it
// was made from, so a changed source or a new maker simply names a new file.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::cache_files {

// FNV-1a (64 bits) over the parts, each ended by a zero byte, as 16 hex digits.
std::string digest(std::initializer_list<std::string_view> parts);
// The running program's build id (hex), so what only this very program may reuse names it;
// empty when the program carries none.
const std::string& program_id();
// The file to read for `path`, a file of the cache folder: the cache's own, else the one
// the game shipped with (paths::shipped_cache), else `path` (which then is not there).
// Writes always go to `path`.
std::string readable(const std::string& path);
// Writes the bytes beside `path` and renames them into place, so no reader meets half a
// file; creates the folder. No flush to disk: a file lost in a crash is only made again.
// False (and nothing written) while writes are held.
bool write(const std::string& path, std::string_view bytes);
// Holds every write for the next `seconds`: while the player drags the window's edge, the
// pictures and glyphs made at each passing size are not worth keeping.
void hold_writes(double seconds);
// The cache folder's cap: past it the files used longest ago go first.
inline constexpr std::uintmax_t kCapBytes = 64ull << 20;
// Removes the files of `folder` used longest ago until what is left fits three quarters of
// `cap` (nothing when all of it fits the cap). A file's last use is the later of its
// writing and its last reading (the access time, which Linux keeps to about a day). Anything in the
// folder counts, a foreign or damaged file too; files being written (".part-") are left alone.
// Returns the bytes left.
std::uintmax_t trim(const std::string& folder, std::uintmax_t cap = kCapBytes);

}  // namespace engine::cache_files
