#pragma once

// The surface of a message window: it holds the message card, centres it, and when it is larger
// than the card (by more than 2 units either way) lets the card float over the theme's dimming.

#include <memory>

#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class Dialogkarte;

class Meldungsflaeche : public FrameworkElement {
    ORVANE_UI_TYP(Meldungsflaeche, FrameworkElement)

public:
    static constexpr double Schwebeabstand = 2;

    explicit Meldungsflaeche(std::shared_ptr<Dialogkarte> karte);

    const std::shared_ptr<Dialogkarte>& Karte() const { return karte_; }
    bool Schwebend() const { return schwebend_; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    void OnRender(DrawingContext& dc) override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
    std::shared_ptr<Dialogkarte> karte_;
    bool schwebend_ = false;
};

}  // namespace orvane::ui
