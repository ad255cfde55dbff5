#pragma once

// One row of a menu: a header with an optional access key ("_Datei" shows "Datei" and answers
// to D), a check mark, an icon, a shown key gesture and a command, and a submenu of its own
// items that opens in a popup of its template. Its role follows where it sits (a menu bar or a
// submenu) and whether it has items. Submenus open and close at once on press, hover and keys;
// they nest at most 32 deep. The native menu bridge reads it as a menu source.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/ButtonBase.h"
#include "ui/controls/HeaderedItemsControl.h"
#include "ui/controls/IBefehl.h"
#include "ui/controls/MenuItemRole.h"
#include "ui/eingabe/IMenuequelle.h"
#include "ui/eingabe/Key.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class Border;
class ContextMenu;
class FluentGlyphe;
class KeyEventArgs;
class Popup;
class PointerEventArgs;
class TextInputEventArgs;
class VorlagenKontext;

class MenuItem : public HeaderedItemsControl, public IMenuequelle {
    ORVANE_UI_TYP(MenuItem, HeaderedItemsControl)

public:
    static constexpr int Hoechsttiefe = 32;

    MenuItem();
    ~MenuItem() override;

    static const RoutedEvent* ClickEvent();
    static const OrvanePropertyVon<std::shared_ptr<IBefehl>>* CommandProperty();
    static const OrvanePropertyVon<Inhalt>* CommandParameterProperty();
    static const OrvanePropertyVon<bool>* IsCheckableProperty();
    static const OrvanePropertyVon<bool>* IsCheckedProperty();
    static const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* IconProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* InputGestureTextProperty();
    static const OrvanePropertyVon<std::string>* AngezeigteGesteProperty() { return gesteKey().Property; }
    static const OrvanePropertyVon<bool>* IsSubmenuOpenProperty();
    static const OrvanePropertyVon<MenuItemRole>* RoleProperty() { return rolleKey().Property; }
    static const OrvanePropertyVon<Inhalt>* AnzeigeKopfProperty() { return kopfKey().Property; }

    bool IsChecked() const override { return GetValue(IsCheckedProperty()); }
    bool IsCheckable() const override { return GetValue(IsCheckableProperty()); }
    bool IsSubmenuOpen() const { return GetValue(IsSubmenuOpenProperty()); }
    void SetzeSubmenuOffen(bool offen) { SetValue(IsSubmenuOpenProperty(), offen); }
    MenuItemRole Role() const { return GetValue(RoleProperty()); }
    std::string AngezeigteGeste() const { return GetValue(AngezeigteGesteProperty()); }
    Inhalt AnzeigeKopf() const { return GetValue(AnzeigeKopfProperty()); }
    std::shared_ptr<IBefehl> Command() const { return GetValue(CommandProperty()); }
    // The access key, upper-cased; 0 for none.
    char32_t Zugriffstaste() const { return zugriffstaste_; }
    bool HatUnterpunkte() const { return Items().Count() > 0; }
    // The items control the item belongs to (a menu or a submenu header), or none.
    ItemsControl* Besitzer() const;
    // The submenu popup of the current template, or none.
    Popup* Klappteil() const { return popup_.get(); }

    // Activates an enabled item: a leaf clicks, a header opens its submenu (and with
    // `fokusZuerst` focuses its first subitem).
    static void Betaetige(MenuItem* item, bool fokusZuerst);

    // ---- the item as the native menu bridge reads it ----
    int Anzahl() const override { return Items().Count(); }
    std::shared_ptr<IMenuequelle> Glied(int index) const override;
    bool HasItems() const override { return HeaderedItemsControl::HasItems(); }
    Menueart Art() const override { return Menueart::Menueeintrag; }
    bool IstSichtbar() const override { return Visibility() == ui::Visibility::Visible; }
    std::optional<std::string> KopfText() const override;
    std::string Textform() const override;
    std::string InputGestureText() const override { return AngezeigteGeste(); }
    bool IsEnabled() const override { return HeaderedItemsControl::IsEnabled(); }
    // Activates the item without focusing a submenu.
    void Betaetige() override { Betaetige(this, false); }
    virtual void OnClick();

    static std::shared_ptr<FrameworkElement> Zeile(VorlagenKontext* k, Border* flaeche, FluentGlyphe* haken,
                                                   FluentGlyphe* pfeil);
    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, Border* rahmen);

    static bool ZugriffstasteDruecken(const ItemsControl& ic, char32_t zeichen);
    static char32_t Zeichen(Key key);
    static char32_t ZeichenAusText(char32_t zeichen);
    static ContextMenu* Wurzel(const MenuItem* item);
    static int Tiefe(const MenuItem* item);
    static MenuItem* ObersterKopf(const MenuItem* item);
    static MenuItem* Kopf(const Visual* element);
    static MenuItem* Nachbar(const ItemsControl& ic, int richtung, const MenuItem* aktuell);
    static void Vorbereiten(UIElement& container, const Inhalt& element, const std::shared_ptr<const DataTemplate>& vorlage);
    // Closes the submenus of every other item of the owner.
    static void SchliesseGeschwister(const ItemsControl& ic, const MenuItem* ausser);

    void PruefeCommand();
    // `besitzer` names the owner while the container is not yet in its host.
    void AktualisiereRolle(const ItemsControl* besitzer = nullptr);
    void NeueGeste();

    bool IsEnabledCore() const override { return befehlErlaubt_; }
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;
    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) override;
    void OnHeaderChanged(const Inhalt& neu) override;

    using BefehlsBeobachter = ButtonBase::BefehlsBeobachter;

protected:
    Groesse MeasureOverride(double width, double height) override;

private:
    struct Handler;
    friend struct Handler;
    static void registriereEingabe();
    static const OrvanePropertyKey<std::string>& gesteKey();
    static const OrvanePropertyKey<MenuItemRole>& rolleKey();
    static const OrvanePropertyKey<Inhalt>& kopfKey();

    void submenuGeaendert(bool offen);
    void aktualisiereAutomation();
    void popupZu();
    void popupSchliessen();
    void befehlGewechselt(const std::shared_ptr<IBefehl>& neu);

    // input
    void gedrueckt(PointerEventArgs& e);
    void losgelassen(PointerEventArgs& e);
    void betreten();
    void taste(KeyEventArgs& e);
    void text(TextInputEventArgs& e);
    static void wechsleLeiste(MenuItem* item, int richtung);

    char32_t zugriffstaste_ = 0;
    bool befehlErlaubt_ = true;
    std::shared_ptr<BefehlsBeobachter> beobachter_;
    std::shared_ptr<Popup> popup_;
    Rueckruf<void(Popup&, const EventArgs&)> popupZuHandler_;
};

}  // namespace orvane::ui
