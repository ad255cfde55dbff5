/*
 * Forwards pointer presses and the row's own focus to the list box that holds it, which decides
 * about selection and current item. The row keeps no pointer to that list box but looks it up for
 * each event.
 */
#include "ui/controls/ListBoxItem.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/SelectorItemAutomationPeer.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

struct ListBoxItem::Handler {
    // Null when the row sits in no list box; both handlers then do nothing.
    static ListBox* Liste(ListBoxItem& i) { return dynamic_cast<ListBox*>(ItemsControl::ItemsControlFromItemContainer(&i)); }
    static void Registriere() {
        auto* k = &ListBoxItem::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                auto& i = *static_cast<ListBoxItem*>(s);
                if (ListBox* l = Liste(i)) l->Geklickt(i, e);
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::GotFocusEvent(), MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                auto& i = *static_cast<ListBoxItem*>(s);
                // Focus on an element inside the row's content arrives here too; only focus on the
                // row itself is reported.
                if (e.Source != s) return;
                if (ListBox* l = Liste(i)) l->ContainerFokussiert(i);
            }));
    }
};

ListBoxItem::ListBoxItem() {
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Listeneintrag);
    // Fills in a brush only where none is set yet, so an existing background stays.
    if (!GetValue(BackgroundProperty()))
        SetValue(BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255})),
                 Vorrang::Theme);
}

// Binds the background alone; a border brush or thickness set on the row is not passed to this
// border.
std::shared_ptr<FrameworkElement> ListBoxItem::Zeile(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto rand = std::make_shared<Border>();
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    rand->SetzeChild(Darsteller(k));
    return rand;
}

std::shared_ptr<const ControlTemplate> ListBoxItem::StandardVorlage() const {
    // One template serves all rows, but its function builds new elements for each use.
    static const auto vorlage = ControlTemplate::Fuer<ListBoxItem>(
        [](ListBoxItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Zeile(&k); });
    return vorlage;
}

std::shared_ptr<AutomationPeer> ListBoxItem::OnCreateAutomationPeer() { return std::make_shared<SelectorItemAutomationPeer>(this); }

}  // namespace orvane::ui
