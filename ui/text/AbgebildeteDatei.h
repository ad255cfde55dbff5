#pragma once

// A whole font file presented as read-only memory through a mapping, so that the font parser
// reads it in place. Whoever maps a file owns this object and disposes it once no face reads
// from it any more.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "plattform/Speicherabbild.h"

namespace orvane::ui {

class AbgebildeteDatei {
public:
    // `handle` is an open, readable descriptor, left open for its owner.
    static std::shared_ptr<AbgebildeteDatei> Oeffne(int handle, std::int64_t laenge);

    std::span<const std::uint8_t> GetSpan() const;
    // The address of byte `elementIndex`; the memory never moves.
    const std::uint8_t* Pin(std::int64_t elementIndex) const;
    std::int32_t Laenge() const noexcept { return laenge_; }
    // The first call unmaps; later calls do nothing.
    void Dispose() noexcept;
    ~AbgebildeteDatei() { Dispose(); }

    AbgebildeteDatei(const AbgebildeteDatei&) = delete;
    AbgebildeteDatei& operator=(const AbgebildeteDatei&) = delete;

private:
    AbgebildeteDatei() = default;
    void PruefeLebend() const;

    plattform::Speicherabbild abbild_;
    const std::uint8_t* basis_ = nullptr;
    std::int32_t laenge_ = 0;
    std::atomic<std::int32_t> entsorgt_{0};
};

}  // namespace orvane::ui
