#include "ui/controls/ComboBox.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/ComboBoxItem.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Popup.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/controls/Vorlagenrand.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

namespace {
ComboBox& Box_(OrvaneObject& o) { return static_cast<ComboBox&>(o); }
bool Links(const PointerEventArgs& e) { return e.GeaenderteTaste == ZeigerTasten::Links; }
}  // namespace

struct ComboBox::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f, bool auchBehandelte = false) {
        EventManager::RegisterClassHandler(&ComboBox::Klasse(), ereignis,
                                           MacheHandler<A>([f](OrvaneObject* s, A& e) { f(Box_(*s), e); }),
                                           auchBehandelte);
    }
    static void Registriere() {
        Klasse<PointerEventArgs>(UIElement::PointerPressedEvent(), [](ComboBox& c, PointerEventArgs& e) { c.gedrueckt(e); },
                                 true);
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](ComboBox& c, KeyEventArgs& e) { c.tasteRunter(e); });
        Klasse<SelectionChangedEventArgs>(Selector::SelectionChangedEvent(),
                                          [](ComboBox& c, SelectionChangedEventArgs&) { c.auswahlGefolgt(); }, true);
    }
};

ComboBox::ComboBox() {
    static const bool einmal = [] {
        Handler::Registriere();
        IsDropDownOpenProperty();
        MaxDropDownHeightProperty();
        selectionBoxItemKey();
        IsEditableProperty();
        IsReadOnlyProperty();
        StaysOpenOnEditProperty();
        IsTextSearchEnabledProperty();
        IsTextSearchCaseSensitiveProperty();
        TextProperty();
        PlaceholderTextProperty();
        return true;
    }();
    (void)einmal;
    Modell().SetzeModus(SelectionMode::Single);
    SetValue(ItemsPanelProperty(), ListBox::Listenpanel(), Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Kombinationsfeld);
    zu_ = MacheRueckruf<void(Popup&, const EventArgs&)>([this](Popup&, const EventArgs&) { SetzeIsDropDownOpen(false); });
}

ComboBox::~ComboBox() {
    if (klappe_ != nullptr) klappe_->Closed.Entferne(zu_);
}

// ---- registration ----------------------------------------------------------------------------

const OrvanePropertyVon<bool>* ComboBox::IsDropDownOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("IsDropDownOpen");
    return p;
}

const OrvanePropertyVon<double>* ComboBox::MaxDropDownHeightProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<ComboBox>(
        "MaxDropDownHeight", {.Pruefung = [](const double& h) { return !std::isnan(h) && h >= 0; }, .Standardwert = 300});
    return p;
}

const OrvanePropertyKey<Inhalt>& ComboBox::selectionBoxItemKey() {
    static const auto k = OrvanePropertyVon<Inhalt>::RegisterReadOnly<ComboBox>("SelectionBoxItem");
    return k;
}

const OrvanePropertyVon<bool>* ComboBox::IsEditableProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("IsEditable");
    return p;
}

const OrvanePropertyVon<bool>* ComboBox::IsReadOnlyProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("IsReadOnly");
    return p;
}

const OrvanePropertyVon<bool>* ComboBox::StaysOpenOnEditProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("StaysOpenOnEdit");
    return p;
}

const OrvanePropertyVon<bool>* ComboBox::IsTextSearchEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("IsTextSearchEnabled", {.Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* ComboBox::IsTextSearchCaseSensitiveProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ComboBox>("IsTextSearchCaseSensitive");
    return p;
}

const OrvanePropertyVon<std::string>* ComboBox::TextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<ComboBox>("Text");
    return p;
}

const OrvanePropertyVon<std::string>* ComboBox::PlaceholderTextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<ComboBox>("PlaceholderText");
    return p;
}

// ---- template --------------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> ComboBox::Box(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto anzeige = k->Teil("PART_Anzeige", std::make_shared<ContentPresenter>());
    k->Binde(anzeige.get(), ContentPresenter::ContentProperty(), SelectionBoxItemProperty());
    k->Binde(anzeige.get(), ContentPresenter::ContentTemplateProperty(), ItemTemplateProperty());
    k->Binde(anzeige.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    k->Binde(anzeige.get(), FrameworkElement::VerticalAlignmentProperty(), Control::VerticalContentAlignmentProperty());
    k->Binde(anzeige.get(), FrameworkElement::HorizontalAlignmentProperty(), Control::HorizontalContentAlignmentProperty());
    auto host = k->Teil("PART_EditierHost", Vorlagenrand::Baue(*k));
    host->SetzeChild(anzeige);
    return host;
}

