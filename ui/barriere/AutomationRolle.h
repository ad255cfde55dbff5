/*
 * Lists the roles that element data, peers and snapshot nodes share.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// Values count up implicitly from Keine = 0, the default in AutomationDaten and BarriereKnoten, so
// inserting a role in the middle renumbers all that follow it.
enum class AutomationRolle : std::uint8_t {
    Keine, Fenster, Gruppe, Text, Schaltflaeche, Kontrollkaestchen, Optionsfeld, Eingabefeld, Liste, Listeneintrag,
    Baum, Baumeintrag, Registerkarte, Menue, Menueeintrag, Bildlaufleiste, Schieberegler, Fortschritt, Bild, QuickInfo,
    Kombinationsfeld, Umschaltflaeche, Schalter, Drehfeld, Registerliste, Menueleiste, Trennlinie, Bildlaufbereich,
    Kennwortfeld, Tabelle, Tabellenzeile, Tabellenzelle, Spaltenkopf, Verweis, Teiler, Dialog, Kalender, Datumsfeld,
    Teilknopf, Suchfeld, Optionsgruppe, Werkzeugleiste, Statusleiste, Benachrichtigung
};

std::string WertName(AutomationRolle rolle);

}  // namespace orvane::ui
