#include "ui/barriere/GridSplitterAutomationPeer.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/RangeBaseAutomationPeer.h"
#include "ui/controls/GridSplitter.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {

void PruefeEndlich(double wert, const char* name) {
    if (!std::isfinite(wert)) throw plattform::BereichsFehler("Die Lage muss endlich sein.", name);
}

}  // namespace

GridSplitterAutomationPeer::GridSplitterAutomationPeer(GridSplitter* owner) : UIElementAutomationPeer(owner) {}

GridSplitter& GridSplitterAutomationPeer::Teiler() const { return static_cast<GridSplitter&>(*Owner()); }

GridSplitterAutomationPeer::Lage GridSplitterAutomationPeer::Lies() const {
    Lage l;
    l.Da = Teiler().LiesBereich(l.Wert, l.Minimum, l.Maximum);
    if (!l.Da) l = Lage{};
    return l;
}

std::string GridSplitterAutomationPeer::GetName() const {
    std::string name = UIElementAutomationPeer::GetName();
    return name.empty() ? Standardtexte::Text(Standardtext::Teiler) : name;
}

AutomationOrientation GridSplitterAutomationPeer::GetOrientation() const {
    return Teiler().GetValue(GridSplitter::IstSpaltenTeilerProperty()) ? AutomationOrientation::Vertical
                                                                         : AutomationOrientation::Horizontal;
}

void* GridSplitterAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
    if (id == PatternInterface::Transform) return static_cast<ITransformProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

double GridSplitterAutomationPeer::Value() const { return Lies().Wert; }
double GridSplitterAutomationPeer::Minimum() const { return Lies().Minimum; }
double GridSplitterAutomationPeer::Maximum() const { return Lies().Maximum; }
double GridSplitterAutomationPeer::SmallChange() const { return Teiler().GetValue(GridSplitter::KeyboardIncrementProperty()); }
double GridSplitterAutomationPeer::LargeChange() const { return SmallChange(); }
bool GridSplitterAutomationPeer::IsReadOnly() const { return !Owner()->IsEnabled() || !Lies().Da; }

void GridSplitterAutomationPeer::SetValue(double wert) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Wert setzen");
    const Lage l = Lies();
    if (!l.Da)
        throw ElementNotEnabledException("Wert setzen ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
    RangeBaseAutomationPeer::PruefeBereich(wert, l.Minimum, l.Maximum);
    Teiler().SetzeBereich(wert);
}

void GridSplitterAutomationPeer::Move(double x, double y) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Verschieben");
    const Lage l = Lies();
    if (!l.Da)
        throw ElementNotEnabledException("Verschieben ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
    // Both coordinates must be usable even though only one of them is read.
    PruefeEndlich(x, "x");
    PruefeEndlich(y, "y");
    auto& t = Teiler();
    const auto groesse = t.RenderSize();
    const Rect box = t.LokalZuWurzel().TransformiereBox(Rect{0, 0, groesse.Width, groesse.Height});
    const double delta = t.GetValue(GridSplitter::IstSpaltenTeilerProperty()) ? x - box.X : y - box.Y;
    if (!std::isfinite(delta)) return;
    t.SetzeBereich(std::max(l.Minimum, std::min(l.Wert + delta, l.Maximum)));
}

}  // namespace orvane::ui
