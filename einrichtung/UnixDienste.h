#pragma once

// The command path of macOS and Linux: symbolic links to the programs in `Orte.Verweise`.

#include "einrichtung/ISystemdienste.h"
#include "einrichtung/Orte.h"

namespace orvane::einrichtung {

class UnixDienste : public ISystemdienste {
public:
    explicit UnixDienste(Orte orte) : orte_(std::move(orte)) {}

    // Replaces whatever carries a program's file name in `Verweise` by a link to the program.
    void PfadErgaenzen(const std::vector<std::string>& programme) override;
    // Removes the "orvane-steuerhof-*" links of `Verweise` that point into `Programme`; files and
    // links elsewhere stay.
    void PfadEntfernen() override;

protected:
    const Orte& Ortsangaben() const { return orte_; }

private:
    Orte orte_;
};

}  // namespace orvane::einrichtung
