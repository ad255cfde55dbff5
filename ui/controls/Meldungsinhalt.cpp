/*
 * Lays out symbol and text as a row or as a column. Measure and arrange each ask `teile` and
 * `mittig` afresh, so both passes must see the same children and theme value; a theme change
 * therefore starts again from measure.
 */
#include "ui/controls/Meldungsinhalt.h"

#include <algorithm>
#include <limits>

#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

// Counts from the end: of three children, index 1 is the symbol and index 2 the text. Earlier
// children are neither measured nor arranged by this panel.
Meldungsinhalt::Teile Meldungsinhalt::teile() {
    auto& kinder = Children();
    const int n = kinder.Count();
    if (n == 0) return {};
    if (n == 1) return {nullptr, kinder.Item(0)};
    return {kinder.Item(n - 2), kinder.Item(n - 1)};
}

bool Meldungsinhalt::mittig() const {
    bool wert = false;
    // A theme without this entry counts as not centred.
    return TryFindResource(ThemeMasse::DialogTextMittig(), wert) && wert;
}

// Measure: the symbol at its own wish, the text in what is left beside or below it.
Groesse Meldungsinhalt::MeasureOverride(double width, double height) {
    constexpr double frei = std::numeric_limits<double>::infinity();
    const Teile t = teile();
    if (t.Text == nullptr) return Groesse{};
    if (t.Symbol == nullptr) {
        t.Text->Measure(width, height);
        return t.Text->DesiredSize();
    }
    t.Symbol->Measure(frei, frei);
    const Groesse s = t.Symbol->DesiredSize();
    if (mittig()) {
        // The clamp keeps the offered size from going negative: a height of 40 with a symbol of 32
        // and the gap of 16 would give -8, so the text is offered 0.
        t.Text->Measure(width, std::max(0.0, height - s.Height - Abstand));
        const Groesse d = t.Text->DesiredSize();
        return Groesse{std::max(s.Width, d.Width), s.Height + Abstand + d.Height};
    }
    t.Text->Measure(std::max(0.0, width - s.Width - Abstand), height);
    const Groesse d = t.Text->DesiredSize();
    // A symbol of 32 x 32 and a text of 200 x 20 give 248 x 32 here; the centred branch above
    // gives 200 x 68.
    return Groesse{s.Width + Abstand + d.Width, std::max(s.Height, d.Height)};
}

// Arrange: the symbol centred at the top or at the left, the text after it.
Groesse Meldungsinhalt::ArrangeOverride(double width, double height) {
    const Teile t = teile();
    if (t.Text == nullptr) return Groesse{width, height};
    if (t.Symbol == nullptr) {
        t.Text->Arrange(0, 0, width, height);
        return Groesse{width, height};
    }
    const Groesse s = t.Symbol->DesiredSize();
    if (mittig()) {
        // A symbol wider than the room starts at 0 instead of at a negative offset.
        t.Symbol->Arrange(std::max(0.0, (width - s.Width) / 2), 0, s.Width, s.Height);
        const double y = s.Height + Abstand;
        t.Text->Arrange(0, y, width, std::max(0.0, height - y));
    } else {
        t.Symbol->Arrange(0, 0, s.Width, s.Height);
        const double x = s.Width + Abstand;
        t.Text->Arrange(x, 0, std::max(0.0, width - x), height);
    }
    return Groesse{width, height};
}

void Meldungsinhalt::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    Panel::OnThemeChanged(alt, neu);
    InvalidateMeasure();
}

}  // namespace orvane::ui
