#pragma once

// The byte stream of one embedded resource, read front to back once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvane::ui {

class Ressourcenstrom {
public:
    virtual ~Ressourcenstrom() = default;
    // None when the stream does not know its length in advance.
    virtual std::optional<std::int64_t> Laenge() const = 0;
    // Fills the front of `ziel`; 0 at the end.
    virtual std::size_t Lies(std::span<std::uint8_t> ziel) = 0;
};

}  // namespace orvane::ui
