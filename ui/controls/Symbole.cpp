#include "ui/controls/Symbole.h"

#include <array>

namespace orvane::ui {

namespace {

// Name, position in the catalogue (0: not listed), path text; in creation order.
struct Eintrag {
    const char* Name;
    int Platz;
    const char* Pfad;
};

constexpr std::array<Eintrag, 51> Eintraege{{
    {"Haken", 1, "M2.3 8.6L3.4 7.5L6.2 10.3L12.6 3.9L13.7 5L6.2 12.5Z"},
    {"Schliessen", 2, "M3.5 2.4L8 6.9L12.5 2.4L13.6 3.5L9.1 8L13.6 12.5L12.5 13.6L8 9.1L3.5 13.6L2.4 12.5L6.9 8L2.4 3.5Z"},
    {"Plus", 3, "M7.25 2h1.5v5.25H14v1.5H8.75V14h-1.5V8.75H2v-1.5h5.25Z"},
    {"Minus", 4, "M2 7.25h12v1.5H2Z"},
    {"Maximieren", 25, "M2.5 2.5H13.5V13.5H2.5Z M3.75 3.75V12.25H12.25V3.75Z"},
    {"Wiederherstellen", 26,
     "M2.5 5H11V13.5H2.5Z M3.75 6.25V12.25H9.75V6.25Z M5 2.5H13.5V11H12.25V3.75H5Z"},
    {"ChevronOben", 5, "M8 4.4L14.1 10.5L13 11.6L8 6.6L3 11.6L1.9 10.5Z"},
    {"ChevronUnten", 6, "M8 11.6L1.9 5.5L3 4.4L8 9.4L13 4.4L14.1 5.5Z"},
    {"ChevronLinks", 7, "M4.4 8L10.5 1.9L11.6 3L6.6 8L11.6 13L10.5 14.1Z"},
    {"ChevronRechts", 8, "M11.6 8L5.5 14.1L4.4 13L9.4 8L4.4 3L5.5 1.9Z"},
    {"PfeilLinks", 9, "M2 8L7 3L8.06 4.06L4.87 7.25H14V8.75H4.87L8.06 11.94L7 13Z"},
    {"PfeilRechts", 10, "M14 8L9 13L7.94 11.94L11.13 8.75H2V7.25H11.13L7.94 4.06L9 3Z"},
    {"Suche", 11,
     "M6.5 1.5A5 5 0 1 1 6.5 11.5A5 5 0 1 1 6.5 1.5Z M6.5 3A3.5 3.5 0 1 0 6.5 10A3.5 3.5 0 1 0 6.5 3Z "
     "M9.9 11L11 9.9L14.5 13.4L13.4 14.5Z"},
    {"Menue", 12, "M2 3.25h12v1.5H2Z M2 7.25h12v1.5H2Z M2 11.25h12v1.5H2Z"},
    {"Info", 13,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z "
     "M8 4.1A0.9 0.9 0 1 1 8 5.9A0.9 0.9 0 1 1 8 4.1Z M7.25 7h1.5v4.5h-1.5Z"},
    {"Warnung", 14,
     "M8 1.5L15 14H1Z M8 4.5L3.6 12.5H12.4Z M7.3 6.5H8.7V10H7.3Z M7.3 10.8H8.7V12H7.3Z"},
    {"Fehler", 15,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z "
     "M5.4 4.6L8 7.2L10.6 4.6L11.4 5.4L8.8 8L11.4 10.6L10.6 11.4L8 8.8L5.4 11.4L4.6 10.6L7.2 8L4.6 5.4Z"},
    {"Fragezeichen", 0,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z "
     "M5.5 6.5A2.5 2.5 0 1 1 8.75 8.9V9.75H7.25V7.75H8A1.25 1.25 0 1 0 6.75 6.5Z M7.25 10.75H8.75V12H7.25Z"},
    {"Schild", 0,
     "M8 1L14 3.5V8C14 11.2 11.4 13.8 8 15C4.6 13.8 2 11.2 2 8V3.5Z M8 2.6L3.5 4.5V8C3.5 10.4 5.4 12.5 8 13.4C10.6 12.5 "
     "12.5 10.4 12.5 8V4.5Z M7.3 5H8.7V9H7.3Z M7.3 10H8.7V11.3H7.3Z"},
    {"Ordner", 16, "M1.5 3H6L7.5 4.5H14.5V13H1.5Z M3 6V11.5H13V6Z"},
    {"Datei", 17, "M3 1.5H9.5L13 5V14.5H3Z M4.5 3V13H11.5V6H8.5V3Z"},
    {"Anheften", 0, "M6 1.5H10V3H9.5V7L11.5 9V10.5H8.75V14.5H7.25V10.5H4.5V9L6.5 7V3H6Z"},
    {"Speichern", 18, "M2 2H12L14 4V14H2Z M3.5 3.5V12.5H12.5V4.6L11.4 3.5H11V6.5H5V3.5Z M6.5 3.5V5H9.5V3.5Z M5 9H11V12.5H5Z"},
    {"Loeschen", 19, "M6 1.5H10V3H14V4.5H2V3H6Z M3.5 5.5H12.5L11.8 14.5H4.2Z M5.1 7L5.6 13H10.4L10.9 7Z"},
    {"Bearbeiten", 20, "M11 1.5L14.5 5L5.5 14H2V10.5Z M11 3.6L3.5 11.1V12.5H4.9L12.4 5Z"},
    {"Kopieren", 21, "M5 1.5H13.5V11H5Z M6.5 3V9.5H12V3Z M2.5 4.5H4V13H10V14.5H2.5Z"},
    {"Aktualisieren", 22, "M8 2A6 6 0 1 0 14 8H12.5A4.5 4.5 0 1 1 8 3.5V5.25L10.75 2.75L8 0.25Z"},
    {"Startseite", 23, "M8 1.5L15 8H13V14.5H9.5V10H6.5V14.5H3V8H1Z"},
    {"Stern", 24, "M8 1L10.1 5.6L15 6.1L11.3 9.4L12.4 14.3L8 11.8L3.6 14.3L4.7 9.4L1 6.1L5.9 5.6Z"},
    {"Kalender", 0,
     "M3 2.5H13A1.5 1.5 0 0 1 14.5 4V13A1.5 1.5 0 0 1 13 14.5H3A1.5 1.5 0 0 1 1.5 13V4A1.5 1.5 0 0 1 3 2.5Z "
     "M3 6V13H13V6Z M4.5 1H6V3.5H4.5Z M10 1H11.5V3.5H10Z M4.25 7.5H6.25V9.5H4.25Z M7 7.5H9V9.5H7Z "
     "M9.75 7.5H11.75V9.5H9.75Z M4.25 10.5H6.25V12.5H4.25Z M7 10.5H9V12.5H7Z"},
    {"Uhr", 0,
     "M8 1.5A6.5 6.5 0 1 1 7.99 1.5Z M8 2.75A5.25 5.25 0 1 0 8.01 2.75Z M7.4 4H8.6V7.7L11.1 9.6L10.4 10.6L7.4 8.3Z"},
    {"SternLeer", 0,
     "M8 1L10.1 5.6L15 6.1L11.3 9.4L12.4 14.3L8 11.8L3.6 14.3L4.7 9.4L1 6.1L5.9 5.6Z "
     "M8 4.4L6.9 6.9L4.3 7.2L6.2 9L5.7 11.6L8 10.3L10.3 11.6L9.8 9L11.7 7.2L9.1 6.9Z"},
    {"SternHalb", 0,
     "M8 1L10.1 5.6L15 6.1L11.3 9.4L12.4 14.3L8 11.8L3.6 14.3L4.7 9.4L1 6.1L5.9 5.6Z "
     "M8 4.4V10.3L10.3 11.6L9.8 9L11.7 7.2L9.1 6.9Z"},
    {"Abspielen", 0, "M4 2L13.5 8L4 14Z"},
    {"Stopp", 0, "M3 3H13V13H3Z"},
    {"Pausenzeichen", 0, "M3.5 2.5H6.5V13.5H3.5Z M9.5 2.5H12.5V13.5H9.5Z"},
    {"Datenbank", 0,
     "M8 1.5C11.3 1.5 13.5 2.6 13.5 4V12C13.5 13.4 11.3 14.5 8 14.5C4.7 14.5 2.5 13.4 2.5 12V4C2.5 2.6 4.7 1.5 8 1.5Z "
     "M8 3C5.6 3 4 3.6 4 4C4 4.4 5.6 5 8 5C10.4 5 12 4.4 12 4C12 3.6 10.4 3 8 3Z "
     "M4 6V12C4 12.4 5.6 13 8 13C10.4 13 12 12.4 12 12V6C10.9 6.4 9.5 6.5 8 6.5C6.5 6.5 5.1 6.4 4 6Z"},
    {"Tabelle", 0,
     "M1.5 2.5H14.5V13.5H1.5Z M3 4V6.5H7.25V4Z M8.75 4V6.5H13V4Z M3 8V12H7.25V8Z M8.75 8V12H13V8Z"},
    {"Schloss", 0,
     "M8 1.5A3.5 3.5 0 0 1 11.5 5V7H13V14.5H3V7H4.5V5A3.5 3.5 0 0 1 8 1.5Z M8 3A2 2 0 0 0 6 5V7H10V5A2 2 0 0 0 8 3Z "
     "M4.5 8.5V13H11.5V8.5Z"},
    {"Entfernen", 0,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z M4.5 7.25h7v1.5h-7Z"},
    {"Verknuepfung", 0,
     "M6.5 4.5H4.5A3.5 3.5 0 0 0 4.5 11.5H6.5V10H4.5A2 2 0 0 1 4.5 6H6.5Z "
     "M9.5 4.5H11.5A3.5 3.5 0 0 1 11.5 11.5H9.5V10H11.5A2 2 0 0 0 11.5 6H9.5Z M5 7.25H11V8.75H5Z"},
    {"Fenster", 0, "M1.5 2.5H14.5V13.5H1.5Z M3 5.5V12H13V5.5Z"},
    {"Vorschau", 0, "M1.5 2.5H14.5V13.5H1.5Z M3 4V12H13V4Z M5 6H11V10H5Z"},
    {"Baustein", 0,
     "M2 4H5.5A1.5 1.5 0 1 1 8.5 4H12V7.5A1.5 1.5 0 1 1 12 10.5V14H8.5A1.5 1.5 0 1 0 5.5 14H2Z"},
    {"Gliederung", 0, "M1.5 1.5H6.5V5.5H1.5Z M9.5 10.5H14.5V14.5H9.5Z M3.25 5.5H4.75V11.75H9.5V13.25H3.25Z"},
    {"Paket", 0,
     "M8 1L14.5 4.5V11.5L8 15L1.5 11.5V4.5Z M8 2.7L3.8 5L8 7.3L12.2 5Z M3 6.3V10.6L7.25 12.9V8.6Z "
     "M8.75 8.6V12.9L13 10.6V6.3Z"},
    {"Sechseck", 0, "M4.5 2H11.5L15 8L11.5 14H4.5L1 8Z M5.4 3.5L2.7 8L5.4 12.5H10.6L13.3 8L10.6 3.5Z"},
    {"Schraubenschluessel", 0,
     "M10.5 1.5A4 4 0 0 1 14.3 6.8L12 4.5L10.5 6L12.8 8.3A4 4 0 0 1 8.9 7.8L3.6 13.1A1.2 1.2 0 0 1 1.9 11.4L7.2 6.1A4 "
     "4 0 0 1 10.5 1.5Z"},
    {"Blitz", 0, "M9.5 1L3 9H7.5L6 15L13 6.5H8.5Z"},
    {"Schluessel", 0,
     "M5 4A4 4 0 1 1 5 12A4 4 0 1 1 5 4Z M5 6.5A1.5 1.5 0 1 0 5 9.5A1.5 1.5 0 1 0 5 6.5Z "
     "M8.5 7.25H15V10H13.5V8.75H12V10H10.5V8.75H8.5Z"},
    {"Ablauf", 0, "M1.5 1.5H6.5V5.5H1.5Z M9.5 10.5H14.5V14.5H9.5Z M3.25 5.5H4.75V7.25H12.75V10.5H11.25V8.75H3.25Z"},
}};

struct Katalog {
    std::vector<Symbole::Geometrie> Alle;
    std::vector<std::pair<std::string, Symbole::Geometrie>> Liste;
};

const Katalog& katalog() {
    static const Katalog k = [] {
        Katalog neu;
        std::array<std::pair<std::string, Symbole::Geometrie>, 26> plaetze;
        for (const Eintrag& e : Eintraege) {
            neu.Alle.push_back(PathGeometry::Parse(e.Pfad));
            if (e.Platz > 0) plaetze[static_cast<std::size_t>(e.Platz - 1)] = {e.Name, neu.Alle.back()};
        }
        neu.Liste.assign(plaetze.begin(), plaetze.end());
        return neu;
    }();
    return k;
}

const Symbole::Geometrie& nummer(std::size_t i) { return katalog().Alle[i]; }

}  // namespace

#define ORVANE_SYMBOL(n, i) \
    const Symbole::Geometrie& Symbole::n() { return nummer(i); }
ORVANE_SYMBOL(Haken, 0)
ORVANE_SYMBOL(Schliessen, 1)
ORVANE_SYMBOL(Plus, 2)
ORVANE_SYMBOL(Minus, 3)
ORVANE_SYMBOL(Maximieren, 4)
ORVANE_SYMBOL(Wiederherstellen, 5)
ORVANE_SYMBOL(ChevronOben, 6)
ORVANE_SYMBOL(ChevronUnten, 7)
ORVANE_SYMBOL(ChevronLinks, 8)
ORVANE_SYMBOL(ChevronRechts, 9)
ORVANE_SYMBOL(PfeilLinks, 10)
ORVANE_SYMBOL(PfeilRechts, 11)
ORVANE_SYMBOL(Suche, 12)
ORVANE_SYMBOL(Menue, 13)
ORVANE_SYMBOL(Info, 14)
ORVANE_SYMBOL(Warnung, 15)
ORVANE_SYMBOL(Fehler, 16)
ORVANE_SYMBOL(Fragezeichen, 17)
ORVANE_SYMBOL(Schild, 18)
ORVANE_SYMBOL(Ordner, 19)
ORVANE_SYMBOL(Datei, 20)
ORVANE_SYMBOL(Anheften, 21)
ORVANE_SYMBOL(Speichern, 22)
ORVANE_SYMBOL(Loeschen, 23)
ORVANE_SYMBOL(Bearbeiten, 24)
ORVANE_SYMBOL(Kopieren, 25)
ORVANE_SYMBOL(Aktualisieren, 26)
ORVANE_SYMBOL(Startseite, 27)
ORVANE_SYMBOL(Stern, 28)
ORVANE_SYMBOL(Kalender, 29)
ORVANE_SYMBOL(Uhr, 30)
ORVANE_SYMBOL(SternLeer, 31)
ORVANE_SYMBOL(SternHalb, 32)
ORVANE_SYMBOL(Abspielen, 33)
ORVANE_SYMBOL(Stopp, 34)
ORVANE_SYMBOL(Pausenzeichen, 35)
ORVANE_SYMBOL(Datenbank, 36)
ORVANE_SYMBOL(Tabelle, 37)
ORVANE_SYMBOL(Schloss, 38)
ORVANE_SYMBOL(Entfernen, 39)
ORVANE_SYMBOL(Verknuepfung, 40)
ORVANE_SYMBOL(Fenster, 41)
ORVANE_SYMBOL(Vorschau, 42)
ORVANE_SYMBOL(Baustein, 43)
ORVANE_SYMBOL(Gliederung, 44)
ORVANE_SYMBOL(Paket, 45)
ORVANE_SYMBOL(Sechseck, 46)
ORVANE_SYMBOL(Schraubenschluessel, 47)
ORVANE_SYMBOL(Blitz, 48)
ORVANE_SYMBOL(Schluessel, 49)
ORVANE_SYMBOL(Ablauf, 50)
#undef ORVANE_SYMBOL

const std::vector<Symbole::Geometrie>& Symbole::Alle() { return katalog().Alle; }
const std::vector<std::pair<std::string, Symbole::Geometrie>>& Symbole::Liste() { return katalog().Liste; }

bool Symbole::HatRichtung(const PathGeometry* g) {
    if (g == nullptr) return false;
    return g == PfeilLinks().get() || g == PfeilRechts().get() || g == ChevronLinks().get() ||
           g == ChevronRechts().get() || g == SternHalb().get();
}

}  // namespace orvane::ui
