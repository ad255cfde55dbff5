#pragma once

// A task card: a dialog card that shows a kind with its symbol (or, for the banner kinds above
// 4, a coloured band), a title, a text, optional details, a progress, options, a check box,
// buttons and a footer text. The look comes from the theme, whose template reads these values
// and reports back what the user chose.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Dialogkarte.h"
#include "ui/controls/Symbole.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Aufgabenkarte : public Dialogkarte {
    ORVANE_UI_TYP(Aufgabenkarte, Dialogkarte)

public:
    // A kind's symbol: its path (none for kind 0), its colour key and the built-in text that
    // names it.
    struct Symbolwahl {
        const Symbole::Geometrie* Pfad = nullptr;
        const Pinselschluessel* Farbe = nullptr;
        std::int32_t Text = 0;
    };

    Aufgabenkarte();

    static const OrvanePropertyVon<std::int32_t>* ArtProperty();
    static const OrvanePropertyVon<std::string>* TitelProperty();
    static const OrvanePropertyVon<std::string>* TextProperty();
    // Empty: no details.
    static const OrvanePropertyVon<std::string>* DetailsProperty();
    // The details go into the footer instead of above it.
    static const OrvanePropertyVon<bool>* DetailsImFussProperty();
    // 0 … 100; none: no progress bar.
    static const OrvanePropertyVon<std::optional<double>>* FortschrittProperty();
    static const OrvanePropertyVon<std::vector<std::string>>* OptionenProperty();
    // Empty: no check box.
    static const OrvanePropertyVon<std::string>* KontrollkaestchenTextProperty();
    static const OrvanePropertyVon<std::vector<std::string>>* KnoepfeProperty();
    // Index into `Knoepfe`; −1: no default button.
    static const OrvanePropertyVon<std::int32_t>* StandardknopfProperty();
    static const OrvanePropertyVon<std::string>* FusszeileProperty();

    std::int32_t Art() const { return GetValue(ArtProperty()); }

    static Symbolwahl Symbol(std::int32_t art);

    // ---- what the template reports ----
    // An option radio button was checked (an) or unchecked.
    void WaehleOption(std::int32_t index, bool an);
    std::int32_t GewaehlteOption() const { return gewaehlteOption_; }
    void SetzeKontrollkaestchen(bool an) { kontrollkaestchen_ = an; }
    bool KontrollkaestchenAn() const { return kontrollkaestchen_; }
    void DetailsGeoeffnet(bool offen) { detailsOffen_ = offen; }
    bool DetailsOffen() const { return detailsOffen_; }
    // A button was clicked: raises `Gewaehlt` with its index.
    void WaehleKnopf(std::int32_t knopf);
    Ereignisliste<void(std::int32_t)> Gewaehlt;

private:
    std::int32_t gewaehlteOption_ = -1;
    bool kontrollkaestchen_ = false;
    bool detailsOffen_ = false;
};

}  // namespace orvane::ui
