/*
 * Presents one node of the tree as a row and reports presses, focus and expansion back to the
 * owning tree. The tree writes the node's state through read-only property keys, and the
 * template's bindings carry it to the indentation, expander, check box and tooltip. Expansion is
 * the exception: it can be set from outside, in which case the row asks the tree to open or close
 * the node, and the tree then writes back the state it reached. The row itself decides nothing
 * about selection or marks.
 */
#include "ui/controls/TreeViewItem.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToolTipService.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGlyphe.h"

namespace orvane::ui {

namespace {
// Zero alpha paints nothing, but the element still has a background brush and not a null one.
std::shared_ptr<Brush> Durchsichtig() { return std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255}); }

// Collapsed gives up the element's room, unlike the Hidden state used for the expander in Zeile.
ui::Visibility Sichtbar(bool ja) { return ja ? ui::Visibility::Visible : ui::Visibility::Collapsed; }

// Whether `v` is the part or lies inside it, walking up to the row.
bool Innerhalb(const Visual* v, const UIElement* teil, const Visual* zeile) {
    // A null source ends the loop at once, and a missing template part matches nothing, so both
    // count as outside. The limit bounds the walk if the row is never reached.
    for (int i = 0; v != nullptr && i < Visual::Tiefengrenze; ++i, v = v->VisualParent()) {
        if (v == teil) return true;
        if (v == zeile) return false;
    }
    return false;
}
}  // namespace

struct TreeViewItem::Handler {
    static void Registriere() {
        auto* k = &TreeViewItem::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                auto& i = *static_cast<TreeViewItem*>(s);
                // A press already taken by something inside the row neither selects the row nor
                // opens it.
                if (e.Handled) return;
                const bool links = e.GeaenderteTaste == ZeigerTasten::Links;
                if (!links && e.GeaenderteTaste != ZeigerTasten::Rechts) return;
                TreeView* baum = i.Baumansicht();
                if (baum == nullptr) return;
                bool aufAufklapper = false;
                // Only a left press can hit the expander; a right press there is treated like one
                // anywhere else on the row.
                if (links)
                    if (auto* kontext = i.Vorlagenkontext())
                        aufAufklapper = Innerhalb(dynamic_cast<const Visual*>(e.Source),
                                                  kontext->FindeTeil("PART_Aufklapper"), &i);
                baum->Gedrueckt(i, e, aufAufklapper);
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::GotFocusEvent(), MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                auto& i = *static_cast<TreeViewItem*>(s);
                // Focus gained by an element inside the row also arrives here and must not be
                // taken for focus on the row itself.
                if (e.Source != s) return;
                if (TreeView* baum = i.Baumansicht()) baum->ContainerFokussiert(i);
            }));
    }
};

TreeViewItem::TreeViewItem() {
    // Registers the class handlers with the first row only, so that each event is handled once
    // however many rows exist.
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Baumeintrag);
    // Fills in a background only if none is in effect yet, and at theme precedence instead of as a
    // local value.
    if (!GetValue(BackgroundProperty())) SetValue(BackgroundProperty(), Durchsichtig(), Vorrang::Theme);
}

