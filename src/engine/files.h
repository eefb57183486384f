#pragma once
// Whole-file helpers. Every write is atomic: the text goes to a temporary file beside the
// target, is flushed to disk and renamed over the target, so a crash leaves either the old
// file or the new one, never a torn one. Reads never block: only regular files are read.
#include <cstdint>
#include <optional>
#include <string>

namespace engine::files {

// What reading a whole file found.
struct ReadResult {
    enum class Status {
        ok,           // text holds the whole file
        missing,      // nothing at the path
        not_regular,  // a folder, a FIFO, a device...: never opened for reading
        failed,       // there but unreadable (permission, I/O error); error says why
    };
    Status status = Status::missing;
    std::string text;
    std::string error;

    bool ok() const { return status == Status::ok; }
};
ReadResult read_file(const std::string& path);

bool exists(const std::string& path);
// The text of a regular file, or nothing (missing, not a file, unreadable).
std::optional<std::string> read_text(const std::string& path);

// Creates the file's folder when missing. Returns false (and logs a warning naming the
// file) when the write fails; the old file is then untouched. The folder is flushed after
// the rename so the new file also survives a power cut.
bool write_text(const std::string& path, const std::string& text);

// Which file is at a path: it changes whenever the file is replaced or rewritten, so a
// caller that remembers the stamp of a file it wrote or checked knows it is still that
// file without reading it again.
struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> stamp(const std::string& path);

// Makes `to` a second name of the file at `from` (replacing `to` atomically), without
// copying; where the file system has no hard links the bytes are copied atomically
// instead. False (with a warning) when neither works.
bool keep_as(const std::string& from, const std::string& to);

// Deletes a file or an empty folder; true when nothing is left at the path (also when
// nothing was there).
bool remove(const std::string& path);
// Renames from → to (replacing to); false when it fails.
bool move(const std::string& from, const std::string& to);
// The name a damaged file is kept under: "<path>.broken-<YYYYmmdd-HHMMSS>" (local time;
// "-2", "-3" … appended rather than replacing an earlier one).
std::string aside_name(const std::string& path);
// Moves a damaged file out of the way, to aside_name(path). Returns the new path, or
// nothing (with a warning) when the move fails.
std::optional<std::string> move_aside(const std::string& path);
// Keeps the file as it is under aside_name(path) as well (keep_as), leaving it in place.
std::optional<std::string> keep_aside(const std::string& path);
// Deletes the temporary files ("<name>.tmp-<pid>") that writes cut off by a crash left in
// the folder; those of a process still running are left alone. Returns how many went.
int remove_stale_temporaries(const std::string& folder);
// Creates the folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);
// True when a file can be created in the folder (creates it first).
bool writable_dir(const std::string& path);

namespace testing {
// Simulates a crash for the next write: the temporary file is written and flushed but the
// process "dies" before the rename (the write returns false and leaves the temp file).
void crash_before_rename_once();
// The next read of a file that is there fails with this errno (as a disk error would).
void fail_next_read(int error);
}  // namespace testing

}  // namespace engine::files
