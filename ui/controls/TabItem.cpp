#include "ui/controls/TabItem.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/TabItemAutomationPeer.h"

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ItemsControl.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

struct TabItem::Handler {
    template <class A>
    static void Melde(const RoutedEvent* ereignis, bool behandelt = false) {
        EventManager::RegisterClassHandler(&TabItem::Klasse(), ereignis,
                                           MacheHandler<A>([behandelt](OrvaneObject* s, A& e) {
                                               if (e.Handled) return;
                                               (void)static_cast<TabItem*>(s)->Leiste();
                                               if (behandelt) e.Handled = true;
                                           }));
    }
    static void Registriere() {
        Melde<RoutedEventArgs>(UIElement::GotFocusEvent());
        Melde<RoutedEventArgs>(UIElement::LostFocusEvent());
        Melde<DragEventArgs>(UIElement::DragEnterEvent());
        Melde<DragEventArgs>(UIElement::DragOverEvent());
        Melde<DragEventArgs>(UIElement::DragLeaveEvent());
        Melde<DragEventArgs>(UIElement::DropEvent(), true);
        EventManager::RegisterClassHandler(&TabItem::Klasse(), UIElement::PointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                                               if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
                                               (void)static_cast<TabItem*>(s)->Leiste();
                                           }));
    }
};

const OrvanePropertyKey<ui::TabStripPlacement>& TabItem::placementKey() {
    static const auto k = OrvanePropertyVon<ui::TabStripPlacement>::RegisterReadOnly<TabItem>("TabStripPlacement");
    return k;
}

TabItem::TabItem() {
    static const bool einmal = [] {
        IsTabStopProperty()->OverrideMetadata(&TabItem::Klasse(), false);
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    placementKey();
    AutomationDaten().SetzeRolle(AutomationRolle::Registerkarte);
}

std::shared_ptr<AutomationPeer> TabItem::OnCreateAutomationPeer() { return std::make_shared<TabItemAutomationPeer>(this); }

ItemsControl* TabItem::Leiste() const { return ItemsControl::ItemsControlFromItemContainer(this); }

std::shared_ptr<const ControlTemplate> TabItem::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<TabItem>([](TabItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = std::make_shared<Border>();
        // A transparent fill without a background, so the whole header catches the pointer.
        k.Binde<std::shared_ptr<Brush>>(
            rand.get(), Border::BackgroundProperty(),
            std::function<std::shared_ptr<Brush>(Control&)>([](Control& c) {
                auto b = c.GetValue(Control::BackgroundProperty());
                return b ? b : std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255}));
            }),
            nullptr, Control::BackgroundProperty());
        k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
        rand->SetzeChild(Kopfdarsteller(&k));
        return rand;
    });
    return vorlage;
}

}  // namespace orvane::ui
