/*
 * Translates between the viewer's offsets and percent positions, separately for each axis. Reads
 * go through Prozent and Sichtanteil, writes through Schritt and Ziel. Both writing methods
 * examine both axes before they move the viewer, so a refused request on one axis leaves the other
 * where it was.
 */
#include "ui/barriere/ScrollViewerAutomationPeer.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

namespace {

// The distance of one small step, in the same units as the offset.
constexpr double Zeilenschritt = 48;

[[noreturn]] void KeinBildlauf() { throw plattform::UngueltigeOperation("In dieser Richtung gibt es keinen Bildlauf."); }

double Prozent(bool scrollbar, double lage, double ausdehnung, double sicht) {
    // -1 marks an axis that cannot scroll. It also keeps the division below from running with an
    // extent no larger than the viewport.
    if (!scrollbar) return -1;
    // An extent of 800 and a viewport of 200 leave 600 to scroll, so offset 150 gives 25. The
    // clamp absorbs offsets beyond either end.
    return std::clamp(lage / (ausdehnung - sicht) * 100, 0.0, 100.0);
}

double Sichtanteil(double ausdehnung, double sicht) {
    // A viewport of 200 over an extent of 800 shows 25 percent. Empty content counts as fully
    // visible, which also avoids dividing by zero.
    return ausdehnung > 0 ? std::clamp(sicht / ausdehnung * 100, 0.0, 100.0) : 100;
}

// A large step is one whole viewport, a small one the fixed line step; NoAmount falls to the
// default and yields 0.
double Schritt(ScrollAmount menge, double sicht) {
    switch (menge) {
        case ScrollAmount::LargeDecrement: return -sicht;
        case ScrollAmount::SmallDecrement: return -Zeilenschritt;
        case ScrollAmount::LargeIncrement: return sicht;
        case ScrollAmount::SmallIncrement: return Zeilenschritt;
        default: return 0;
    }
}

// The target offset of one axis; -1 keeps the current one.
double Ziel(double prozent, bool scrollbar, double lage, double ausdehnung, double sicht) {
    // Tested before scrollability, so -1 is accepted even on an axis that cannot scroll.
    if (prozent == -1) return lage;
    if (!scrollbar) KeinBildlauf();
    if (!std::isfinite(prozent) || prozent < 0 || prozent > 100)
        throw plattform::BereichsFehler("Erlaubt ist 0 bis 100.", "prozent");
    // The inverse of Prozent: 25 percent of the 600 units left by extent 800 and viewport 200 is
    // offset 150.
    return (ausdehnung - sicht) * prozent / 100;
}

}  // namespace

ScrollViewerAutomationPeer::ScrollViewerAutomationPeer(ScrollViewer* owner) : UIElementAutomationPeer(owner) {}

ScrollViewer& ScrollViewerAutomationPeer::Viewer() const { return static_cast<ScrollViewer&>(*Owner()); }

void* ScrollViewerAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Scroll) return static_cast<IScrollProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

bool ScrollViewerAutomationPeer::HorizontallyScrollable() const {
    const auto& v = Viewer();
    // An axis scrolls only if its bar is not disabled and the content is larger than the viewport;
    // content that just fits does not count.
    return v.GetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled &&
           v.Extent().Width > v.Viewport().Width;
}

bool ScrollViewerAutomationPeer::VerticallyScrollable() const {
    const auto& v = Viewer();
    return v.GetValue(ScrollViewer::VerticalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled &&
           v.Extent().Height > v.Viewport().Height;
}

double ScrollViewerAutomationPeer::HorizontalScrollPercent() const {
    const auto& v = Viewer();
    return Prozent(HorizontallyScrollable(), v.Offset().X, v.Extent().Width, v.Viewport().Width);
}

double ScrollViewerAutomationPeer::VerticalScrollPercent() const {
    const auto& v = Viewer();
    return Prozent(VerticallyScrollable(), v.Offset().Y, v.Extent().Height, v.Viewport().Height);
}

double ScrollViewerAutomationPeer::HorizontalViewSize() const {
    return Sichtanteil(Viewer().Extent().Width, Viewer().Viewport().Width);
}

double ScrollViewerAutomationPeer::VerticalViewSize() const {
    return Sichtanteil(Viewer().Extent().Height, Viewer().Viewport().Height);
}

void ScrollViewerAutomationPeer::Scroll(ScrollAmount horizontal, ScrollAmount vertikal) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Bildlauf");
    // An axis counts only if a step was asked of it, so vertical scrolling works in a viewer that
    // cannot scroll sideways.
    if ((horizontal != ScrollAmount::NoAmount && !HorizontallyScrollable()) ||
        (vertikal != ScrollAmount::NoAmount && !VerticallyScrollable()))
        KeinBildlauf();
    auto& v = Viewer();
    v.ScrolleUm(Schritt(horizontal, v.Viewport().Width), Schritt(vertikal, v.Viewport().Height));
}

void ScrollViewerAutomationPeer::SetScrollPercent(double horizontal, double vertikal) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Bildlauf");
    auto& v = Viewer();
    // Both targets are computed before the viewer moves, because Ziel may throw for either one.
    const double x = Ziel(horizontal, HorizontallyScrollable(), v.Offset().X, v.Extent().Width, v.Viewport().Width);
    const double y = Ziel(vertikal, VerticallyScrollable(), v.Offset().Y, v.Extent().Height, v.Viewport().Height);
    v.ScrolleZu(x, y);
}

}  // namespace orvane::ui