// These keys are the write access to the row's read-only properties, used by the tree while it
// binds and refreshes rows. Each lives in a function static, so registration happens on first use
// and just once.
const OrvanePropertyKey<std::int32_t>& TreeViewItem::tiefeKey() {
    static const auto k = OrvanePropertyVon<std::int32_t>::RegisterReadOnly<TreeViewItem>("Tiefe");
    return k;
}
const OrvanePropertyKey<double>& TreeViewItem::einzugKey() {
    static const auto k = OrvanePropertyVon<double>::RegisterReadOnly<TreeViewItem>("Einzug");
    return k;
}
const OrvanePropertyKey<bool>& TreeViewItem::hatKinderKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TreeViewItem>("HatKinder");
    return k;
}
const OrvanePropertyKey<bool>& TreeViewItem::isSelectedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TreeViewItem>("IsSelected");
    return k;
}
const OrvanePropertyKey<bool>& TreeViewItem::hatHakenKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TreeViewItem>("HatHaken");
    return k;
}
// The default is spelled out because an empty optional would mean an undetermined mark, while a
// fresh row should start unchecked.
const OrvanePropertyKey<std::optional<bool>>& TreeViewItem::isCheckedKey() {
    static const auto k =
        OrvanePropertyVon<std::optional<bool>>::RegisterReadOnly<TreeViewItem>("IsChecked", {.Standardwert = false});
    return k;
}
const OrvanePropertyKey<bool>& TreeViewItem::isLockedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TreeViewItem>("IsLocked");
    return k;
}
// An empty optional means that there is no reason to show; Kaestchen turns it into an empty
// tooltip.
const OrvanePropertyKey<std::optional<std::string>>& TreeViewItem::sperrgrundKey() {
    static const auto k = OrvanePropertyVon<std::optional<std::string>>::RegisterReadOnly<TreeViewItem>("Sperrgrund");
    return k;
}

const OrvanePropertyVon<bool>* TreeViewItem::IsExpandedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TreeViewItem>(
        "IsExpanded", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            auto& i = static_cast<TreeViewItem&>(o);
            // Set while the tree itself writes the value during binding, release or after
            // SetzeOffen; passing that on would feed the tree's own change back to it.
            if (i.wirdGebunden_) return;
            TreeView* baum = i.Baumansicht();
            if (baum == nullptr) return;
            const int zeile = baum->Generator().IndexFromContainer(&i);
            // A container without a row gives index -1, which KnotenIn turns into null and
            // SetzeOffen ignores. Otherwise SetzeOffen ends by writing the state it reached into
            // this property.
            baum->SetzeOffen(baum->KnotenIn(zeile), neu);
        }});
    return p;
}

TreeView* TreeViewItem::Baumansicht() const {
    return dynamic_cast<TreeView*>(ItemsControl::ItemsControlFromItemContainer(this));
}

// Wraps a toggle button that merely displays the mark. The mark itself lives in the node and
// changes through the tree's Hake, after which the tree refreshes the row.
std::shared_ptr<FrameworkElement> TreeViewItem::Kaestchen(VorlagenKontext* k, const std::shared_ptr<ToggleButton>& anzeige) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    if (!anzeige) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "anzeige");
    // Needed to show the undetermined mark that the default rule gives to ancestors with mixed
    // children.
    anzeige->SetValue(ToggleButton::IsThreeStateProperty(), true);
    // With focus and hit testing off, the button cannot flip by itself and drift from the node,
    // and focus stays on the row, where the tree expects it.
    anzeige->SetValue(UIElement::FocusableProperty(), false);
    anzeige->SetValue(Visual::IsHitTestVisibleProperty(), false);
    k->Binde<std::optional<bool>>(
        anzeige.get(), ToggleButton::IsCheckedProperty(),
        [](Control& c) { return c.GetValue(IsCheckedProperty()); }, nullptr, IsCheckedProperty());
    k->Binde<bool>(
        anzeige.get(), UIElement::IsEnabledProperty(), [](Control& c) { return !c.GetValue(IsLockedProperty()); },
        nullptr, IsLockedProperty());
    auto rand = k->Teil("PART_Kaestchen", std::make_shared<Border>());
    rand->SetValue(FrameworkElement::MinWidthProperty(), 20.0);
    rand->SetValue(FrameworkElement::MinHeightProperty(), 20.0);
    rand->SetValue(Border::BackgroundProperty(), Durchsichtig());
    rand->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    rand->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 4, 0});
    rand->SetzeChild(anzeige);
    // A node without a box gives up the space, so its content moves left.
    k->Binde<ui::Visibility>(
        rand.get(), Visual::VisibilityProperty(), [](Control& c) { return Sichtbar(c.GetValue(HatHakenProperty())); },
        nullptr, HatHakenProperty());
    // The tooltip sits on the border because the button inside takes no part in hit testing.
    k->Binde<Inhalt>(
        rand.get(), ToolTipService::ToolTipProperty(),
        [](Control& c) {
            const auto grund = c.GetValue(SperrgrundProperty());
            return grund ? Inhalt(*grund) : Inhalt{};
        },
        nullptr, SperrgrundProperty());
    return rand;
}

