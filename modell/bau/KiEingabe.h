#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/ZerlegAuftrag.h"
#include "modell/bau/ReviewAuftrag.h"
#include "modell/bau/SecurityAuftrag.h"
#include "modell/bau/ZweigreviewAuftrag.h"

namespace orvane::modell {

// The input of one AI job, stored with its build order as model JSON.
struct KiEingabe {
    // "frage", "arbeit", "review", "zerlegen", "security" or "zweigreview".
    std::string Art{};
    // Null lets the computer use its default model.
    std::optional<std::string> Modell{};
    // The question or the work to do; at most 18,000 characters.
    std::string Auftrag{};
    std::optional<std::string> Aufwand{};
    // Present exactly for "review".
    std::optional<ReviewAuftrag> Review{};
    // Numbers of the operator's order images that belong to the job.
    Liste<std::int64_t> Bilder{};
    // The ordering chat's session; kept only up to 100 characters.
    std::optional<std::string> Sitzung{};
    std::optional<ZerlegAuftrag> Zerlegen{};
    std::optional<SecurityAuftrag> Security{};
    std::optional<ZweigreviewAuftrag> Zweig{};

    ORVANE_DATENSATZ(KiEingabe, Art, Modell, Auftrag, Aufwand, Review, Bilder, Sitzung, Zerlegen, Security, Zweig)
};

}  // namespace orvane::modell
