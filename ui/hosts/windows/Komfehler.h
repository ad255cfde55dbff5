#pragma once

// A COM call that answered with a failing result code.

#include <cstdint>
#include <cstdio>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui {

class Komfehler : public plattform::Fehler {
public:
    explicit Komfehler(std::int32_t code) : Fehler(text(code)), code_(code) {}
    std::int32_t Code() const { return code_; }

private:
    static std::string text(std::int32_t code) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
        return std::string("Ein COM-Aufruf ist gescheitert (") + hex + ").";
    }
    std::int32_t code_;
};

}  // namespace orvane::ui
