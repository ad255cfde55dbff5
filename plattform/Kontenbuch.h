#pragma once

// The system's account database (passwd and group through the C library, so through whatever
// sources the computer's name service switch names).

#include "plattform/IKontenbuch.h"

namespace orvane::plattform {

class Kontenbuch : public IKontenbuch {
public:
    std::optional<Konto> KontoMitNummer(uid_t uid) const override;
    std::optional<Konto> KontoMitNamen(const std::string& name) const override;
    std::optional<Gruppe> GruppeMitNummer(gid_t gid) const override;
    std::vector<Konto> Alle() const override;
};

}  // namespace orvane::plattform
