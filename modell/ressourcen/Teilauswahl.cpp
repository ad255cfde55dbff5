/*
 * Reads the release parts to leave out and tests paths against them. Lies takes the text as a
 * whole or not at all: the first bad entry gives nullopt and a message in fehler. A missing or
 * null "ohne" is no error and gives an empty selection.
 */
#include "modell/ressourcen/Teilauswahl.h"

#include "modell/ressourcen/Fassungsmanifest.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

const Teilauswahl& Teilauswahl::Leer() {
    static const Teilauswahl leer{.Ohne = ListeVon(std::vector<std::string>{})};
    return leer;
}

std::optional<Teilauswahl> Teilauswahl::Lies(std::optional<std::string_view> text, std::string& fehler) {
    // Cleared first, so that a message from an earlier call does not outlive a success.
    fehler.clear();
    plattform::JsonWert wurzel;
    try {
        wurzel = plattform::Json::Lies(text.value_or(std::string_view{}));
    } catch (const plattform::JsonFehler& f) {
        fehler = std::string("Teilauswahl ist kein gültiges JSON: ") + f.what();
        return std::nullopt;
    }
    if (!wurzel.is_object()) {
        fehler = "Teilauswahl ist kein Objekt.";
        return std::nullopt;
    }
    std::vector<std::string> ohne;
    auto it = wurzel.find("ohne");
    if (it != wurzel.end() && !it->is_null()) {
        if (!it->is_array()) {
            fehler = "„ohne“ ist keine Liste.";
            return std::nullopt;
        }
        // Counted before repeats are dropped: 513 equal entries are refused too.
        if (it->size() > HoechsteEintraege) {
            fehler = "Teilauswahl hat mehr als 512 Einträge.";
            return std::nullopt;
        }
        for (const auto& element : *it) {
            // The type test must come first, because get_ref throws on an element that is no
            // string.
            if (!element.is_string() || !Fassungsmanifest::PfadSicher(element.get_ref<const std::string&>())) {
                std::string x = element.is_string()   ? element.get<std::string>()
                                : element.is_null() ? std::string()
                                                    : plattform::Json::Schreibe(element);
                fehler = "Unsicherer Eintrag „" + x + "“ in der Teilauswahl.";
                return std::nullopt;
            }
            const auto& eintrag = element.get_ref<const std::string&>();
            bool doppelt = false;
            // Of entries that differ only in letter case, the first spelling stays.
            for (const auto& schon : ohne) doppelt = doppelt || Text::GleichOhneFall(schon, eintrag);
            if (!doppelt) ohne.push_back(eintrag);
        }
    }
    return Teilauswahl{.Ohne = ListeVon(std::move(ohne))};
}

bool Teilauswahl::Ausgeschlossen(std::string_view pfad) const {
    if (!Ohne) return false;
    for (const auto& eintrag : *Ohne) {
        if (Text::GleichOhneFall(eintrag, pfad)) return true;
        // The slash must follow the entry directly, so only whole folder names match: for "bin",
        // "bin/x" has '/' at index 3, "binary" has 'a'. The size test comes first to keep that
        // index in range.
        if (pfad.size() > eintrag.size() && pfad[eintrag.size()] == '/' && Text::BeginntOhneFall(pfad, eintrag))
            return true;
    }
    return false;
}

}  // namespace orvane::modell
