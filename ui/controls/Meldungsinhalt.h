#pragma once

// The text area of a message card: the last two children are the symbol and the text (a single
// child is the text). The symbol stands left of the text, or centred above it when the theme
// centres message text; without a symbol the text takes all the room.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class Meldungsinhalt : public Panel {
    ORVANE_UI_TYP(Meldungsinhalt, Panel)

public:
    static constexpr double Abstand = 16;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
    struct Teile {
        UIElement* Symbol = nullptr;
        UIElement* Text = nullptr;
    };
    Teile teile();
    bool mittig() const;
};

}  // namespace orvane::ui
