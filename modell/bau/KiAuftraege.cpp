/*
 * Recognises AI jobs by their rule name, converts their input between text and KiEingabe, and
 * builds the paths of their result files. Lies is the gate for stored input: what it returns has
 * passed the checks in it, while Schreibe serialises whatever it is handed. Nothing here keeps
 * state between calls.
 */
#include "modell/bau/KiAuftraege.h"

#include <algorithm>

#include "modell/ModellJson.h"
#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/Zweigreviews.h"
#include "modell/ressourcen/Plaetze.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

bool KiAuftraege::Ist(std::optional<std::string_view> vorschrift) {
    return vorschrift && vorschrift->size() > Praefix.size() && vorschrift->starts_with(Praefix);
}

// Cuts off the length of the prefix without checking that it is the prefix, so the result means
// something only after Ist returned true; "abcdef" would give "def". The min keeps substr from
// throwing on a shorter text, which yields an empty name.
std::string KiAuftraege::Name(std::string_view vorschrift) {
    return std::string(vorschrift.substr(std::min(vorschrift.size(), Praefix.size())));
}

std::optional<KiEingabe> KiAuftraege::Lies(std::optional<std::string_view> text) {
    if (!text || Text::IstLeer(*text)) return std::nullopt;
    std::optional<KiEingabe> gelesen;
    try {
        gelesen = ModellJson::Lies<std::optional<KiEingabe>>(*text);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
    // The JSON text "null" parses without an error but holds no input.
    if (!gelesen) return std::nullopt;
    auto eingabe = std::move(*gelesen);

    if (std::find(Arten.begin(), Arten.end(), eingabe.Art) == Arten.end()) return std::nullopt;
    if (Text::IstLeer(eingabe.Auftrag) || Text::Laenge(eingabe.Auftrag) > HoechstensAuftrag) return std::nullopt;
    // This and the next three lines compare presence with kind, so a missing part and a surplus
    // one are both refused: "review" without Review fails, and so does "frage" with Review.
    if (eingabe.Review.has_value() != (eingabe.Art == "review")) return std::nullopt;
    if (eingabe.Zerlegen.has_value() != (eingabe.Art == "zerlegen")) return std::nullopt;
    if (eingabe.Security.has_value() != (eingabe.Art == "security")) return std::nullopt;
    if (eingabe.Zweig.has_value() != (eingabe.Art == "zweigreview")) return std::nullopt;
    if (eingabe.Zweig) {
        if (!Zweigreviews::GueltigerZweig(eingabe.Zweig->Zweig)) return std::nullopt;
        if (eingabe.Zweig->Commit && !Zweigreviews::GueltigerCommit(*eingabe.Zweig->Commit)) return std::nullopt;
    }
    if (eingabe.Aufwand && !Plaetze::GueltigerAufwand(*eingabe.Aufwand)) return std::nullopt;
    if (eingabe.Sitzung && Text::Laenge(*eingabe.Sitzung) > HoechstensSitzung) eingabe.Sitzung.reset();
    if (eingabe.Modell && !GueltigesModell(*eingabe.Modell)) return std::nullopt;
    return eingabe;
}

std::string KiAuftraege::Schreibe(const KiEingabe& eingabe) { return ModellJson::Schreibe(eingabe); }

// The size counts bytes, which here equals characters because the loop admits ASCII only.
bool KiAuftraege::GueltigesModell(std::optional<std::string_view> modell) {
    if (!modell || modell->empty() || modell->size() > 100 || modell->front() == '-') return false;
    constexpr std::string_view zeichen = "-./:_";
    return std::all_of(modell->begin(), modell->end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               zeichen.find(c) != std::string_view::npos;
    });
}

std::string KiAuftraege::Antwort(std::int64_t nr) { return Faehigkeiten::Antwort(nr); }

std::string KiAuftraege::Patch(std::int64_t nr) {
    return "artefakte/steuerhof/" + std::to_string(nr) + "/aenderungen.patch";
}

}  // namespace orvane::modell
