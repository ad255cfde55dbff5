#pragma once

// Why a build order still waits, whether a running one is stuck, and which other computer could
// build the same rule: short German lines for the build tools.

#include <string>
#include <utility>
#include <vector>

#include "modell/bau/Bauauftrag.h"
#include "modell/bau/RechnerAngebot.h"

namespace orvane::modell {

class Bauwarteschlange {
public:
    // Time since the order's last activity (last log line, else start, else creation); never negative.
    static plattform::Dauer Stille(const Bauauftrag& a, plattform::DatumZeit jetzt);
    // "5 Min." under an hour, "1 Std. 5 Min." from one hour on.
    static std::string Dauer(plattform::Dauer d);
    static bool SelberRechner(const Bauauftrag& x, const Bauauftrag& y);
    // False for the clean-up rule and AI orders, which do not hold the build slot.
    static bool BelegtPlatz(std::string_view vorschrift);
    static std::vector<std::string> Haenger(const Bauauftrag& a, const std::vector<RechnerAngebot>& angebote,
                                            plattform::DatumZeit jetzt);
    // Up to three (computer, rule) pairs: the same rule elsewhere first, then a sibling
    // "<…>-auf-<system>" rule.
    static std::vector<std::pair<std::string, std::string>> Ausweichen(const Bauauftrag& a,
                                                                       const std::vector<RechnerAngebot>& angebote);
    // `angebote` null: the offer check is left out.
    static std::vector<std::string> Gruende(const Bauauftrag& a, const std::vector<Bauauftrag>& alle,
                                            const std::vector<RechnerAngebot>* angebote, plattform::DatumZeit jetzt);
};

}  // namespace orvane::modell
