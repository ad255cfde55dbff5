#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/ressourcen/KontingentStand.h"

#include "plattform/Zeit.h"

namespace orvane::modell {

// The two rules the helper applies to an agent's failure message: whether it says that a usage
// limit was hit, and after how long the limit resets.
class Kontingente {
public:
    // True when the lower-cased message names a limit in words ("rate limit", "quota", ...) or
    // when the message holds the number 429 standing alone (not part of "1.429" or "4290").
    static bool IstGrenze(std::optional<std::string_view> meldung);
    // The span of the first "resets in 2h 5m 3s" in the message; nothing when there is none, when
    // it names no figure, or when the span is not above zero and at most 8 days.
    static std::optional<plattform::Dauer> FreiIn(std::optional<std::string_view> meldung);

    // Quota texts of the MCP server (KontingenteTexte.cpp).
    //
    // The instant in Zurich local time: +02:00 from 01:00 UTC on the last Sunday of March to
    // 01:00 UTC on the last Sunday of October, +01:00 otherwise.
    static plattform::DatumZeit Zuerich(plattform::DatumZeit utc);
    // A day's limit as a share of the week: 0.14 and what yesterday left of its 0.14.
    static double Tagesgrenze(const KontingentStand& s);
    // Whole percent, halves to the even neighbour: "14 %".
    static std::string Prozent(double x);
    // Why the agent may not take work that adds the share `zusatz`, starting with its name; null
    // when it may.
    static std::optional<std::string> Grund(const KontingentStand& s, double zusatz);
    static std::string Text(const KontingentStand& s);
};

}  // namespace orvane::modell
