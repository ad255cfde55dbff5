/*
 * Lays out the buttons in two passes that share `gestapelt_`: measuring decides between row and
 * stack and stores the choice, and arranging follows it without deciding again. Both passes total
 * the visible children afresh through `miss`, which reads `DesiredSize`, so the children must have
 * been measured before. Gap and flags come from theme resources on each pass.
 */
#include "ui/controls/Knopfreihe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/elemente/Visibility.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
// A missing resource reads as false, so a theme need only define the flags it turns on.
bool Flag(const FrameworkElement& e, const Flagschluessel& schluessel) {
    bool wert = false;
    return e.TryFindResource(schluessel, wert) && wert;
}
bool Sichtbar(const UIElement* e) { return e != nullptr && e->Visibility() != Visibility::Collapsed; }
}  // namespace

// The finite test comes before the cap, so an infinite gap gives 8 and not 1,000.
double Knopfreihe::Abstand() const {
    double g = 0;
    if (!TryFindResource(ThemeMasse::DialogKnopfAbstand(), g) || !std::isfinite(g) || g < 0) return StandardAbstand;
    return std::min(g, HoechsterAbstand);
}

// Sums serve text buttons and the stack's height; the widest serves equal buttons. The cast is
// there only to read the children.
Knopfreihe::Mass Knopfreihe::miss() const {
    Mass m;
    auto& kinder = const_cast<Knopfreihe*>(this)->Children();
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (!Sichtbar(k)) continue;
        const Groesse d = k->DesiredSize();
        ++m.Anzahl;
        m.Breitest = std::max(m.Breitest, d.Width);
        m.Hoechst = std::max(m.Hoechst, d.Height);
        m.Breiten += d.Width;
        m.Hoehen += d.Height;
    }
    return m;
}

// Measure: every button at its own wish; the row as wide as the buttons and gaps, or stacked
// when it does not fit.
Groesse Knopfreihe::MeasureOverride(double width, double) {
    constexpr double frei = std::numeric_limits<double>::infinity();
    auto& kinder = Children();
    for (int i = 0; i < kinder.Count(); ++i)
        if (UIElement* k = kinder.Item(i)) k->Measure(frei, frei);
    const Mass m = miss();
    const double g = Abstand();
    const bool text = Flag(*this, ThemeMasse::DialogTextknoepfe());
    const double breiten = text ? m.Breiten : m.Anzahl * m.Breitest;
    const double reihe = std::max(m.Anzahl - 1, 0) * g + breiten;
    // Three buttons of 60, 80 and 100 with gap 8 need 3 * 100 + 16 = 316 when equal, but 240 + 16
    // = 256 as text. At width 300 the first stacks and the second stays a row. A single button
    // never stacks.
    gestapelt_ = m.Anzahl >= 2 && ((Flag(*this, ThemeMasse::DialogKnoepfeGestapelt()) && m.Anzahl >= 3) || reihe > width);
    if (gestapelt_) return Groesse{m.Breitest, (m.Anzahl - 1) * g + m.Hoehen};
    return Groesse{reihe, m.Hoechst};
}

// Arrange: stacked from the top in list order, or in a row (reversed when confirming comes
// last), right-aligned unless equal buttons spread over the row.
Groesse Knopfreihe::ArrangeOverride(double width, double height) {
    const Mass m = miss();
    const double g = Abstand();
    const bool text = Flag(*this, ThemeMasse::DialogTextknoepfe());
    const bool mittig = Flag(*this, ThemeMasse::DialogTextMittig());
    const bool zuletzt = Flag(*this, ThemeMasse::DialogBestaetigenZuletzt());
    auto& kinder = Children();
    std::vector<UIElement*> folge;
    for (int i = 0; i < kinder.Count(); ++i) {
        UIElement* k = kinder.Item(i);
        if (k == nullptr) continue;
        if (!Sichtbar(k)) k->Arrange(0, 0, 0, 0);
        else folge.push_back(k);
    }
    if (gestapelt_) {
        double y = 0;
        for (UIElement* k : folge) {
            const Groesse d = k->DesiredSize();
            if (text) {
                const double w = std::min(d.Width, width);
                k->Arrange(width - w, y, w, d.Height);
            } else {
                k->Arrange(0, y, width, d.Height);
            }
            y += d.Height + g;
        }
        return Groesse{width, height};
    }
    // Comes after the stacked branch, so a stack keeps list order.
    if (zuletzt) std::reverse(folge.begin(), folge.end());
    const int n = m.Anzahl;
    double x = 0;
    double gleich = m.Breitest;
    if (mittig && !text) {
        // Width 316 with three buttons and gap 8 gives (316 - 16) / 3 = 100 each; the floor of 0
        // covers a row narrower than its gaps.
        gleich = n > 0 ? std::max(0.0, (width - (n - 1) * g) / n) : 0;
    } else if (!(mittig && text)) {
        const double reihe = std::max(n - 1, 0) * g + (text ? m.Breiten : n * m.Breitest);
        x = std::max(0.0, width - reihe);
    }
    for (UIElement* k : folge) {
        const double w = text ? k->DesiredSize().Width : gleich;
        k->Arrange(x, 0, w, height);
        x += w + g;
    }
    return Groesse{width, height};
}

void Knopfreihe::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    Panel::OnThemeChanged(alt, neu);
    // Gap and flags can change the choice between row and stack, which only measuring makes.
    InvalidateMeasure();
}

}  // namespace orvane::ui
