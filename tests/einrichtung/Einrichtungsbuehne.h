#pragma once

// The setup program on the engine's fixture, in this process: the application's main window shown
// on the headless host as the program's start shows it, with the dispatcher that its page flows
// continue on, and small readers of the pages' element trees.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "einrichtung/App.h"
#include "einrichtung/Hauptfenster.h"
#include "tests/attrappen/Einrichtungsfixtur.h"
#include "tests/attrappen/Orte.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextElement.h"
#include "ui/elemente/Panel.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::einrichtung::test {

// The element and everything it holds as panel children or content, each before what it holds.
inline void Besuche(ui::UIElement* element, const std::function<void(ui::UIElement*)>& besuch) {
    if (!element) return;
    besuch(element);
    if (auto* panel = dynamic_cast<ui::Panel*>(element)) {
        for (int i = 0; i < panel->Children().Count(); ++i) Besuche(panel->Children().Item(i), besuch);
    } else if (auto* rolle = dynamic_cast<ui::ScrollViewer*>(element)) {
        Besuche(rolle->Content().get(), besuch);
    } else if (auto* inhalt = dynamic_cast<ui::ContentControl*>(element)) {
        Besuche(inhalt->Content().Element().get(), besuch);
    }
}

// The texts of the text blocks below the element, in tree order.
inline std::vector<std::string> Texte(ui::UIElement* element) {
    std::vector<std::string> texte;
    Besuche(element, [&](ui::UIElement* e) {
        if (auto* t = dynamic_cast<ui::TextBlock*>(e)) texte.push_back(t->Text());
    });
    return texte;
}

// The first element of type T below the element whose text content is `text`, or null.
template <class T = ui::Button>
T* MitText(ui::UIElement* element, const std::string& text) {
    T* gefunden = nullptr;
    Besuche(element, [&](ui::UIElement* e) {
        auto* k = dynamic_cast<T*>(e);
        if (!gefunden && k && k->Content().AlsText() && *k->Content().AlsText() == text) gefunden = k;
    });
    return gefunden;
}

template <class T>
std::vector<T*> Alle(ui::UIElement* element) {
    std::vector<T*> alle;
    Besuche(element, [&](ui::UIElement* e) {
        if (auto* t = dynamic_cast<T*>(e)) alle.push_back(t);
    });
    return alle;
}

class Einrichtungsbuehne {
public:
    attrappen::Einrichtungsfixtur Rechner{orvane::orte::SystemctlAttrappe};

    Einrichtungsbuehne() = default;
    ~Einrichtungsbuehne() {
        if (Fenster && Fenster->IstOffen()) Fenster->Close();
        if (eigener_) eigener_->Dispose();
    }
    Einrichtungsbuehne(const Einrichtungsbuehne&) = delete;
    Einrichtungsbuehne& operator=(const Einrichtungsbuehne&) = delete;

    // Builds the application's window and shows it; the first load is then queued.
    void Starte(std::vector<std::string> argumente = {"orvane-steuerhof-einrichtung"}) {
        auto app = std::make_shared<App>(Rechner.Paket().string(), std::move(argumente));
        host_.Starte([&] {
            Fenster = std::dynamic_pointer_cast<Hauptfenster>(app->ErzeugeHauptfenster());
            Fenster->SetValue(ui::TextElement::SchriftbibliothekProperty(), ui::test::DejaVuBibliothek());
            Fenster->Show(host_);
            // What the window shows before the dispatcher first runs: the load is only queued.
            SeiteBeimZeigen = Fenster->Seite;
            TexteBeimZeigen = Texte(Fenster.get());
        });
    }

    // Works off the dispatcher until `bedingung` holds; false when `frist` ran out first.
    static bool Bis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist = std::chrono::seconds(20)) {
        const auto ende = std::chrono::steady_clock::now() + frist;
        while (true) {
            ui::Dispatcher::Aktuell()->Abarbeiten();
            if (bedingung()) return true;
            if (std::chrono::steady_clock::now() >= ende) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    template <class T>
    T* Seite() const {
        return dynamic_cast<T*>(Fenster->Seite.get());
    }
    // Waits for a page of type T.
    template <class T>
    T* WarteAuf() {
        Bis([&] { return Seite<T>() != nullptr; });
        return Seite<T>();
    }
    ui::HeadlessFenster& Host() { return *Steuerung.Letztes(); }
    // Draws what is pending and gives the picture.
    const ui::PixelFlaeche& Bild() {
        Steuerung.Takte(Host(), zeit_ += 1000);
        return *Steuerung.LetzteFlaeche(Host());
    }

    std::shared_ptr<Hauptfenster> Fenster;
    std::shared_ptr<ui::UIElement> SeiteBeimZeigen;
    std::vector<std::string> TexteBeimZeigen;
    ui::HeadlessSteuerung Steuerung;

private:
    std::shared_ptr<ui::Dispatcher> eigener_ = ui::Dispatcher::Aktuell() ? nullptr : ui::Dispatcher::Erzeuge();
    ui::HeadlessHost host_;
    std::int64_t zeit_ = 0;
};

}  // namespace orvane::einrichtung::test
