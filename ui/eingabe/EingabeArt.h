/*
 * Numbers the kinds of input event; IstZeiger() relies on the six pointer kinds coming first.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class EingabeArt : std::uint8_t {
    ZeigerGedrueckt, ZeigerBewegt, ZeigerLosgelassen, ZeigerRad, ZeigerVerlassen, ZeigerAbgebrochen,
    TasteGedrueckt, TasteLosgelassen, Text, KompositionBeginn, KompositionAenderung, KompositionEnde,
    Zurueck, AblageDarueber, AblageVerlassen, AblageAbgelegt
};

}  // namespace orvane::ui