std::shared_ptr<Popup> ComboBox::Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto bildlauf = std::make_shared<ScrollViewer>();
    bildlauf->SetContent(ElementPanel(k));
    k->Binde(bildlauf.get(), FrameworkElement::MaxHeightProperty(), MaxDropDownHeightProperty());
    if (!rahmen) rahmen = Vorlagenrand::Baue(*k, false);
    rahmen->SetzeChild(bildlauf);
    k->Teil("PART_Liste", rahmen);
    auto popup = std::make_shared<Popup>();
    popup->Haenge(rahmen);
    popup->SetValue(Popup::StaysOpenProperty(), false);
    popup->SetValue(Popup::PlacementTargetProperty(), static_cast<UIElement*>(&k->TemplatedParent()));
    k->Teil("PART_Popup", popup);
    k->Binde(popup.get(), Popup::IsOpenProperty(), IsDropDownOpenProperty());
    return popup;
}

std::shared_ptr<const ControlTemplate> ComboBox::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto raster = std::make_shared<Grid>();
            raster->FuegeHinzu(Box(&k));
            raster->FuegeHinzu(Klappe(&k, nullptr));
            return raster;
        });
    return vorlage;
}

void ComboBox::OnApplyTemplate() {
    if (klappe_ != nullptr) klappe_->Closed.Entferne(zu_);
    klappe_ = GetTemplateChild<Popup>("PART_Popup").get();
    // A popup that closes itself (a press outside, Escape) closes the drop-down too.
    if (klappe_ != nullptr) klappe_->Closed.Hinzu(zu_);
}

bool ComboBox::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return element.Element() && &element.Element()->TypVon() == &ComboBoxItem::Klasse();
}

std::shared_ptr<UIElement> ComboBox::GetContainerForItemOverride() { return std::make_shared<ComboBoxItem>(); }

// ---- behaviour -------------------------------------------------------------------------------

bool ComboBox::ausKlappe(const OrvaneObject* quelle) const {
    if (klappe_ == nullptr) return false;
    return Popup::IstIn(dynamic_cast<const Visual*>(quelle), klappe_->Eintrag().get());
}

void ComboBox::gedrueckt(PointerEventArgs& e) {
    if (e.Handled || !Links(e) || ausKlappe(e.Source)) return;
    e.Handled = true;
    Focus();
    SetzeIsDropDownOpen(!IsDropDownOpen());
}

void ComboBox::Gewaehlt(ComboBoxItem& item, PointerEventArgs& e) {
    const int index = Generator().IndexFromContainer(&item);
    if (index < 0) return;
    e.Handled = true;
    Modell().Klicke(index, ModifierKeys::None);
    SetzeIsDropDownOpen(false);
    Focus();
}

void ComboBox::tasteRunter(KeyEventArgs& e) {
    if (e.Handled) return;
    const ModifierKeys m = e.Modifikatoren;
    const bool alt = m == ModifierKeys::Alt;
    if ((e.Key == Key::F4 && m == ModifierKeys::None) || (alt && (e.Key == Key::Down || e.Key == Key::Up))) {
        SetzeIsDropDownOpen(!IsDropDownOpen());
        e.Handled = true;
        return;
    }
    if ((e.Key == Key::Enter || e.Key == Key::Escape) && m == ModifierKeys::None) {
        if (!IsDropDownOpen()) return;
        SetzeIsDropDownOpen(false);
        e.Handled = true;
        return;
    }
    if (m != ModifierKeys::None) return;
    const int anzahl = Items().Count();
    if (anzahl == 0) return;
    const int jetzt = SelectedIndex();
    int ziel;
    switch (e.Key) {
        case Key::Up: ziel = jetzt < 0 ? 0 : jetzt - 1; break;
        case Key::Down: ziel = jetzt + 1; break;
        case Key::Home: ziel = 0; break;
        case Key::End: ziel = anzahl - 1; break;
        default: return;
    }
    e.Handled = true;
    ziel = std::clamp(ziel, 0, anzahl - 1);
    Modell().Navigiere(ziel, ModifierKeys::None);
    BringIndexIntoView(ziel);
}

void ComboBox::auswahlGefolgt() {
    // A row element cannot stand in the selection area as well: it shows the row's content.
    Inhalt anzeige = SelectedItem();
    if (const auto& element = anzeige.Element()) {
        const auto* zeile = dynamic_cast<const ContentControl*>(element.get());
        anzeige = zeile != nullptr && !zeile->Content().Element() ? zeile->Content() : Inhalt();
    }
    SetValue(selectionBoxItemKey(), anzeige);
    for (int i = 0; i < Items().Count(); ++i)
        if (auto* zeile = dynamic_cast<ComboBoxItem*>(Generator().ContainerFromIndex(i)))
            zeile->SetValue(ComboBoxItem::isHighlightedKey(), i == SelectedIndex());
}

}  // namespace orvane::ui
