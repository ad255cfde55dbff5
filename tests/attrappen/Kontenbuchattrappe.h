#pragma once

// A stand-in of the account database for the group rule of plattform::Zugriffsrechte: look-ups
// answer from the lists given, the walk over all accounts lists only `Gelistet`, as a directory
// service with enumeration off lists none of its accounts. Put in for as long as it lives; the
// system's database is back afterwards.

#include "plattform/IKontenbuch.h"

#include <map>

namespace orvane::attrappen {

class Kontenbuchattrappe : public plattform::IKontenbuch {
public:
    Kontenbuchattrappe();
    ~Kontenbuchattrappe() override;
    Kontenbuchattrappe(const Kontenbuchattrappe&) = delete;
    Kontenbuchattrappe& operator=(const Kontenbuchattrappe&) = delete;

    // Every account the look-ups know; the walk lists those of `Gelistet` among them.
    std::vector<Konto> Konten;
    std::vector<std::string> Gelistet;
    std::map<gid_t, Gruppe> Gruppen;
    // How often the walk was made.
    mutable int Gaenge = 0;

    // Puts the stand-in in again, so that the next check walks anew after a change of the lists.
    void Neu();

    std::optional<Konto> KontoMitNummer(uid_t uid) const override;
    std::optional<Konto> KontoMitNamen(const std::string& name) const override;
    std::optional<Gruppe> GruppeMitNummer(gid_t gid) const override;
    std::vector<Konto> Alle() const override;
};

}  // namespace orvane::attrappen
