#pragma once

// The service contract through which the sleep watch reports the computer's sleep and wake: it
// holds the client only through this, so that it can be tested with its own implementation.

#include <stop_token>

#include "modell/ressourcen/Schlafmeldung.h"

namespace orvane::kunde {

class IDienst {
public:
    virtual ~IDienst() = default;

    // True exactly when the service accepted the report; never raises for the service's sake.
    virtual bool SchlafAsync(const modell::Schlafmeldung& meldung, std::stop_token stop = {}) = 0;

protected:
    IDienst() = default;
    IDienst(const IDienst&) = default;
    IDienst& operator=(const IDienst&) = default;
};

}  // namespace orvane::kunde
