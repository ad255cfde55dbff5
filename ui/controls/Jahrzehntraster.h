#pragma once

// The twelve years around a decade: the year before it, its ten years and the year after it.

#include <optional>

namespace orvane::ui {

class Jahrzehntraster {
public:
    // `ersterJahr` is the decade's first year, a multiple of 10 (year - year % 10).
    explicit Jahrzehntraster(int ersterJahr) : ersterJahr_(ersterJahr) {}

    int ErsterJahr() const { return ersterJahr_; }
    // The year ersterJahr + zelle - 1; nothing outside cells 0 to 11 or years 1 to 9999.
    std::optional<int> Jahr(int zelle) const;

private:
    int ersterJahr_;
};

}  // namespace orvane::ui
