/*
 * Lays out children one after another against the edges of a rectangle that shrinks with each of
 * them. Measuring adds up what the children take, and arranging walks the same list with the
 * desired sizes found there, so both must agree on order and on collapsed children. The edge is
 * stored on the child as an attached property, the fill switch on the panel.
 */
#include "ui/elemente/DockPanel.h"

#include <algorithm>

#include "ui/elemente/Saettigend.h"

namespace orvane::ui {

const OrvanePropertyVon<Dock>* DockPanel::DockProperty() {
    // The check admits the values 0 to 3, so the switch in ArrangeOverride covers each edge that
    // can be stored.
    static const auto* p = OrvanePropertyVon<ui::Dock>::RegisterAttached<DockPanel>(
        "Dock", {.Geaendert = [](OrvaneObject& o, const ui::Dock&, const ui::Dock&) { ElternNeuMessen<DockPanel>(o); },
                 .Pruefung = [](const ui::Dock& d) { return static_cast<unsigned>(d) < 4; },
                 .Standardwert = ui::Dock::Left});
    return p;
}

const OrvanePropertyVon<bool>* DockPanel::LastChildFillProperty() {
    // MeasureOverride does not read this flag, so a change needs a new arrangement but no new
    // measure.
    static const auto* p = OrvanePropertyVon<bool>::Register<DockPanel>(
        "LastChildFill",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<DockPanel&>(o).InvalidateArrange(); },
         .Standardwert = true});
    return p;
}

DockPanel::DockPanel() {
    DockProperty();
    LastChildFillProperty();
}

Dock DockPanel::GetDock(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(DockProperty());
}

void DockPanel::SetDock(UIElement* element, ui::Dock dock) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(DockProperty(), dock);
}

Groesse DockPanel::MeasureOverride(double width, double height) {
    // bw and bh are the space used so far, nw and nh the largest extent reached. A left child of
    // 30x20 gives nh 20 and bw 30; a top child of 50x10 after it gives nw 80 and bh 10; the result
    // is 80x20.
    double bw = 0, bh = 0, nw = 0, nh = 0;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        k->Measure(std::max(0.0, width - bw), std::max(0.0, height - bh));
        // A collapsed child is still measured but takes no room from the later ones.
        if (k->GemerkteSichtbarkeit() == ui::Visibility::Collapsed) continue;
        const Groesse d = k->DesiredSize();
        const ui::Dock dock = GetDock(k);
        if (dock == ui::Dock::Left || dock == ui::Dock::Right) {
            nh = std::max(nh, SPlus(bh, d.Height));
            bw = SPlus(bw, d.Width);
        } else {
            nw = std::max(nw, SPlus(bw, d.Width));
            bh = SPlus(bh, d.Height);
        }
    }
    return Groesse{std::max(nw, bw), std::max(nh, bh)};
}

Groesse DockPanel::ArrangeOverride(double width, double height) {
    UIElement* fuellend = nullptr;
    if (GetValue(LastChildFillProperty())) {
        UIElementCollection::Enumerator suche(*this);
        while (suche.MoveNext()) fuellend = suche.Current();
    }
    double links = 0, oben = 0, rechts = 0, unten = 0;
    UIElementCollection::Enumerator it(*this);
    while (it.MoveNext()) {
        UIElement* k = it.Current();
        if (k->GemerkteSichtbarkeit() == ui::Visibility::Collapsed) {
            k->Arrange(0, 0, 0, 0);
            continue;
        }
        const double rw = std::max(0.0, std::max(0.0, width - links) - rechts);
        const double rh = std::max(0.0, std::max(0.0, height - oben) - unten);
        const Groesse d = k->DesiredSize();
        if (k == fuellend) {
            k->Arrange(links, oben, rw, rh);
            continue;
        }
        switch (GetDock(k)) {
            case ui::Dock::Left:
                k->Arrange(links, oben, d.Width, rh);
                links = SPlus(links, d.Width);
                break;
            case ui::Dock::Top:
                k->Arrange(links, oben, rw, d.Height);
                oben = SPlus(oben, d.Height);
                break;
            case ui::Dock::Right:
                // Placed by its far edge: width 200, rechts 30 and a desired width of 50 give x =
                // 120.
                k->Arrange(std::max(0.0, std::max(0.0, width - rechts) - d.Width), oben, d.Width, rh);
                rechts = SPlus(rechts, d.Width);
                break;
            case ui::Dock::Bottom:
                k->Arrange(links, std::max(0.0, std::max(0.0, height - unten) - d.Height), rw, d.Height);
                unten = SPlus(unten, d.Height);
                break;
        }
    }
    return Groesse{width, height};
}

}  // namespace orvane::ui
