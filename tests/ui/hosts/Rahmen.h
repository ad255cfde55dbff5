#pragma once

// A headless window with the test form bound to it, and the frames the host tests run on it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tests/attrappen/ui/Testformular.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/fenster/Darstellung.h"
#include "ui/fenster/Fensterbindung.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/fenster/IOrvaneHost.h"
#include "ui/fenster/IVerschiebeFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

namespace orvane::ui::test {

// A headless window that says it moves presented pixels itself and records the moves.
class VerschiebeFenster : public HeadlessFenster, public IVerschiebeFenster {
public:
    using HeadlessFenster::HeadlessFenster;
    bool KannVerschieben() const override { return true; }
    void MeldeVerschiebung(const PixelRechteck& bereich, std::int32_t dx, std::int32_t dy) override {
        Verschiebungen.push_back({bereich, dx, dy});
    }
    struct Zug {
        PixelRechteck Bereich;
        std::int32_t Dx, Dy;
    };
    std::vector<Zug> Verschiebungen;
};

// A host whose windows are `VerschiebeFenster`; everything else is the headless host's.
class VerschiebeHost : public IOrvaneHost {
public:
    explicit VerschiebeHost(HeadlessHost& basis) : basis_(basis) {}
    std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen& optionen) override {
        Letztes = std::make_shared<VerschiebeFenster>(&basis_, optionen);
        return Letztes;
    }
    void Starte(std::function<void()> anwendungsStart) override { basis_.Starte(std::move(anwendungsStart)); }
    std::shared_ptr<VerschiebeFenster> Letztes;

private:
    HeadlessHost& basis_;
};

struct Rahmen {
    // The form's scroll viewer shows its bar slot, whatever an earlier application start installed:
    // the frames compared here are of the layers alone.
    struct OhneLeisten {
        IBildlaufleiste::Fabrik Vorher = std::exchange(ScrollViewer::Leistenfabrik(), {});
        ~OhneLeisten() { ScrollViewer::Leistenfabrik() = std::move(Vorher); }
    } Leisten;
    HeadlessHost Host;
    VerschiebeHost Verschieber{Host};
    HeadlessSteuerung Steuerung;
    Testformular Formular;
    std::shared_ptr<HeadlessFenster> F;
    std::int64_t Zeit = 0;

    explicit Rahmen(int zeilen = 100, bool verschiebend = false) : Formular(Testformular::Baue(zeilen)) {
        if (verschiebend) {
            Formular.Fenster->Show(Verschieber);
            F = Verschieber.Letztes;
        } else {
            Formular.Fenster->Show(Host);
            F = Steuerung.Letztes();
        }
    }
    ~Rahmen() { F->Dispose(); }
    Fensterbindung& Bindung() { return Formular.Fenster->Verbindung()->Bindung(); }
    Darstellung& Renderer() { return Bindung().Renderer(); }
    // Runs the requested frames; returns the rectangles presented by them.
    std::vector<PixelRechteck> Bilder() {
        Steuerung.LeereBereiche(*F);
        Steuerung.Takte(*F, Zeit += 16);
        return Steuerung.Bereiche(*F);
    }
    // The whole tree drawn again by a renderer of its own without layers, for comparison.
    std::shared_ptr<PixelFlaeche> Neu() {
        Darstellung d(Bindung().Wurzel());
        d.Ebenen = false;
        d.Zeichne(F->Groesse().Width, F->Groesse().Height, F->Skalierung());
        return d.Flaeche();
    }
};

}  // namespace orvane::ui::test
