// Member names of the accessibility enumerations, for the printed form of the snapshot records
// and for the class names platform bridges report.

#include <string>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/BarriereEigenschaft.h"
#include "ui/barriere/BarriereEreignisArt.h"

namespace orvane::ui {

namespace {
template <class E, std::size_t N>
std::string NameAus(E wert, const char* const (&namen)[N]) {
    const auto i = static_cast<std::size_t>(wert);
    return i < N ? namen[i] : std::to_string(i);
}
}  // namespace

std::string WertName(AutomationRolle rolle) {
    static const char* const namen[] = {
        "Keine", "Fenster", "Gruppe", "Text", "Schaltflaeche", "Kontrollkaestchen", "Optionsfeld", "Eingabefeld",
        "Liste", "Listeneintrag", "Baum", "Baumeintrag", "Registerkarte", "Menue", "Menueeintrag", "Bildlaufleiste",
        "Schieberegler", "Fortschritt", "Bild", "QuickInfo", "Kombinationsfeld", "Umschaltflaeche", "Schalter",
        "Drehfeld", "Registerliste", "Menueleiste", "Trennlinie", "Bildlaufbereich", "Kennwortfeld", "Tabelle",
        "Tabellenzeile", "Tabellenzelle", "Spaltenkopf", "Verweis", "Teiler", "Dialog", "Kalender", "Datumsfeld",
        "Teilknopf", "Suchfeld", "Optionsgruppe", "Werkzeugleiste", "Statusleiste", "Benachrichtigung"};
    return NameAus(rolle, namen);
}

std::string WertName(AutomationLiveSetting wert) {
    static const char* const namen[] = {"Off", "Polite", "Assertive"};
    return NameAus(wert, namen);
}

std::string WertName(BarriereEreignisArt art) {
    static const char* const namen[] = {"Neuaufbau",    "KinderGeaendert", "Entfernt", "EigenschaftGeaendert",
                                        "FokusGeaendert", "LiveGeaendert",  "Meldung"};
    return NameAus(art, namen);
}

// Flags print as their set members joined by ", ", bits without a name as the remaining number.
std::string WertName(BarriereEigenschaft bits) {
    static const char* const namen[] = {"Rolle",   "Name",      "Hilfetext", "Zustand",   "Wert",
                                        "Umschalten", "Klappen", "Bereich",   "Bildlauf",  "Text",
                                        "Rechteck", "Satz",      "Auswahl"};
    auto rest = static_cast<std::uint16_t>(bits);
    if (rest == 0) return "Keine";
    std::string aus;
    for (std::size_t i = 0; i < std::size(namen); ++i) {
        const auto bit = static_cast<std::uint16_t>(1u << i);
        if ((rest & bit) == 0) continue;
        if (!aus.empty()) aus += ", ";
        aus += namen[i];
        rest = static_cast<std::uint16_t>(rest & ~bit);
    }
    if (rest != 0) aus += (aus.empty() ? "" : ", ") + std::to_string(rest);
    return aus;
}

}  // namespace orvane::ui
