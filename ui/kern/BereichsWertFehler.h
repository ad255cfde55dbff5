#pragma once

// An argument out of range that also carries the offending value in its printed form.

#include <string>
#include <utility>

#include "plattform/Fehler.h"

namespace orvane::ui {

class BereichsWertFehler : public plattform::BereichsFehler {
public:
    BereichsWertFehler(const std::string& meldung, std::string parameter, std::string wert)
        : plattform::BereichsFehler(meldung, std::move(parameter)), wert_(std::move(wert)) {}
    const std::string& Wert() const noexcept { return wert_; }

private:
    std::string wert_;
};

}  // namespace orvane::ui
