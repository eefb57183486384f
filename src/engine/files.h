#pragma once
// Whole-file helpers. Every write is atomic: the text goes to a temporary file beside the
// target, is flushed to disk, renamed over the target, and the folder is flushed, so a
// crash leaves either the old file or the new one, never a torn one.
#include <optional>
#include <string>

namespace engine::files {

bool exists(const std::string& path);
std::optional<std::string> read_text(const std::string& path);
// Creates the file's folder when missing. Returns false (and logs a warning naming the
// file) when the write fails; the old file is then untouched.
bool write_text(const std::string& path, const std::string& text);
// Deletes a file or an empty folder; true when nothing is left at the path (also when
// nothing was there).
bool remove(const std::string& path);
// Renames from → to (replacing to); false when it fails.
bool move(const std::string& from, const std::string& to);
// Moves a damaged file out of the way, to "<path>.broken-<YYYYmmdd-HHMMSS>" (local time;
// "-2", "-3" … appended rather than replacing an earlier one). Returns the new path, or
// nothing (with a warning) when the move fails.
std::optional<std::string> move_aside(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);
// True when a file can be created in the folder (creates it first).
bool writable_dir(const std::string& path);

namespace testing {
// Simulates a crash for the next write: the temporary file is written and flushed but the
// process "dies" before the rename (the write returns false and leaves the temp file).
void crash_before_rename_once();
}  // namespace testing

}  // namespace engine::files
