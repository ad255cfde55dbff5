#pragma once

// The top-level element: a content control that is always the root of its tree and is shown
// through a host window. While open it keeps its registered properties and the host window in
// step both ways (a change the host reported is never sent back), negotiates closing with its
// handlers and its owned windows, runs modal dialogs whose result arrives as an `Erwartung` on
// the UI thread while the owner is disabled, picks the default and cancel buttons for Enter and
// Escape, dispatches access keys, and opens its own window menu on Alt+Space where the host
// window has no native one.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/CancelEventArgs.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/WindowState.h"
#include "ui/controls/WindowStyle.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/elemente/IFenster.h"
#include "ui/grafik/Point.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

class BeobachtbareListe;
class Button;
class ContextMenu;
class FensterVerbindung;
class IDateiauswahl;
class IOrvaneHost;
class KeyEventArgs;
struct SchliessenArgs;

class Window : public ContentControl, public IFenster {
    ORVANE_UI_TYP(Window, ContentControl)

public:
    static constexpr double StandardBreite = 800;
    static constexpr double StandardHoehe = 600;
    static constexpr double Lagegrenze = 1000000;
    static constexpr int Kettengrenze = 1024;
    static constexpr std::int64_t Besuchsgrenze = 1000000;

    Window();
    ~Window() override;

    static const OrvanePropertyVon<std::string>* TitleProperty();
    static const OrvanePropertyVon<ui::WindowState>* WindowStateProperty();
    static const OrvanePropertyVon<bool>* IsActiveProperty() { return isActiveKey().Property; }
    static const OrvanePropertyVon<double>* LeftProperty();
    static const OrvanePropertyVon<double>* TopProperty();
    static const OrvanePropertyVon<bool>* ShowInTaskbarProperty();
    static const OrvanePropertyVon<bool>* TopmostProperty();
    static const OrvanePropertyVon<ui::WindowStyle>* WindowStyleProperty();
    static const OrvanePropertyVon<bool>* ShowActivatedProperty();

    std::string Title() const override { return GetValue(TitleProperty()); }
    ui::WindowState WindowState() const { return GetValue(WindowStateProperty()); }
    bool IsActive() const { return GetValue(IsActiveProperty()); }
    double Left() const { return GetValue(LeftProperty()); }
    double Top() const { return GetValue(TopProperty()); }
    bool ShowInTaskbar() const override { return GetValue(ShowInTaskbarProperty()); }
    bool Topmost() const override { return GetValue(TopmostProperty()); }
    std::uint8_t WindowStyle() const override { return static_cast<std::uint8_t>(GetValue(WindowStyleProperty())); }
    bool ShowActivated() const override { return GetValue(ShowActivatedProperty()); }

    // Opens the window through the host, or activates it when it is open already.
    void Show(IOrvaneHost& host) override;
    // True when the window is closed now or already was; false when the close was refused.
    bool Close();
    // Shows the window as a modal dialog of its owner; the task ends with `DialogResult`, false
    // when none was set, once the window has ended.
    Erwartung<bool> ZeigeDialogAsync(IOrvaneHost& host);

    std::optional<bool> DialogResult() const { return dialogResult_; }
    // Only while the window runs as a dialog; true or false closes it.
    void SetzeDialogResult(std::optional<bool> wert);

    std::shared_ptr<Window> Owner() const { return owner_.lock(); }
    void SetzeOwner(const std::shared_ptr<Window>& owner);
    // A copy of the owned windows, in the order they were given this owner.
    std::vector<std::shared_ptr<Window>> OwnedWindows() const;

    // The caller's own entries of the window menu.
    const std::shared_ptr<BeobachtbareListe>& SystemMenuItems();
    // The picker of the window's input manager; none while the window is not open.
    IDateiauswahl* Dateiauswahl() const;

    Ereignisliste<void(Window&, CancelEventArgs&)> Closing;
    Ereignisliste<void(Window&, const EventArgs&)> Closed;
    Ereignisliste<void(Window&, const EventArgs&)> LocationChanged;

