#pragma once

// The resource groups (families) of a theme: the values every control template looks up by key,
// written group by group into the theme's dictionary. Numbers come from tables of seven columns,
// one per theme kind (Gestalt::Spalte); the Fluent theme is kind 1 and reads column 0. Later
// groups copy objects that earlier groups stored, so the order of TrageFamilien matters. With a
// system colour set the colour keys take the high-contrast colours instead.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/elemente/ResourceDictionary.h"
#include "ui/grafik/Brush.h"
#include "ui/theme/Systemfarben.h"

namespace orvane::ui {

class Theme;

class Gestalt {
public:
    using Farbsatz = std::optional<Systemfarben>;

    static void TrageFamilien(Theme& theme, const Farbsatz& system);
    static void TrageMasse(ResourceDictionary& ressourcen, std::uint8_t art);

    static int Spalte(std::uint8_t art);
    static std::shared_ptr<Brush> Pinsel(std::uint32_t argb);
    static Color Argb(std::uint32_t wert);
    // A new solid brush of the brush's colour at the given alpha; null for other brushes.
    static std::shared_ptr<Brush> Akzentanteil(const std::shared_ptr<Brush>& pinsel, std::uint8_t alpha);
    static void TragePlatzhalter(ResourceDictionary& ressourcen, std::uint8_t art, bool dunkel,
                                 const Farbsatz& system);

    static void TrageEingabe(Theme& theme, const Farbsatz& system);
    static void TrageListen(Theme& theme, const Farbsatz& system);
    static void TrageBilder(Theme& theme, const Farbsatz& system);
    static void TrageGitter(Theme& theme, const Farbsatz& system);
    static void TrageTeiler(Theme& theme, const Farbsatz& system);
    static void TrageVerweise(Theme& theme, const Farbsatz& system);
    static void TrageDialoge(Theme& theme, const Farbsatz& system);
    static void TrageKalender(Theme& theme, const Farbsatz& system);
    static void TrageDatumsfelder(Theme& theme, const Farbsatz& system);
    static void TrageZeitauswahl(Theme& theme, const Farbsatz& system);
    static void TrageTextauswahl(Theme& theme, const Farbsatz& system);
    static void TrageVorschlaege(Theme& theme, const Farbsatz& system);
    static void TrageKlappknoepfe(Theme& theme, const Farbsatz& system);
    static void TrageAuswahlknoepfe(Theme& theme, const Farbsatz& system);
    static void TrageDrehknoepfe(Theme& theme, const Farbsatz& system);
    static void TrageBereichsregler(Theme& theme, const Farbsatz& system);
    static void TrageBewertung(Theme& theme, const Farbsatz& system);
    static void TrageFarbwahl(Theme& theme, const Farbsatz& system);
    static void TrageLeisten(Theme& theme, const Farbsatz& system);
    static void TrageAndocken(Theme& theme, const Farbsatz& system);
    static void TrageCodeGrund(Theme& theme, const Farbsatz& system);
    static void TrageSemantisch(Theme& theme, const Farbsatz& system);
    static void TrageDiagramm(Theme& theme, const Farbsatz& system);
    static void TrageAenderungen(Theme& theme, const Farbsatz& system);
};

}  // namespace orvane::ui
