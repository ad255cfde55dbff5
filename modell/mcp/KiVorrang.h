#pragma once

// The operator's AI priority list: agent and model pairs, each optionally for heavy or light
// orders or for a theme. The first entry that fits an order and that an approved computer offers
// decides; only when none fits does the fixed profile order of KiZuteilung decide.
//
// As text, one entry per line or ";"-separated piece: "ki modell [aufwand] [für]"; the words
// "leer" and "vorgabe" stand for the empty and the default list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/KiVorrangEintrag.h"

namespace orvane::modell {

class KiVorrang {
public:
    static constexpr std::size_t Hoechstens = 30;

    static const std::vector<KiVorrangEintrag>& Vorgabe();
    // "schwer", "leicht", then the theme names.
    static const std::vector<std::string>& FuerWerte();

    // The list, or the German reason why the text is not one; exactly one is set.
    using Gelesen = std::pair<std::optional<std::vector<KiVorrangEintrag>>, std::optional<std::string>>;
    static Gelesen LiesText(std::string_view text);
    static KiVorrangEintrag Ordne(const KiVorrangEintrag& e);
    static std::optional<std::string> Pruefe(const std::vector<std::optional<KiVorrangEintrag>>& liste);
    static std::optional<std::string> Pruefe(const std::vector<KiVorrangEintrag>& liste);
    static std::string Zeile(const KiVorrangEintrag& e);
    static std::string Text(const std::vector<KiVorrangEintrag>& liste);

    struct Platz {
        KiVorrangEintrag Eintrag;
        // Counted from 1.
        std::int32_t Nummer;
    };
    // The theme entries first, then the general ones that fit a heavy or light order.
    static std::vector<Platz> Passende(const std::vector<KiVorrangEintrag>& liste, bool schwer,
                                       std::optional<std::string_view> thema);

    // The model of the offer that the entry names: the exact identifier, else the best of its
    // family ("<modell>-…"); null when the offer has none.
    static std::optional<std::string> Modell(const KiAngebot& ki, const KiVorrangEintrag& e,
                                             std::optional<std::string_view> aufwand);
    // "low", "medium" or "high".
    static std::string Stufe(std::optional<std::string_view> aufwand);
    // Every "-karbon" (any letter case) written "-carbon".
    static std::optional<std::string> Modellname(std::optional<std::string_view> name);
    static std::vector<std::string> Kennungen(const KiAngebot& ki);
    // One offer per agent name from the offers of several computers, in profile order.
    static std::vector<KiAngebot> Vereine(const std::vector<KiAngebot>& kis);
};

}  // namespace orvane::modell
