#pragma once

// A failed system call, with the system error code it left.

#include <cstdint>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui {

class Win32Exception : public plattform::Fehler {
public:
    explicit Win32Exception(std::uint32_t code)
        : Fehler("Ein Systemaufruf ist gescheitert (Fehler " + std::to_string(code) + ")."), code_(code) {}
    std::uint32_t Code() const { return code_; }

private:
    std::uint32_t code_;
};

}  // namespace orvane::ui
