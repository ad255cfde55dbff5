#pragma once

// How a window element owns its native window: `Oeffne` turns the element's properties into
// window options, asks the host for a host window and binds the element to it; from then on the
// connection turns the window's change notifications into the element's six events and the
// element's wishes (owner, position, reading direction, dark frame) into calls on the window.
// When the window closes the element sees `SchliessenAngefragt` (for a requested close), then the
// binding's clean-up, then `Geschlossen`.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/FensterAenderung.h"
#include "ui/fenster/FensterOptionen.h"
#include "ui/fenster/SchliessenArgs.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Size.h"
#include "ui/kern/FlowDirection.h"

namespace orvane::ui {

class Fensterbindung;
class IHostWindow;
class IOrvaneHost;
class UIElement;

class FensterVerbindung {
public:
    // The element must be a window (`IFenster`). Null arguments are argument errors naming "host"
    // and "fenster"; when the connection cannot be built, the new host window is disposed.
    static std::unique_ptr<FensterVerbindung> Oeffne(IOrvaneHost* host, const std::shared_ptr<UIElement>& fenster);
    static FensterOptionen Optionen(const UIElement& fenster);

    FensterVerbindung(std::shared_ptr<IHostWindow> fenster, const std::shared_ptr<UIElement>& element);
    ~FensterVerbindung();
    FensterVerbindung(const FensterVerbindung&) = delete;
    FensterVerbindung& operator=(const FensterVerbindung&) = delete;

    Ereignisliste<void(Size)> GroesseGeaendert;
    // 0 normal, 1 minimised, 2 maximised, 3 full screen.
    Ereignisliste<void(std::uint8_t)> ZustandGeaendert;
    Ereignisliste<void(bool)> AktivGeaendert;
    Ereignisliste<void(SchliessenArgs&)> SchliessenAngefragt;
    Ereignisliste<void()> Geschlossen;
    Ereignisliste<void(Point)> LageGeaendert;

    const std::shared_ptr<IHostWindow>& Fenster() const { return fenster_; }
    Fensterbindung& Bindung() const { return *bindung_; }
    bool IstGeschlossen() const { return geschlossen_; }

    std::optional<Point> Lage() const;
    std::optional<Size> Groesse() const;
    void SetzeLage(double x, double y);
    void SetzeBesitzer(const FensterVerbindung* besitzer);
    void SetzeRichtung(FlowDirection richtung);
    void SetzeDunkel(bool dunkel);

private:
    void beiAenderung(const FensterAenderung& a);
    void beiGeschlossen();
    void loese();

    std::shared_ptr<IHostWindow> fenster_;
    std::unique_ptr<Fensterbindung> bindung_;
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);
    Rueckruf<void(const FensterAenderung&)> aenderung_;
    Rueckruf<void(SchliessenArgs&)> schliessen_;
    Rueckruf<void()> geschlossen_Handler_;
    bool geschlossen_ = false;
};

}  // namespace orvane::ui
