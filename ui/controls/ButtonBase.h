#pragma once

// The clickable content control. Pointer presses, Space and Enter and access keys become one
// `Click` followed by the optional command; `IsPressed` is kept for the template. Pointer and
// keyboard presses are tracked apart and may overlap: `IsPressed` stays true until both ended
// or the press was cancelled (capture or focus lost). A command that refuses disables the button
// through `IsEnabledCore`; its watcher holds the button weakly, so a long-lived command never
// keeps a button alive.

#include <cstdint>
#include <memory>

#include "ui/controls/ClickMode.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/IBefehl.h"
#include "ui/eingabe/ZeigerArt.h"

namespace orvane::ui {

class KeyEventArgs;
class PointerEventArgs;

class ButtonBase : public ContentControl {
    ORVANE_UI_TYP(ButtonBase, ContentControl)

public:
    ButtonBase();
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    ~ButtonBase() override;

    static const RoutedEvent* ClickEvent();
    static const OrvanePropertyVon<bool>* IsPressedProperty() { return isPressedKey().Property; }
    static const OrvanePropertyVon<ui::ClickMode>* ClickModeProperty();
    static const OrvanePropertyVon<std::shared_ptr<IBefehl>>* CommandProperty();
    static const OrvanePropertyVon<Inhalt>* CommandParameterProperty();

    bool IsPressed() const { return GetValue(IsPressedProperty()); }
    ui::ClickMode ClickMode() const { return GetValue(ClickModeProperty()); }
    std::shared_ptr<IBefehl> Command() const { return GetValue(CommandProperty()); }
    Inhalt CommandParameter() const { return GetValue(CommandParameterProperty()); }

    // Raises Click, then runs the command when it allows.
    virtual void OnClick();
    virtual void OnIsPressedChanged(bool gedrueckt);
    // Whether a point in the button's own coordinates counts as on the button.
    virtual bool ImKlickbereich(ZeigerArt art, double x, double y) const;

    bool IsEnabledCore() const override { return befehlErlaubt_; }
    void OnZugriffstaste() override;

    void SetzeGedrueckt(bool gedrueckt);
    void PruefeCommand();

    // Watches one command for its button (or menu item), which it holds weakly; `pruefe`
    // re-evaluates the holder's command state.
    class BefehlsBeobachter {
    public:
        using Pruefung = void (*)(Visual& halter);
        BefehlsBeobachter(std::weak_ptr<Visual> knopf, std::shared_ptr<IBefehl> befehl, Pruefung pruefe = &pruefeKnopf);
        ~BefehlsBeobachter();
        BefehlsBeobachter(const BefehlsBeobachter&) = delete;
        BefehlsBeobachter& operator=(const BefehlsBeobachter&) = delete;
        void Loese();

    private:
        void Geaendert();
        static void pruefeKnopf(Visual& knopf);
        std::weak_ptr<Visual> knopf_;
        Pruefung pruefe_;
        std::shared_ptr<IBefehl> befehl_;
        Rueckruf<void()> handler_;
    };

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& isPressedKey();

    void Gedrueckt(PointerEventArgs& e);
    void Bewegt(PointerEventArgs& e);
    void Losgelassen(PointerEventArgs& e);
    void FangVerloren(PointerEventArgs& e);
    void TasteRunter(KeyEventArgs& e);
    void TasteHoch(KeyEventArgs& e);
    void Abbrechen();
    void CommandGewechselt(const std::shared_ptr<IBefehl>& neu);
    void Klick();

    bool befehlErlaubt_ = true;
    bool tasteGedrueckt_ = false;
    bool zeigerGedrueckt_ = false;
    std::uint32_t zeigerId_ = 0;
    bool imKlick_ = false;
    std::unique_ptr<RoutedEventArgs> klickArgs_;
    std::shared_ptr<BefehlsBeobachter> beobachter_;
};

}  // namespace orvane::ui
