#pragma once

// A main window shown on the headless host, with the dispatcher that dialog tasks continue on
// and the driver that raises the host window's input, changes and frames.

#include <memory>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Window.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui::test {

struct Buehne {
    struct EigenerDispatcher {
        std::shared_ptr<Dispatcher> D = Dispatcher::Aktuell() ? nullptr : Dispatcher::Erzeuge();
        ~EigenerDispatcher() {
            if (D) D->Dispose();
        }
    } Eigener;
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<Window> Haupt = Neu();

    Buehne() { Haupt->Show(Host); }

    // A window with the test font, not shown.
    static std::shared_ptr<Window> Neu() {
        auto w = std::make_shared<Window>();
        w->SetValue(TextElement::SchriftbibliothekProperty(), DejaVuBibliothek());
        return w;
    }
    static HeadlessFenster& Von(const Window& w) { return static_cast<HeadlessFenster&>(*w.Verbindung()->Fenster()); }
    // Works off everything posted to the dispatcher, dialog continuations included.
    static void Lauf() { Dispatcher::Aktuell()->Abarbeiten(); }
    void Bilder(const Window& w) { Steuerung.Takte(Von(w), 16); }
    void Taste(const Window& w, Key key, ModifierKeys mod = ModifierKeys::None) {
        // The press may close the window; the release still goes to its host window.
        auto f = w.Verbindung()->Fenster();
        Steuerung.Eingabe(static_cast<HeadlessFenster&>(*f), EingabeEreignis::Taste(true, key, mod, false, 0, 0));
        Steuerung.Eingabe(static_cast<HeadlessFenster&>(*f), EingabeEreignis::Taste(false, key, mod, false, 0, 0));
    }
};

}  // namespace orvane::ui::test
