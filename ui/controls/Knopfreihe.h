#pragma once

// The button row of a message card. Buttons stand side by side, right-aligned, equally wide
// unless the theme asks for text buttons; when the row does not fit the room (or the theme wants
// three or more stacked) they stand one above the other. The theme's flags may reverse the order
// and, for centred text, spread equal buttons over the whole row.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class Knopfreihe : public Panel {
    ORVANE_UI_TYP(Knopfreihe, Panel)

public:
    static constexpr double StandardAbstand = 8;
    static constexpr double HoechsterAbstand = 1000;

    // "Theme.DialogKnopfAbstand": non-finite or negative gives 8, above 1,000 gives 1,000.
    double Abstand() const;
    bool Gestapelt() const { return gestapelt_; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
    struct Mass {
        int Anzahl = 0;
        double Breitest = 0, Hoechst = 0, Breiten = 0, Hoehen = 0;
    };
    Mass miss() const;

    bool gestapelt_ = false;
};

}  // namespace orvane::ui
