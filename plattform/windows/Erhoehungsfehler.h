#pragma once

// A start with raised rights that the system refused, with the system's error code. 1223
// (ERROR_CANCELLED) means the user declined the elevation prompt.

#include <string>

#include "plattform/Fehler.h"

namespace orvane::plattform::windows {

class Erhoehungsfehler : public EinAusgabeFehler {
public:
    static constexpr int VomBenutzerAbgelehnt = 1223;
    Erhoehungsfehler(const std::string& meldung, int code) : EinAusgabeFehler(meldung), code_(code) {}
    int Code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace orvane::plattform::windows
