#include "ui/controls/SplitContainer.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/ContentPresenter.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/Grid.h"

namespace orvane::ui {

namespace {
template <class T>
PropertyMetadata<T> Neu(T standard = T{}, std::function<bool(const T&)> pruefung = nullptr) {
    return {.Geaendert = [](OrvaneObject& o, const T&, const T&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
            .Pruefung = std::move(pruefung),
            .Standardwert = standard};
}
bool Laenge(const double& d) { return std::isfinite(d) && d >= 0; }
}  // namespace

SplitContainer::SplitContainer() {
    SetValue(FocusableProperty(), false, Vorrang::Theme);
    Panel1Property();
    Panel2Property();
    OrientationProperty();
    SplitterDistanceProperty();
    SplitterWidthProperty();
    Panel1MinSizeProperty();
    Panel2MinSizeProperty();
    FixedPanelProperty();
    IsSplitterFixedProperty();
    Panel1CollapsedProperty();
    Panel2CollapsedProperty();
}

#define ORVANE_EIGENSCHAFT(Name, Typ, ...)                                                     \
    const OrvanePropertyVon<Typ>* SplitContainer::Name##Property() {                           \
        static const auto* p = OrvanePropertyVon<Typ>::Register<SplitContainer>(#Name, __VA_ARGS__); \
        return p;                                                                              \
    }
ORVANE_EIGENSCHAFT(Panel1, Inhalt, Neu<Inhalt>())
ORVANE_EIGENSCHAFT(Panel2, Inhalt, Neu<Inhalt>())
ORVANE_EIGENSCHAFT(Orientation, ui::Orientation,
                   Neu<ui::Orientation>(ui::Orientation::Vertical,
                                        [](const ui::Orientation& o) { return static_cast<unsigned>(o) < 2; }))
ORVANE_EIGENSCHAFT(SplitterDistance, double, Neu<double>(50, &Laenge))
ORVANE_EIGENSCHAFT(SplitterWidth, double, Neu<double>(4, &Laenge))
ORVANE_EIGENSCHAFT(Panel1MinSize, double, Neu<double>(25, &Laenge))
ORVANE_EIGENSCHAFT(Panel2MinSize, double, Neu<double>(25, &Laenge))
ORVANE_EIGENSCHAFT(FixedPanel, ui::FixedPanel,
                   Neu<ui::FixedPanel>(ui::FixedPanel::None, [](const ui::FixedPanel& f) { return static_cast<unsigned>(f) < 3; }))
ORVANE_EIGENSCHAFT(IsSplitterFixed, bool, Neu<bool>())
ORVANE_EIGENSCHAFT(Panel1Collapsed, bool, Neu<bool>())
ORVANE_EIGENSCHAFT(Panel2Collapsed, bool, Neu<bool>())
#undef ORVANE_EIGENSCHAFT

std::shared_ptr<const ControlTemplate> SplitContainer::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<SplitContainer>(
        [](SplitContainer&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto raster = k.Teil("PART_Raster", std::make_shared<Grid>());
            auto eins = k.Teil("PART_Bereich1", std::make_shared<ContentPresenter>());
            k.Binde(eins.get(), ContentPresenter::ContentProperty(), Panel1Property());
            auto zwei = k.Teil("PART_Bereich2", std::make_shared<ContentPresenter>());
            k.Binde(zwei.get(), ContentPresenter::ContentProperty(), Panel2Property());
            auto teiler = k.Teil("PART_Teiler", std::make_shared<GridSplitter>());
            teiler->SetValue(HorizontalAlignmentProperty(), ui::HorizontalAlignment::Stretch);
            for (int i = 0; i < 3; ++i) {
                raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
                raster->RowDefinitions().Add(std::make_shared<RowDefinition>());
            }
            raster->FuegeHinzu(eins);
            raster->FuegeHinzu(zwei);
            raster->FuegeHinzu(teiler);
            return raster;
        });
    return vorlage;
}

Groesse SplitContainer::MeasureOverride(double width, double height) {
    ApplyTemplate();
    ordne(width, height);
    return Control::MeasureOverride(width, height);
}

// Writes the grid's definitions and the parts' cells from the properties. A splitter move since the
// last pass shows as definitions that differ from what was written: the first pane's size is read
// back from them into `SplitterDistance` first. A new room moves the distance as `FixedPanel` says.
void SplitContainer::ordne(double width, double height) {
    auto raster = GetTemplateChild<Grid>("PART_Raster");
    if (!raster) return;
    while (raster->ColumnDefinitions().Count() < 3) raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
    while (raster->RowDefinitions().Count() < 3) raster->RowDefinitions().Add(std::make_shared<RowDefinition>());
    const bool spalten = GetValue(OrientationProperty()) == ui::Orientation::Vertical;
    const std::shared_ptr<UIElement> teile[3] = {GetTemplateChild<UIElement>("PART_Bereich1"),
                                                 GetTemplateChild<UIElement>("PART_Teiler"),
                                                 GetTemplateChild<UIElement>("PART_Bereich2")};
    const bool zu1 = GetValue(Panel1CollapsedProperty()), zu2 = GetValue(Panel2CollapsedProperty());
    const bool zu[3] = {zu1, zu1 || zu2, zu2};
    for (int i = 0; i < 3; ++i) {
        UIElement* t = teile[i].get();
        if (t == nullptr) continue;
        Grid::Setze(t, spalten ? Grid::ColumnProperty() : Grid::RowProperty(), i);
        Grid::Setze(t, spalten ? Grid::RowProperty() : Grid::ColumnProperty(), 0);
        const auto sicht = zu[i] ? ui::Visibility::Collapsed : ui::Visibility::Visible;
        if (t->GetValue(VisibilityProperty()) != sicht) t->SetValue(VisibilityProperty(), sicht);
    }
    if (auto* g = dynamic_cast<GridSplitter*>(teile[1].get())) {
        const auto richtung = spalten ? GridResizeDirection::Columns : GridResizeDirection::Rows;
        if (g->GetValue(GridSplitter::ResizeDirectionProperty()) != richtung)
            g->SetValue(GridSplitter::ResizeDirectionProperty(), richtung);
        if (g->GetValue(GridSplitter::ResizeBehaviorProperty()) != GridResizeBehavior::PreviousAndNext)
            g->SetValue(GridSplitter::ResizeBehaviorProperty(), GridResizeBehavior::PreviousAndNext);
        const bool an = !GetValue(IsSplitterFixedProperty());
        if (g->GetValue(IsEnabledProperty()) != an) g->SetValue(IsEnabledProperty(), an);
    }
    auto def = [&](bool achse, int i) -> DefinitionBase& {
        return achse ? static_cast<DefinitionBase&>(raster->ColumnDefinitions().Item(i))
                     : static_cast<DefinitionBase&>(raster->RowDefinitions().Item(i));
    };
    auto setze = [](DefinitionBase& d, const GridLength& l, double minimum) {
        if (!d.Laenge().Gleich(l)) d.Setze(l);
        if (d.Minimum() != minimum) d.SetzeMinimum(minimum);
    };
    // The cross axis: one definition holds everything.
    setze(def(!spalten, 0), GridLength::Star(1), 0);
    setze(def(!spalten, 1), GridLength::Pixel(0), 0);
    setze(def(!spalten, 2), GridLength::Pixel(0), 0);

    const double raum = spalten ? width : height;
    const double breite = zu1 || zu2 ? 0 : GetValue(SplitterWidthProperty());
    const double nutzbar = std::max(0.0, raum - breite);
    const bool endlich = std::isfinite(nutzbar);
    const auto fest = GetValue(FixedPanelProperty());
    DefinitionBase &erste = def(spalten, 0), &zweite = def(spalten, 2);
    double abstand = GetValue(SplitterDistanceProperty());
    const double alt = geschrieben_.Nutzbar;
    if (!zu1 && !zu2 && alt >= 0 && std::isfinite(alt) && geschrieben_.Spalten == spalten) {
        const GridLength a = erste.Laenge(), b = zweite.Laenge();
        double neu = abstand;
        if (!a.Gleich(geschrieben_.Erste) || !b.Gleich(geschrieben_.Zweite)) {
            if (a.Einheit == GridUnitType::Pixel)
                neu = a.Value;
            else if (b.Einheit == GridUnitType::Pixel)
                neu = alt - b.Value;
            else if (a.Value + b.Value > 0)
                neu = alt * a.Value / (a.Value + b.Value);
        } else if (endlich && nutzbar != alt) {
            if (fest == ui::FixedPanel::None && alt > 0) neu = abstand * nutzbar / alt;
            if (fest == ui::FixedPanel::Panel2) neu = abstand + (nutzbar - alt);
        }
        neu = std::max(0.0, neu);
        if (std::isfinite(neu) && neu != abstand) {
            SetValue(SplitterDistanceProperty(), neu);
            abstand = neu;
        }
    }
    const double min1 = GetValue(Panel1MinSizeProperty()), min2 = GetValue(Panel2MinSizeProperty());
    double d = abstand;
    if (endlich) d = std::clamp(std::min(std::max(d, min1), nutzbar - min2), 0.0, nutzbar);
    GridLength l1, l2;
    if (zu1) {
        l1 = GridLength::Pixel(0);
        l2 = GridLength::Star(1);
    } else if (zu2) {
        l1 = GridLength::Star(1);
        l2 = GridLength::Pixel(0);
    } else if (!endlich || fest == ui::FixedPanel::Panel1) {
        l1 = GridLength::Pixel(d);
        l2 = GridLength::Star(1);
    } else if (fest == ui::FixedPanel::Panel2) {
        l1 = GridLength::Star(1);
        l2 = GridLength::Pixel(nutzbar - d);
    } else {
        l1 = GridLength::Star(d);
        l2 = GridLength::Star(nutzbar - d);
    }
    const bool beide = !zu1 && !zu2;
    setze(erste, l1, beide ? min1 : 0);
    setze(def(spalten, 1), GridLength::Pixel(breite), 0);
    setze(zweite, l2, beide ? min2 : 0);
    geschrieben_ = Geschrieben{l1, l2, beide && endlich ? nutzbar : -1, spalten};
}

}  // namespace orvane::ui
