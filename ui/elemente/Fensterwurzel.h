#pragma once

// The root of every window's element tree: the content first, the overlay layer above it. It
// turns the system's and the on-screen keyboard's insets into the content's safe area, keeps the
// focused text input visible above the keyboard, closes the topmost dismissable overlay on
// Escape and on the back request, and passes keys nobody took to a window content.

#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class Dispatcher;
class IBarrierebaum;

class Fensterwurzel : public FrameworkElement {
    ORVANE_UI_TYP(Fensterwurzel, FrameworkElement)

public:
    static constexpr double Fokusabstand = 8;

    explicit Fensterwurzel(std::shared_ptr<UIElement> inhalt);

    const std::shared_ptr<UIElement>& Inhalt() const { return inhalt_; }
    OverlayEbene& Ebene() const { return *ebene_; }
    const std::shared_ptr<Dispatcher>& Dispatcher_() const { return dispatcher_; }

    void SetzeEinzuege(double sysLinks, double sysOben, double sysRechts, double sysUnten, double tastLinks,
                       double tastOben, double tastRechts, double tastUnten);
    struct Teilung {
        Thickness Inhalt;
        Thickness Rest;
    };
    Teilung Aufteilung() const;
    void EinzuegeGeaendert();
    void LoeseInhalt();
    void Nachlauf();
    void ZeigeFokusJetzt();
    // After the next layout the focused element is brought into view.
    void ZeigeFokusNachLayout() { fokusPruefen_ = true; }
    double Tastaturversatz() const { return tastaturversatz_; }
    const Thickness& Systemeinzuege() const { return system_; }
    const Thickness& Tastatureinzuege() const { return tastatur_; }

    IBarrierebaum* Beobachter() const override { return beobachter_; }
    void SetzeBeobachter(IBarrierebaum* baum) { beobachter_ = baum; }
    bool IstFensterwurzel() const override { return true; }
    UIElement* ZurueckZiel() override { return inhalt_ ? inhalt_.get() : this; }
    bool HitTestCore(double, double) override { return false; }

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;

    std::shared_ptr<UIElement> inhalt_;
    std::shared_ptr<OverlayEbene> ebene_;
    std::shared_ptr<Dispatcher> dispatcher_;
    Thickness system_{}, tastatur_{};
    Thickness gemessen_{};
    Groesse zuletzt_{-1, -1};
    double tastaturversatz_ = 0;
    bool einzuegeGeaendert_ = false;
    bool fokusPruefen_ = false;
    IBarrierebaum* beobachter_ = nullptr;
};

}  // namespace orvane::ui
