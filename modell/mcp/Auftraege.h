#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/arbeit/AufgabenStand.h"
#include "modell/arbeit/Auftragsbeitrag.h"
#include "modell/arbeit/Auftragsbild.h"
#include "modell/arbeit/Dringlichkeitsstufe.h"
#include "modell/arbeit/FragenStand.h"

namespace orvane::modell {

// Operator orders ("A.12") as text.
class Auftraege {
public:
    // "A." and ASCII digits, at most 20 characters.
    static bool Ist(std::optional<std::string_view> text);
    // The order, its additions and AI reports, then its images.
    static std::string Text(const std::vector<Auftragsbeitrag>& beitraege, const std::vector<Auftragsbild>& bilder,
                            const std::map<std::int64_t, std::string>* pfade = nullptr);
};

// Urgency words as agents type them.
class Dringlichkeiten {
public:
    static std::optional<Dringlichkeitsstufe> Aus(std::optional<std::string_view> wort);
    static std::string Name(Dringlichkeitsstufe stufe);
};

class Fragen {
public:
    // The "|"-separated answer suggestions, trimmed, without empty pieces and repeats.
    static std::vector<std::string> VorschlaegeAus(std::optional<std::string_view> text);
    static std::string Wort(FragenStand stand);
};

class RoadmapSchreiber {
public:
    static std::string Wort(AufgabenStand stand);
};

}  // namespace orvane::modell
