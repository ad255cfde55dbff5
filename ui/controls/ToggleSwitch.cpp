/*
 * Draws a toggle button as a sliding switch and supplies the values its template binds to. The
 * checked state and its changes come from ToggleButton; the code here only turns them into
 * colours, a knob position and a label. Small static functions compute these from the current
 * properties, and the bindings in StandardVorlage call them again when one of the properties
 * listed with the binding changes. A binding therefore has to list what its function reads.
 */
#include "ui/controls/ToggleSwitch.h"

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Interpolationen.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;

// The colour of the switch while it is off, used for both the outline and the knob: the control's
// background if one is set, otherwise the shared grey.
Pinsel AusFarbe(const ToggleSwitch& s) {
    Pinsel b = s.GetValue(Control::BackgroundProperty());
    return b ? b : ToggleSwitch::Spurpinsel();
}
}  // namespace

ToggleSwitch::ToggleSwitch() {
    OnContentProperty();
    OffContentProperty();
}

const OrvanePropertyVon<Inhalt>* ToggleSwitch::OnContentProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<ToggleSwitch>("OnContent");
    return p;
}

const OrvanePropertyVon<Inhalt>* ToggleSwitch::OffContentProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<ToggleSwitch>("OffContent");
    return p;
}

const std::shared_ptr<const Uebergang<Thickness>>& ToggleSwitch::Knopfuebergang() {
    // A tick is 100 ns, so 1670000 ticks make 167 ms. One immutable transition object serves all
    // switches.
    static const auto u = std::make_shared<const Uebergang<Thickness>>(plattform::Dauer::AusTicks(1670000),
                                                                      &Interpolationen::Dicke, &Beschleunigungen::Auslaufend);
    return u;
}

const std::shared_ptr<Brush>& ToggleSwitch::Spurpinsel() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0x9E, 0x60, 0x60, 0x60});
    return p;
}

const std::shared_ptr<Brush>& ToggleSwitch::KnopfpinselAn() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF});
    return p;
}

// The cast yields null for a null pointer as well as for an element that is no toggle button, so
// both count as off. So does the undetermined state, since an empty optional is not equal to true.
bool ToggleSwitch::An(const UIElement* element) {
    const auto* t = dynamic_cast<const ToggleButton*>(element);
    return t != nullptr && t->IsChecked() == true;
}

// The left margin alone places the knob, which is left-aligned in a track 40 wide. With the
// resting diameter of 12, off leaves 4 on the left and on leaves 40 - 24 - 12 = 4 on the right. A
// change of track width or diameter has to be matched here.
Thickness ToggleSwitch::KnopfRand(const ToggleSwitch& schalter) {
    return Thickness{schalter.IsChecked() == true ? 24.0 : 4.0, 0, 0, 0};
}

// The knob grows from 12 to 14 while pressed. Since the margin stays, it grows to the right: when
// on it then ends at 24 + 14 = 38, still inside the track. Null or an element that is no button
// gets 12.
double ToggleSwitch::Durchmesser(const UIElement* element) {
    const auto* b = dynamic_cast<const ButtonBase*>(element);
    return b != nullptr && b->IsPressed() ? 14 : 12;
}

// The label of the current state wins; if it is empty, the ordinary content is shown. A switch
// with only Content set thus keeps the same label in both states, and undetermined uses the off
// label.
Inhalt ToggleSwitch::Beschriftung(const ToggleSwitch& schalter) {
    Inhalt i = schalter.GetValue(schalter.IsChecked() == true ? OnContentProperty() : OffContentProperty());
    return i.Leer() ? schalter.Content() : i;
}

