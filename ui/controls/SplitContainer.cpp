#include "ui/controls/SplitContainer.h"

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
            raster->FuegeHinzu(eins);
            raster->FuegeHinzu(zwei);
            raster->FuegeHinzu(teiler);
            return raster;
        });
    return vorlage;
}

}  // namespace orvane::ui
