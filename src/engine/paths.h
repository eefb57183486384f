#pragma once
// Where the game keeps its files. XUANMING_DATA_DIR puts everything (save, settings, log)
// in one folder, as tests and the bot do; otherwise the XDG folders are used.
#include <string>

namespace engine::paths {

// The persistent data folder: $XUANMING_DATA_DIR, else $XDG_DATA_HOME/xuanming,
// else ~/.local/share/xuanming. Not created here.
std::string persistent_data();
// Stored settings: $XUANMING_DATA_DIR, else $XDG_CONFIG_HOME/xuanming, else ~/.config/xuanming.
std::string settings_dir();
// The log: $XUANMING_DATA_DIR, else $XDG_STATE_HOME/xuanming, else ~/.local/state/xuanming.
std::string log_dir();
// What can be made again (sounds, pictures): $XUANMING_DATA_DIR/cache, else
// $XDG_CACHE_HOME/xuanming, else ~/.cache/xuanming. Not created here.
std::string cache_dir();
// The cache the game ships with, made by the game itself when it was built (the first
// scenes' pictures at the default window size, their glyphs, the layouts found clean), so
// a first start finds what a second would: <prefix>/share/xuanming/cache beside an
// installed binary, else the build tree's. Only read, never written.
std::string shipped_cache();
// The shipped content, always an absolute path: $XUANMING_CONTENT_DIR (a relative one
// taken from the working folder), else <prefix>/share/xuanming/content beside an
// installed binary, else the folder the build was made from.
std::string content();

// A content file: an absolute path as it is, anything else under the content folder.
std::string content_file(const std::string& path);

// Joins two path pieces with one '/'.
std::string join(const std::string& a, const std::string& b);

}  // namespace engine::paths
