#pragma once

// The choice of computer, AI agent, model and effort for an AI order: refusals first (blocked by
// the operator, offer not usable, no work orders, too light an agent, no quota), then the
// operator's priority list, then the fixed profile order with equal agents taking turns.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/mcp/KiProfil.h"
#include "modell/mcp/KiZuweisung.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/KiFreigabe.h"
#include "modell/ressourcen/KiVorrangEintrag.h"

namespace orvane::modell {

class KiZuteilung {
public:
    static const std::vector<KiProfil>& Profile();
    // Agent and model prefix pairs of equal top models: such an agent ranks 0 for heavy orders.
    static const std::vector<std::pair<std::string, std::string>>& Gleichwertig();
    // The rotation counter of the process; the caller adds 1 before every choice and passes the
    // new value, so that equal agents take turns.
    static std::atomic<std::int32_t> Wechsel;

    static KiProfil Profil(std::string_view ki);
    static bool Schwer(std::optional<std::string_view> aufwand);
    static std::optional<std::string> Modell(const KiAngebot& ki, bool schwer);
    static std::int32_t Rang(const KiAngebot& ki, const KiProfil& profil, bool schwer);

    using Angebot = std::pair<std::string, KiAngebot>;
    using Ergebnis = std::pair<std::optional<KiZuweisung>, std::vector<std::string>>;
    // `kontingent` gives an agent's quota refusal or null; `frei` its used share of the quota
    // (smaller: more left) or null. A missing priority list means the default one.
    static Ergebnis Waehle(const std::vector<Angebot>& angebot, const std::vector<KiFreigabe>& freigaben,
                           const std::function<std::optional<std::string>(const std::string&)>& kontingent,
                           std::string_view art, std::optional<std::string_view> aufwand, std::string_view rechner,
                           const std::optional<std::vector<KiVorrangEintrag>>& vorrang,
                           std::optional<std::string_view> thema,
                           const std::function<std::optional<double>(const std::string&)>& frei,
                           std::optional<std::int32_t> wechsel);
};

}  // namespace orvane::modell