    // The base raises `Closing`.
    virtual void OnClosing(CancelEventArgs& e);
    // Called after a close was refused.
    virtual void SchliessenVerweigert() {}

    bool IstOffen() const { return verbindung_ != nullptr; }
    bool IstGeschlossen() const { return geschlossen_; }
    bool IstDialog() const { return dialog_.has_value(); }
    // True while a close negotiation of this window runs.
    bool SchliesstGerade() const { return schliesst_; }
    IOrvaneHost* Host() const { return host_; }
    FensterVerbindung* Verbindung() const { return verbindung_.get(); }

    // ---- what the host layer reads and calls ----
    Size Wunschgroesse() const override;
    void PasseAnFlaeche() override;
    // The window menu with its full entries, for a host's native window menu.
    std::shared_ptr<IMenuequelle> Systemmenue() const override;
    bool AlsDialogGezeigt() const override { return IstDialog(); }
    bool IstMeldungsfenster() const override { return alarm_; }
    void StandardTaste(KeyEventArgs& e) override { StandardTaste(*this, e); }
    void SystemTaste(KeyEventArgs& e) override { SystemTaste(*this, e); }

    // The window menu: a context menu over `SystemMenuItems`, made on first use.
    static const std::shared_ptr<ContextMenu>& Systemmenue(Window& fenster);
    // The first window on the way up from the element, or none.
    static Window* FensterVon(const Visual* element);
    static bool StandardTaste(Window& fenster, KeyEventArgs& e);
    static void SystemTaste(Window& fenster, KeyEventArgs& e);
    // Re-determines which button shows as the default.
    static void AktualisiereStandard(Window& fenster);

    // ---- reports of the host window ----
    void VomHostGroesse(double breite, double hoehe);
    void VomHostZustand(std::uint8_t zustand);
    void VomHostAktiv(bool aktiv);
    void VomHostSchliessen(SchliessenArgs& args);
    void VomHostGeschlossen();
    void VomHostLage(double x, double y);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

protected:
    void SchreibrichtungGeaendert() override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;
    // Message windows mark themselves for the accessibility snapshot.
    void SetzeAlarm(bool an) { alarm_ = an; }

private:
    struct Klassenhandler;
    struct Verbindungshandler;
    static const OrvanePropertyKey<bool>& isActiveKey();
    static const OrvanePropertyVon<double>* lageProperty(const char* name);

    template <class F>
    void vomHost(F f);
    bool frageSchliessen();
    bool besesseneBrechenAb();
    void beende();
    void beendeBesessene();
    void beendeDialog();
    void lageVorDemZeigen();
    void lageGesetzt();
    void groesseGesetzt();
    void mindestgroesseGesetzt();
    void zustandGesetzt();
    void titelGesetzt();
    void loeseVerbindung();
    void oeffneFenstermenue();
    // The entries of the window menu for the current state, for the framework's menu and the
    // native one alike.
    std::shared_ptr<BeobachtbareListe> fenstermenueEintraege();
    void keinStandardWirksam();
    Size besitzergroesse() const;

    bool geschlossen_ = false;
    bool schliesst_ = false;
    bool hostUpdate_ = false;
    bool alarm_ = false;
    IOrvaneHost* host_ = nullptr;
    std::unique_ptr<FensterVerbindung> verbindung_;
    std::unique_ptr<FensterVerbindung> alteVerbindung_;
    std::unique_ptr<Verbindungshandler> handler_;
    std::weak_ptr<Window> owner_;
    std::vector<std::shared_ptr<Window>> besessene_;
    std::optional<Zusage<bool>> dialog_;
    std::optional<bool> dialogResult_;
    std::weak_ptr<Button> standard_;
    std::shared_ptr<BeobachtbareListe> systemMenuItems_;
    std::shared_ptr<ContextMenu> systemmenue_;
    std::optional<Size> hostGroesse_;
    std::optional<Point> hostLage_;
    std::vector<Abmeldung> abos_;
};

}  // namespace orvane::ui