std::shared_ptr<const ControlTemplate> ToggleSwitch::StandardVorlage() const {
    // The template is built once and shared by all switches, so the bindings take the control as
    // an argument instead of capturing one.
    static const auto vorlage = ControlTemplate::Fuer<ToggleSwitch>(
        [](ToggleSwitch&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            using S = ToggleSwitch;
            const auto* checked = IsCheckedProperty();
            const auto* enabled = UIElement::IsEnabledProperty();
            const auto* vorder = Control::ForegroundProperty();
            const auto* hinter = Control::BackgroundProperty();
            auto sw = [](Control& c) -> S& { return static_cast<S&>(c); };

            auto pille = k.Teil("PART_Pille", std::make_shared<Border>());
            pille->SetValue(FrameworkElement::WidthProperty(), 40.0);
            pille->SetValue(FrameworkElement::HeightProperty(), 20.0);
            pille->SetValue(Border::CornerRadiusProperty(), CornerRadius{10, 10, 10, 10});
            pille->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
            pille->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            // Filled with the effective foreground when on and empty when off. The outline below
            // does the opposite, so the track shows either a fill or a border.
            k.Binde<Pinsel>(pille.get(), Border::BackgroundProperty(),
                            [sw](Control& c) -> Pinsel { return An(&c) ? TextElement::WirksamerVordergrund(&sw(c)) : nullptr; },
                            nullptr, checked, enabled, vorder, hinter);
            k.Binde<Pinsel>(pille.get(), Border::BorderBrushProperty(),
                            [sw](Control& c) -> Pinsel { return An(&c) ? nullptr : AusFarbe(sw(c)); }, nullptr, checked,
                            enabled, vorder, hinter);

            auto knopf = k.Teil("PART_Knopf", std::make_shared<Border>());
            knopf->SetValue(FrameworkElement::WidthProperty(), 12.0);
            knopf->SetValue(FrameworkElement::HeightProperty(), 12.0);
            knopf->SetValue(Border::CornerRadiusProperty(), CornerRadius{6, 6, 6, 6});
            knopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
            knopf->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            const auto* gedrueckt = ButtonBase::IsPressedProperty();
            for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
                k.Binde<double>(knopf.get(), seite, [](Control& c) { return Durchmesser(&c); }, nullptr, gedrueckt);
            // Half the diameter keeps the knob a circle at both sizes: radius 6 at 12, radius 7 at
            // 14.
            k.Binde<CornerRadius>(knopf.get(), Border::CornerRadiusProperty(),
                                  [](Control& c) {
                                      const double r = Durchmesser(&c) / 2;
                                      return CornerRadius{r, r, r, r};
                                  },
                                  nullptr, gedrueckt);
            // The only binding with a transition: the knob slides, while colours and size switch
            // at once.
            k.Binde<Thickness>(knopf.get(), FrameworkElement::MarginProperty(),
                               [sw](Control& c) { return KnopfRand(sw(c)); }, Knopfuebergang(), checked);
            k.Binde<Pinsel>(knopf.get(), Border::BackgroundProperty(),
                            [sw](Control& c) -> Pinsel { return An(&c) ? KnopfpinselAn() : AusFarbe(sw(c)); }, nullptr,
                            checked, enabled, vorder, hinter);

            auto raster = std::make_shared<Grid>();
            raster->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            // Both parts share the grid's single cell, and the later child is drawn on top, so the
            // knob has to follow the track.
            raster->FuegeHinzu(pille);
            raster->FuegeHinzu(knopf);

            auto inhalt = k.Teil("PART_Inhalt", std::make_shared<ContentPresenter>());
            inhalt->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 0, 0, 0});
            inhalt->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            // Beschriftung may read any of these four properties, so all of them are listed.
            k.Binde<Inhalt>(inhalt.get(), ContentPresenter::ContentProperty(), [sw](Control& c) { return Beschriftung(sw(c)); },
                            nullptr, checked, OnContentProperty(), OffContentProperty(), ContentControl::ContentProperty());

            auto wurzel = std::make_shared<StackPanel>();
            wurzel->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
            wurzel->FuegeHinzu(raster);
            wurzel->FuegeHinzu(inhalt);
            return wurzel;
        });
    return vorlage;
}

}  // namespace orvane::ui
