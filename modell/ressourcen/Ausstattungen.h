#pragma once

#include <cstddef>

#include "modell/ressourcen/Ausstattung.h"

namespace orvane::modell {

// Bounds a hardware inventory before it leaves the computer.
class Ausstattungen {
public:
    static constexpr std::size_t HoechstensKarten = 8;
    static constexpr std::size_t HoechstensZeichen = 200;

    // A copy with the processor and adapter names trimmed and cut to 200 characters, and at most
    // the first 8 adapters. A missing adapter list stays missing.
    static Ausstattung Gekuerzt(const Ausstattung& ausstattung);
};

}  // namespace orvane::modell
