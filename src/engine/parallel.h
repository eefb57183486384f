#pragma once
// Work that overlaps with its use: the start parses its content files on a thread of their
// own while it reads the records of the files already parsed.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Makes make(0), make(1), … in that order on a thread of its own; take(i) waits for piece i
// and hands it over. Pieces are taken in any order, each once.
template <class Piece>
class MadeAhead {
  public:
    MadeAhead(std::size_t count, std::function<Piece(std::size_t)> make)
        : pieces_(count), make_(std::move(make)), worker_([this] { make_all(); }) {}
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    Piece take(std::size_t i) {
        std::unique_lock lock(mutex_);
        made_one_.wait(lock, [&] { return made_ > i; });
        return std::move(pieces_[i]);
    }

  private:
    void make_all() {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            Piece piece = make_(i);
            std::lock_guard lock(mutex_);
            pieces_[i] = std::move(piece);
            ++made_;
            made_one_.notify_one();
        }
    }

    std::vector<Piece> pieces_;
    std::function<Piece(std::size_t)> make_;
    std::mutex mutex_;
    std::condition_variable made_one_;
    std::size_t made_ = 0;
    std::jthread worker_;  // last: it starts once everything it uses is made
};

}  // namespace engine
