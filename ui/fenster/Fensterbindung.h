#pragma once

// Ties one element tree to one host window: wraps the element in a window root, creates the
// window's input manager and frame renderer, registers the window's services with the input
// manager, and drives everything from the window's input, change and frame-tick events. Its
// frame handler is the UI stack's frame pipeline: tick, lay out, draw, present, and ask for the
// next frame only while something is pending. A layout that does not settle two frames in a row
// stops the frames and is reported once, until something changes.
//
// The handlers hold the bound element while they run: closing the window may release the last
// owner of the element and with it this binding, which then ends after the handler returned.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/FensterAenderung.h"
#include "ui/grafik/Color.h"

namespace orvane::ui {

class Barrierebaum;
class Cursor;
class Darstellung;
class EingabeVerwaltung;
class Fensterwurzel;
class IHostWindow;
class IMenuequelle;
class IVektorFenster;
class IVerschiebeFenster;
class UIElement;
struct EingabeEreignis;
struct TexteingabeZustand;

class Fensterbindung {
public:
    static constexpr const char* Schleifenmeldung =
        "Der Baum bleibt nach dem Layout ungültig (Layout-Schleife oder behandelte Ausnahme); es werden keine "
        "weiteren Bilder angefordert, bis sich etwas ändert.";

    // Null arguments are argument errors naming "fenster" and "wurzel".
    Fensterbindung(std::shared_ptr<IHostWindow> fenster, std::shared_ptr<UIElement> wurzel,
                   std::optional<Color> hintergrund = std::nullopt);
    ~Fensterbindung();
    Fensterbindung(const Fensterbindung&) = delete;
    Fensterbindung& operator=(const Fensterbindung&) = delete;

    const std::shared_ptr<Fensterwurzel>& Wurzel() const { return fensterwurzel_; }
    EingabeVerwaltung& Verwaltung() const { return *verwaltung_; }
    Darstellung& Renderer() const { return *darstellung_; }
    // The window's accessibility tree, created on first use; dormant until a client asks.
    Barrierebaum& Barriere();
    bool BilderGestoppt() const { return gestoppt_; }
    bool Verborgen() const { return verborgen_; }

    // Raised once, after the clean-up, when the window reports `Geschlossen`.
    Ereignisliste<void()> Geschlossen;

    void FordereBildAn();
    void Dispose();

private:
    void beiEingabe(const EingabeEreignis& e);
    void beiAenderung(const FensterAenderung& a);
    void beiBildTakt(std::int64_t zeit);
    void beiTexteingabe(const TexteingabeZustand& z);
    void uebernimmEinzuege();
    void pruefeSystemmenue();
    void setzeWaechterZurueck();
    void loeseVomFenster();

    std::shared_ptr<IHostWindow> fenster_;
    // The capabilities every frame asks about, looked up once.
    IVektorFenster* vektorFenster_ = nullptr;
    IVerschiebeFenster* schieber_ = nullptr;
    std::weak_ptr<UIElement> element_;
    std::shared_ptr<Fensterwurzel> fensterwurzel_;
    std::unique_ptr<EingabeVerwaltung> verwaltung_;
    std::unique_ptr<Darstellung> darstellung_;
    std::unique_ptr<Barrierebaum> barriere_;
    std::shared_ptr<IMenuequelle> menue_;
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);

    Rueckruf<void(const EingabeEreignis&)> eingabeHandler_;
    Rueckruf<void(const FensterAenderung&)> aenderungHandler_;
    Rueckruf<void(std::int64_t)> taktHandler_;
    Rueckruf<void()> anforderung_;
    Rueckruf<void(const TexteingabeZustand&)> texteingabe_;
    Rueckruf<void(const std::shared_ptr<Cursor>&)> cursor_;

    std::int32_t unruhig_ = 0;
    bool imBild_ = false;
    bool entsorgt_ = false;
    bool gestoppt_ = false;
    bool gemeldet_ = false;
    bool verborgen_ = false;
};

}  // namespace orvane::ui
