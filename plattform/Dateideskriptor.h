#pragma once

// An open file descriptor that is closed in every case, for code that works on descriptors
// directly (streamed downloads and copies, files opened without following links).

#include <unistd.h>

namespace orvane::plattform {

class Dateideskriptor {
public:
    Dateideskriptor() = default;
    explicit Dateideskriptor(int fd) noexcept : fd_(fd) {}
    ~Dateideskriptor() { Schliesse(); }
    Dateideskriptor(const Dateideskriptor&) = delete;
    Dateideskriptor& operator=(const Dateideskriptor&) = delete;

    // Negative when the open failed.
    int Fd() const noexcept { return fd_; }
    // Takes over fd; a descriptor held before is closed.
    void Setze(int fd) noexcept {
        Schliesse();
        fd_ = fd;
    }
    // Hands the descriptor over to the caller; nothing is held afterwards.
    int Gib() noexcept {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now; false when close reports a failure (a write the kernel could not finish shows
    // here). Nothing open counts as success.
    bool Schliesse() noexcept {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

}  // namespace orvane::plattform
