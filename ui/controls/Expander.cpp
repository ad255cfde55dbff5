#include "ui/controls/Expander.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ExpanderAutomationPeer.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGlyphe.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;

Expander& Aufklapper(OrvaneObject* o) { return *static_cast<Expander*>(o); }

// A header row without a background of its own still catches the pointer over its whole width.
const Pinsel& Durchsichtig() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
    return p;
}

Dock KopfSeite(ExpandDirection richtung) {
    switch (richtung) {
        case ExpandDirection::Up: return Dock::Bottom;
        case ExpandDirection::Left: return Dock::Right;
        case ExpandDirection::Right: return Dock::Left;
        default: return Dock::Top;
    }
}
}  // namespace

struct Expander::Handler {
    static void Registriere() {
        auto* k = &Expander::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                auto& x = Aufklapper(s);
                if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
                if (!ImKopf(x, dynamic_cast<const Visual*>(e.Source))) return;
                e.Handled = true;
                x.Umschalten();
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                // Only the expander's own keys: Space in a text box inside the content is the box's.
                if (e.Handled || e.Source != s || e.Modifikatoren != ModifierKeys::None) return;
                if (e.Key != Key::Enter && e.Key != Key::Space) return;
                e.Handled = true;
                Aufklapper(s).Umschalten();
            }));
    }
};

Expander::Expander() {
    static const bool einmal = [] {
        ExpandedEvent();
        CollapsedEvent();
        IsExpandedProperty();
        ExpandDirectionProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    auto& a = AutomationDaten();
    a.SetzeRolle(AutomationRolle::Gruppe);
    a.SetzeAktionen(AutomationAktionen::AufZuklappen);
    a.Ausfuehren = [this](AutomationAktionen aktion) {
        if (aktion == AutomationAktionen::AufZuklappen) Umschalten();
    };
}

const RoutedEvent* Expander::ExpandedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Expanded", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* Expander::CollapsedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Collapsed", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyVon<bool>* Expander::IsExpandedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Expander>(
        "IsExpanded", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) { Aufklapper(&o).Gewechselt(neu); }});
    return p;
}

const OrvanePropertyVon<ExpandDirection>* Expander::ExpandDirectionProperty() {
    static const auto* p = OrvanePropertyVon<ui::ExpandDirection>::Register<Expander>(
        "ExpandDirection",
        {.Geaendert = [](OrvaneObject& o, const ui::ExpandDirection&,
                         const ui::ExpandDirection&) { Aufklapper(&o).InvalidateMeasure(); },
         .Pruefung = [](const ui::ExpandDirection& r) { return static_cast<std::uint8_t>(r) < 4; }});
    return p;
}

void Expander::Umschalten() { SetValue(IsExpandedProperty(), !IsExpanded()); }

void Expander::Gewechselt(bool offen) {
    auto& a = AutomationDaten();
    auto z = static_cast<std::uint16_t>(a.Zustand());
    const auto offenBit = static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt);
    a.SetzeZustand(static_cast<AutomationZustand>(offen ? (z | offenBit) : (z & ~offenBit)));
    RoutedEventArgs e(offen ? ExpandedEvent() : CollapsedEvent());
    RaiseEvent(&e);
}

GlyphenForm Expander::Zeichen(const Expander& expander) {
    const bool offen = expander.IsExpanded();
    switch (expander.ExpandDirection()) {
        case ExpandDirection::Up: return offen ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
        case ExpandDirection::Left: return offen ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
        case ExpandDirection::Right: return offen ? GlyphenForm::PfeilLinks : GlyphenForm::PfeilRechts;
        default: return offen ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
    }
}

bool Expander::ImKopf(const Expander& expander, const Visual* element) {
    const auto* kontext = expander.Vorlagenkontext();
    const UIElement* kopf = kontext != nullptr ? kontext->FindeTeil("PART_Kopfzeile") : nullptr;
    if (kopf == nullptr) return true;
    const Visual* v = element;
    for (int n = 0; v != nullptr && n < Tiefengrenze; ++n, v = v->VisualParent()) {
        if (v == kopf) return true;
        if (v == &expander) return false;
    }
    return false;
}

std::shared_ptr<FrameworkElement> Expander::Aufbau(VorlagenKontext* k, const std::shared_ptr<UIElement>& zeichen) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto reihe = std::make_shared<StackPanel>();
    reihe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    reihe->SetValue(StackPanel::SpacingProperty(), 8.0);
    if (zeichen) reihe->FuegeHinzu(zeichen);
    reihe->FuegeHinzu(Kopfdarsteller(k));

    auto kopf = k->Teil("PART_Kopfzeile", std::make_shared<Border>());
    kopf->SetzeChild(reihe);
    k->Binde<Pinsel>(kopf.get(), Border::BackgroundProperty(),
                     [](Control& c) -> Pinsel {
                         Pinsel b = c.GetValue(Control::BackgroundProperty());
                         return b ? b : Durchsichtig();
                     },
                     nullptr, Control::BackgroundProperty());
    k->Binde(kopf.get(), Border::PaddingProperty(), Control::PaddingProperty());
    k->Binde<Dock>(kopf.get(), DockPanel::DockProperty(),
                   [](Control& c) { return KopfSeite(c.GetValue(ExpandDirectionProperty())); }, nullptr,
                   ExpandDirectionProperty());

    auto inhalt = Darsteller(k);
    k->Binde<ui::Visibility>(inhalt.get(), Visual::VisibilityProperty(),
                             [](Control& c) {
                                 return c.GetValue(IsExpandedProperty()) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
                             },
                             nullptr, IsExpandedProperty());

    auto wurzel = std::make_shared<DockPanel>();
    wurzel->FuegeHinzu(kopf);
    wurzel->FuegeHinzu(inhalt);
    return wurzel;
}

std::shared_ptr<const ControlTemplate> Expander::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<Expander>(
        [](Expander&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto glyphe = std::make_shared<FluentGlyphe>();
            glyphe->SetValue(FrameworkElement::WidthProperty(), 12.0);
            glyphe->SetValue(FrameworkElement::HeightProperty(), 12.0);
            k.Binde<GlyphenForm>(glyphe.get(), FluentGlyphe::FormProperty(),
                                 [](Control& c) { return Zeichen(static_cast<Expander&>(c)); }, nullptr,
                                 IsExpandedProperty(), ExpandDirectionProperty());
            k.Binde(glyphe.get(), FluentGlyphe::FuellungProperty(), Control::ForegroundProperty());
            return Aufbau(&k, glyphe);
        });
    return vorlage;
}

std::shared_ptr<AutomationPeer> Expander::OnCreateAutomationPeer() {
    return std::make_shared<ExpanderAutomationPeer>(this);
}

}  // namespace orvane::ui
