#pragma once

// One node of an accessibility snapshot. Filled by the tree's build on the UI thread and never
// changed once the snapshot is published, so bridges read it from any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/AutomationOrientation.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/BarriereBereich.h"
#include "ui/barriere/BarriereBildlauf.h"
#include "ui/barriere/BarriereEigenschaft.h"
#include "ui/barriere/BarriereText.h"
#include "ui/barriere/ExpandCollapseState.h"
#include "ui/barriere/ToggleState.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class BarriereKnoten {
public:
    std::int32_t Id = 0;
    std::int32_t Eltern = 0;
    std::vector<std::int32_t> Kinder;
    AutomationRolle Rolle = AutomationRolle::Keine;
    bool Meldung = false;
    std::string Name;
    std::string Hilfetext;
    std::string Wert;
    std::uint16_t Zustand = 0;
    std::uint16_t Muster = 0;
    bool IstKennwort = false;
    AutomationLiveSetting Live = AutomationLiveSetting::Off;
    AutomationOrientation Ausrichtung = AutomationOrientation::None;
    bool WertNurLesen = false;
    ToggleState Umschaltzustand = ToggleState::Off;
    ExpandCollapseState Klappzustand = ExpandCollapseState::Collapsed;
    Rect Rechteck{};
    BarriereBereich Bereich;
    BarriereBildlauf Bildlauf;
    BarriereText Text;
    std::int32_t Ebene = 0;
    std::int32_t PositionImSatz = 0;
    std::int32_t SatzGroesse = 0;
    std::int32_t Zeile = -1;
    std::int32_t Spalte = -1;
    std::int32_t Gitter = 0;
    std::int32_t Zeilen = 0;
    std::int32_t Spalten = 0;
    bool Mehrfachauswahl = false;
    bool AuswahlPflicht = false;
    std::int32_t AuswahlBehaelter = 0;
    std::vector<std::int32_t> Auswahl;

    // 1 horizontal, 2 vertical, 0 none; only splitters have one, derived from the shape unless set.
    std::uint8_t TeilerAusrichtung() const;
    // The property groups in which this node differs from another of the same id; children
    // are not compared.
    BarriereEigenschaft Unterschiede(const BarriereKnoten& anderer) const;
};

}  // namespace orvane::ui
