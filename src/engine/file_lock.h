#pragma once
// An exclusive advisory lock on a file, held for as long as the object lives. The system
// lets it go when the process ends in any way, so a crash never leaves a folder locked.
#include <optional>
#include <string>

namespace engine {

class FileLock {
  public:
    // The lock, or nothing when another process holds it (or the file cannot be made).
    static std::optional<FileLock> try_acquire(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
