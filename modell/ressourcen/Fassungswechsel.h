#pragma once

// The transitions of the release state. Pure functions: each takes a state and returns the new
// one; the supervision writes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/ressourcen/Stand.h"
#include "modell/ressourcen/Zielentscheid.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

class Fassungswechsel {
public:
    static Zielentscheid Zielwahl(const Stand& s, const std::optional<std::string>& ziel, bool beschaeftigt,
                                  std::optional<plattform::DatumZeit> fehlschlag, const plattform::DatumZeit& jetzt,
                                  plattform::Dauer wartezeit);
    // A target newer than every blocked release lifts the release blocks ("waechter:" stay).
    static Stand Entsperrt(const Stand& s, std::string_view ziel);
    static Stand Umgeschaltet(const Stand& s, std::string_view neu, const plattform::DatumZeit& jetzt);
    static Stand Abgestuerzt(const Stand& s);
    static Stand Gesund(const Stand& s);
    static Stand Zurueckgefallen(const Stand& s);
    static Stand MitSperre(const Stand& s, std::string_view eintrag);
    // Installed releases to delete so that at most `behalten` stay; active, previous and
    // probation release are never among them.
    static std::vector<std::string> ZuLoeschen(const std::vector<std::string>& installiert, const Stand& s,
                                               int behalten);
};

}  // namespace orvane::modell
