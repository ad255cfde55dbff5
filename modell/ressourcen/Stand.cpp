/*
 * Converts the release state and the Herzschlag record from and to JSON text. Both readers take
 * the same path: missing or blank text, broken JSON and a root that is no object lead to a
 * fallback instead of a JsonFehler. Stand falls back to its empty state, Herzschlag to nullopt, so
 * only the latter shows its caller that the text was unusable.
 */
#include "modell/ressourcen/Stand.h"

#include "modell/ressourcen/Herzschlag.h"

#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

const Stand& Stand::Leer() {
    static const Stand leer{.Gesperrt = ListeVon(std::vector<std::string>{})};
    return leer;
}

Stand Stand::AusJson(std::optional<std::string_view> text) {
    if (!text || plattform::Text::IstLeer(*text)) return Leer();
    try {
        auto wert = plattform::Json::Lies(*text);
        if (!wert.is_object()) return Leer();
        auto stand = ModellJson::LiesWert<Stand>(wert);
        // Keeps the list non-null, as in Leer(), when the object brought none.
        if (!stand.Gesperrt) stand.Gesperrt = Leer().Gesperrt;
        return stand;
    } catch (const plattform::JsonFehler&) {
        return Leer();
    }
}

std::string Stand::ZuJson(const Stand& stand) { return ModellJson::SchreibeEingerueckt(stand); }

std::optional<Herzschlag> Herzschlag::AusJson(std::optional<std::string_view> text) {
    if (!text || plattform::Text::IstLeer(*text)) return std::nullopt;
    try {
        auto wert = plattform::Json::Lies(*text);
        if (!wert.is_object()) return std::nullopt;
        return ModellJson::LiesWert<Herzschlag>(wert);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

std::string Herzschlag::ZuJson(const Herzschlag& herzschlag) { return ModellJson::SchreibeEingerueckt(herzschlag); }

}  // namespace orvane::modell
