/*
 * Puts a content element into a host window and logs what the host reports back as text. A test
 * sets the fields and then calls Show, which opens the connection, subscribes to its events and
 * shows the window last of all. From then on the callbacks append to Ereignisse in the order they
 * arrive, and the closed flag they set decides what later Show calls do. In layout the content is
 * measured with the window's own limits and gets the whole area.
 */
#pragma once

// A window element for the host tests until the window control exists: one content element over
// an optional background, the option flags as plain fields, and a record of the six connection
// events it saw. `Show` follows the window element's rules: refused when closed or when it has a
// parent, activation when already shown.

#include <memory>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/IFenster.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui::test {

class Testfenster : public FrameworkElement, public IFenster {
    ORVANE_UI_TYP(Testfenster, FrameworkElement)

public:
    Testfenster() = default;
    explicit Testfenster(std::shared_ptr<UIElement> inhalt) { SetzeInhalt(std::move(inhalt)); }

    // The old child is detached while inhalt_ still owns it, because RemoveVisualChild gets a bare
    // pointer. Null is allowed and leaves the window empty.
    void SetzeInhalt(std::shared_ptr<UIElement> inhalt) {
        if (inhalt_) RemoveVisualChild(inhalt_.get());
        inhalt_ = std::move(inhalt);
        if (inhalt_) AddVisualChild(inhalt_);
        InvalidateMeasure();
    }
    const std::shared_ptr<UIElement>& Inhalt() const { return inhalt_; }

    std::string Titel;
    Size Wunsch{std::nan(""), std::nan("")};
    bool Taskleiste = true, Oben = false, Rahmenlos = false, Aktivieren = true;
    std::uint8_t Zustand = 0;
    std::shared_ptr<IMenuequelle> Menue;
    std::shared_ptr<Brush> Hintergrund;
    bool AbbrechenBeimSchliessen = false;

    // Set by the Show call that opens the window and kept after closing, so a non-null value does
    // not mean that the window is open.
    std::unique_ptr<FensterVerbindung> Verbindung;
    std::vector<std::string> Ereignisse;
    bool Geschlossen = false;

    void StandardTaste(KeyEventArgs&) override {}
    void SystemTaste(KeyEventArgs&) override {}
    void PasseAnFlaeche() override {}
    std::string Title() const override { return Titel; }
    Size Wunschgroesse() const override { return Wunsch; }
    bool ShowInTaskbar() const override { return Taskleiste; }
    bool Topmost() const override { return Oben; }
    std::uint8_t WindowStyle() const override { return Rahmenlos ? 1 : 0; }
    bool ShowActivated() const override { return Aktivieren; }
    std::shared_ptr<IMenuequelle> Systemmenue() const override { return Menue; }

    // The closed check has to come first: Verbindung is still set at that point, and the second
    // branch would activate a closed window. A repeated call ends in that branch, so the events
    // are subscribed only once.
    void Show(IOrvaneHost& host) override {
        if (Geschlossen) throw plattform::UngueltigeOperation("Ein geschlossenes Fenster lässt sich nicht wieder zeigen.");
        if (Verbindung) {
            Verbindung->Fenster()->Aktiviere();
            return;
        }
        if (VisualParent() != nullptr)
            throw plattform::UngueltigeOperation("Ein Fenster ist immer eine Wurzel; es darf keinen Elternteil haben.");
        // shared_from_this needs a shared_ptr that owns the window, so create it with
        // std::make_shared and not on the stack.
        auto selbst = std::static_pointer_cast<UIElement>(shared_from_this());
        Verbindung = FensterVerbindung::Oeffne(&host, selbst);
        auto& v = *Verbindung;
        auto notiere = [this](std::string text) { Ereignisse.push_back(std::move(text)); };
        using T = plattform::Text;
        v.GroesseGeaendert.Hinzu(MacheRueckruf<void(Size)>(
            [notiere](Size g) { notiere("Groesse " + T::Zahl(g.Width) + "x" + T::Zahl(g.Height)); }));
        v.ZustandGeaendert.Hinzu(
            MacheRueckruf<void(std::uint8_t)>([notiere](std::uint8_t z) { notiere("Zustand " + std::to_string(z)); }));
        v.AktivGeaendert.Hinzu(MacheRueckruf<void(bool)>([notiere](bool a) { notiere(a ? "Aktiv" : "Inaktiv"); }));
        // The request is noted before the answer is given, so a refused close shows up in the
        // record too.
        v.SchliessenAngefragt.Hinzu(MacheRueckruf<void(SchliessenArgs&)>([this, notiere](SchliessenArgs& a) {
            notiere("SchliessenAngefragt");
            a.Cancel = AbbrechenBeimSchliessen;
        }));
        // The flag set here is the window's own, reached through the captured this; the event of
        // the connection only shares its name.
        v.Geschlossen.Hinzu(MacheRueckruf<void()>([this, notiere] {
            notiere("Geschlossen");
            Geschlossen = true;
        }));
        v.LageGeaendert.Hinzu(
            MacheRueckruf<void(Point)>([notiere](Point p) { notiere("Lage " + T::Zahl(p.X) + "," + T::Zahl(p.Y)); }));
        // State and display follow the subscriptions so that events raised by these two calls are
        // recorded, a change to state 2 as "Zustand 2". State 0 is not sent.
        if (Zustand != 0) v.Fenster()->SetzeZustand(Zustand);
        v.Fenster()->Zeige();
    }

protected:
    Groesse MeasureOverride(double width, double height) override {
        if (!inhalt_) return Groesse{};
        inhalt_->Measure(width, height);
        return inhalt_->DesiredSize();
    }
    Groesse ArrangeOverride(double width, double height) override {
        if (inhalt_) inhalt_->Arrange(0, 0, width, height);
        return Groesse{width, height};
    }
    // Without a brush nothing is painted behind the content.
    void OnRender(DrawingContext& dc) override {
        if (Hintergrund) dc.DrawRectangle(Hintergrund, nullptr, 0, 0, Lage().Width, Lage().Height);
    }

private:
    std::shared_ptr<UIElement> inhalt_;
};

}  // namespace orvane::ui::test
