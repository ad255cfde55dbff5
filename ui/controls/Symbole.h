#pragma once

// The standard symbols, all authored in a 16 × 16 box in path text and parsed once, on first
// use, in a fixed order; and the named catalogue of 26 of them offered to applications.
// Outlines are rings of an outer and an inner sub-path.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class Symbole {
public:
    using Geometrie = std::shared_ptr<PathGeometry>;

#define ORVANE_SYMBOL(n) static const Geometrie& n();
    ORVANE_SYMBOL(Haken)
    ORVANE_SYMBOL(Schliessen)
    ORVANE_SYMBOL(Plus)
    ORVANE_SYMBOL(Minus)
    ORVANE_SYMBOL(Maximieren)
    ORVANE_SYMBOL(Wiederherstellen)
    ORVANE_SYMBOL(ChevronOben)
    ORVANE_SYMBOL(ChevronUnten)
    ORVANE_SYMBOL(ChevronLinks)
    ORVANE_SYMBOL(ChevronRechts)
    ORVANE_SYMBOL(PfeilLinks)
    ORVANE_SYMBOL(PfeilRechts)
    ORVANE_SYMBOL(Suche)
    ORVANE_SYMBOL(Menue)
    ORVANE_SYMBOL(Info)
    ORVANE_SYMBOL(Warnung)
    ORVANE_SYMBOL(Fehler)
    ORVANE_SYMBOL(Fragezeichen)
    ORVANE_SYMBOL(Schild)
    ORVANE_SYMBOL(Ordner)
    ORVANE_SYMBOL(Datei)
    ORVANE_SYMBOL(Anheften)
    ORVANE_SYMBOL(Speichern)
    ORVANE_SYMBOL(Loeschen)
    ORVANE_SYMBOL(Bearbeiten)
    ORVANE_SYMBOL(Kopieren)
    ORVANE_SYMBOL(Aktualisieren)
    ORVANE_SYMBOL(Startseite)
    ORVANE_SYMBOL(Stern)
    ORVANE_SYMBOL(Kalender)
    ORVANE_SYMBOL(Uhr)
    ORVANE_SYMBOL(SternLeer)
    ORVANE_SYMBOL(SternHalb)
    ORVANE_SYMBOL(Abspielen)
    ORVANE_SYMBOL(Stopp)
    ORVANE_SYMBOL(Pausenzeichen)
    ORVANE_SYMBOL(Datenbank)
    ORVANE_SYMBOL(Tabelle)
    ORVANE_SYMBOL(Schloss)
    ORVANE_SYMBOL(Entfernen)
    ORVANE_SYMBOL(Verknuepfung)
    ORVANE_SYMBOL(Fenster)
    ORVANE_SYMBOL(Vorschau)
    ORVANE_SYMBOL(Baustein)
    ORVANE_SYMBOL(Gliederung)
    ORVANE_SYMBOL(Paket)
    ORVANE_SYMBOL(Sechseck)
    ORVANE_SYMBOL(Schraubenschluessel)
    ORVANE_SYMBOL(Blitz)
    ORVANE_SYMBOL(Schluessel)
    ORVANE_SYMBOL(Ablauf)
#undef ORVANE_SYMBOL

    // All 51 in creation order.
    static const std::vector<Geometrie>& Alle();
    // The 26 (name, geometry) pairs of the catalogue.
    static const std::vector<std::pair<std::string, Geometrie>>& Liste();
    // Arrows, side chevrons and the half star, which flip in right-to-left layout.
    static bool HatRichtung(const PathGeometry* geometrie);
};

}  // namespace orvane::ui