// Lays out spacer, expander, extras and content from left to right. At depth 2 with an indentation
// of 16 the spacer is 32 wide, the expander fills 32 to 48, and the first extra or the content
// starts at 48.
std::shared_ptr<FrameworkElement> TreeViewItem::Zeile(VorlagenKontext* k, const std::shared_ptr<UIElement>& zeichen,
                                                      const std::vector<std::shared_ptr<UIElement>>& extras) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    if (!zeichen) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "zeichen");
    auto abstand = std::make_shared<Border>();
    k->Binde<double>(
        abstand.get(), FrameworkElement::WidthProperty(), [](Control& c) { return c.GetValue(EinzugProperty()); },
        nullptr, EinzugProperty());
    // The press handler looks this part up by the same name to tell the expander from the rest of
    // the row, so the two strings must stay equal.
    auto aufklapper = k->Teil("PART_Aufklapper", std::make_shared<Border>());
    aufklapper->SetValue(FrameworkElement::WidthProperty(), 16.0);
    aufklapper->SetValue(FrameworkElement::HeightProperty(), 16.0);
    aufklapper->SetValue(Border::BackgroundProperty(), Durchsichtig());
    aufklapper->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    aufklapper->SetzeChild(zeichen);
    // A row without children keeps the expander's room, so that siblings line up.
    k->Binde<ui::Visibility>(
        aufklapper.get(), Visual::VisibilityProperty(),
        [](Control& c) { return c.GetValue(HatKinderProperty()) ? ui::Visibility::Visible : ui::Visibility::Hidden; }, nullptr,
        HatKinderProperty());
    auto reihe = std::make_shared<StackPanel>();
    reihe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    reihe->FuegeHinzu(abstand);
    reihe->FuegeHinzu(aufklapper);
    // Null entries are skipped, so a template may pass an optional part without checking it first.
    for (const auto& extra : extras)
        if (extra) reihe->FuegeHinzu(extra);
    reihe->FuegeHinzu(Darsteller(k));
    auto rand = std::make_shared<Border>();
    // The outer border takes the row's background, so it covers the indentation as well as the
    // content.
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    rand->SetzeChild(reihe);
    return rand;
}

// One template serves all rows. The builder ignores the item it is given and captures nothing, so
// whatever differs between rows has to come in through bindings.
std::shared_ptr<const ControlTemplate> TreeViewItem::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<TreeViewItem>(
        [](TreeViewItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto glyphe = std::make_shared<FluentGlyphe>();
            glyphe->SetValue(FrameworkElement::WidthProperty(), 12.0);
            glyphe->SetValue(FrameworkElement::HeightProperty(), 12.0);
            k.Binde<GlyphenForm>(
                glyphe.get(), FluentGlyphe::FormProperty(),
                [](Control& c) {
                    // The arrow follows the row's IsExpanded, which the tree corrects after a
                    // refused opening, so it does not point down for a node that stayed closed.
                    return c.GetValue(IsExpandedProperty()) ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilRechts;
                },
                nullptr, IsExpandedProperty());
            k.Binde(glyphe.get(), FluentGlyphe::FuellungProperty(), Control::ForegroundProperty());
            auto haken = std::make_shared<ToggleButton>();
            // Gives the button the check box role for automation, because it stands for a mark
            // here and not for a switch.
            haken->AutomationDaten().SetzeRolle(AutomationRolle::Kontrollkaestchen);
            return Zeile(&k, glyphe, {Kaestchen(&k, haken)});
        });
    return vorlage;
}

}  // namespace orvane::ui
