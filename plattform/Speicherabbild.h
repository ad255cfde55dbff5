#pragma once

// A read-only memory mapping of the first bytes of an open file (POSIX mmap). The descriptor
// stays with its owner; the mapping outlives it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane::plattform {

class Speicherabbild {
public:
    Speicherabbild() = default;
    // Maps bytes 0..laenge of `fd` for reading; fails with EinAusgabeFehler or ZugriffVerweigert.
    static Speicherabbild Bilde(int fd, std::size_t laenge);
    ~Speicherabbild() { Gib(); }
    Speicherabbild(Speicherabbild&& o) noexcept : adresse_(o.adresse_), laenge_(o.laenge_) {
        o.adresse_ = nullptr;
        o.laenge_ = 0;
    }
    Speicherabbild& operator=(Speicherabbild&& o) noexcept;
    Speicherabbild(const Speicherabbild&) = delete;
    Speicherabbild& operator=(const Speicherabbild&) = delete;

    std::span<const std::uint8_t> Bytes() const noexcept {
        return {static_cast<const std::uint8_t*>(adresse_), laenge_};
    }
    // Unmaps now; nothing mapped is a no-op.
    void Gib() noexcept;

private:
    void* adresse_ = nullptr;
    std::size_t laenge_ = 0;
};

}  // namespace orvane::plattform
