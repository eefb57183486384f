#pragma once
// Work that overlaps with its use: the start reads its definition files on threads of their
// own while it takes the files already read into the load, in order.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

// What threads free stays with their malloc arenas, which no other thread draws on: the
// start's loading threads leave megabytes of parsed files there. Gives the free pages of
// every arena back to the system (where the C library can).
inline void give_back_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Makes make(0), make(1), … on `workers` threads of their own, each taking the next piece
// not yet begun; take(i) waits for piece i and hands it over. Each piece is taken once;
// make must not throw.
template <class Piece>
class MadeAhead {
  public:
    MadeAhead(std::size_t count, std::function<Piece(std::size_t)> make, std::size_t workers)
        : pieces_(count), made_(count, false), make_(std::move(make)) {
        for (std::size_t w = 0; w < std::min(workers, count); ++w)
            workers_.emplace_back([this] { make_pieces(); });
    }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    Piece take(std::size_t i) {
        std::unique_lock lock(mutex_);
        made_one_.wait(lock, [&] { return made_[i]; });
        return std::move(pieces_[i]);
    }

  private:
    void make_pieces() {
        for (;;) {
            std::size_t i = 0;
            {
                std::lock_guard lock(mutex_);
                if (next_ == pieces_.size()) return;
                i = next_++;
            }
            Piece piece = make_(i);
            std::lock_guard lock(mutex_);
            pieces_[i] = std::move(piece);
            made_[i] = true;
            made_one_.notify_all();
        }
    }

    std::vector<Piece> pieces_;
    std::vector<bool> made_;
    std::function<Piece(std::size_t)> make_;
    std::mutex mutex_;
    std::condition_variable made_one_;
    std::size_t next_ = 0;
    std::vector<std::jthread> workers_;  // last: joined before anything they use goes
};

}  // namespace engine
