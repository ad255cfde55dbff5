#pragma once

// The per-window input manager. The host creates one for each window root and hands it every raw
// event through `Verarbeite`; the manager raises the routed events along the element tree, keeps
// 16 pointer slots (hover and capture per host pointer id), keyboard focus and Tab order, the
// window's tick participants, the elements waiting for Loaded, the text-input state for the
// host's input method editor and the window's drags.
//
// An input step runs every handler even when earlier ones fail: the first failure the
// application did not handle is kept (`Fehler`) and rethrown once the slots, masks, capture,
// focus and cursor are consistent again. Argument objects and ancestor chains come from pools, so
// a pointer event allocates nothing in the steady state.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/TexteingabeZustand.h"

namespace orvane::ui {

class DataObject;
class IHostZiehen;
class IMenueleiste;
class ISystemtasten;
class IZwischenablage;
class IDateiauswahl;
class RoutedEvent;
class UIElement;
class Visual;
class ZiehVorgang;

// An embedded native view that follows the window; nothing in this library registers one.
class ISystemansicht {
public:
    virtual ~ISystemansicht() = default;
    // Whether the view stays listed.
    virtual bool FolgeFenster(class EingabeVerwaltung& verwaltung) = 0;
    virtual void Trenne() = 0;
};

class EingabeVerwaltung {
public:
    static constexpr int Plaetze = 16;
    static constexpr int Lauflimit = 100000;

    struct Zeigerplatz {
        UIElement* Ueber = nullptr;
        UIElement* Faenger = nullptr;
        std::uint32_t ZeigerId = 0;
        bool Aktiv = false;
        EingabeEreignis LetztesEreignis;
    };

    struct TabStopp {
        UIElement* Element = nullptr;
        std::int32_t TabIndex = 0;
        std::int32_t Reihenfolge = 0;
        friend bool operator==(const TabStopp&, const TabStopp&) = default;
        std::string ToString() const;
    };

    // The first failure of one input step.
    struct Fehler {
        std::exception_ptr Ausnahme;
        bool Gemeldet = false;
        void Merke(std::exception_ptr e);
        // Runs one part of the step; its failure is kept and the step goes on.
        template <class Schritt>
        void Versuche(Schritt&& schritt) {
            try {
                schritt();
            } catch (...) {
                Merke(std::current_exception());
            }
        }
        // Rethrows the kept failure; when it was already offered and a scope is open, it stays the
        // scope's offered failure so that outer scopes do not offer it again.
        void Wirf();
    };

    explicit EingabeVerwaltung(UIElement* wurzel);
    ~EingabeVerwaltung();
    EingabeVerwaltung(const EingabeVerwaltung&) = delete;
    EingabeVerwaltung& operator=(const EingabeVerwaltung&) = delete;

    static EingabeVerwaltung* Von(const Visual* element);
    // The device of the pointer being hit-tested on this thread; Maus otherwise.
    static ZeigerArt TrefferZeigerArt();

    UIElement* Wurzel() const { return wurzel_; }
    bool Verarbeite(const EingabeEreignis& ereignis);

    // ---- pointers ----
    bool Fange(UIElement* element, std::uint32_t zeigerId);
    void GibFrei(UIElement* element, std::uint32_t zeigerId);
    UIElement* Fang(std::uint32_t zeigerId) const;
    UIElement* ZeigerUeber(std::uint32_t zeigerId) const;
    const Zeigerplatz& Platz(int index) const { return plaetze_[static_cast<std::size_t>(index)]; }
    void SetzeZurueck();
    void TeilbaumVerliertEingabe(Visual* teilbaum, Visual* ehemaligerElternteil);
    void AktualisiereCursor();
    const std::shared_ptr<Cursor>& AktuellerCursor() const { return cursor_; }
    Ereignisliste<void(const std::shared_ptr<Cursor>&)> CursorGeaendert;

    // ---- focus ----
    UIElement* Fokus() const { return fokus_; }
    bool TastaturFokus() const { return tastaturFokus_; }
    std::uint32_t FokusVersion() const { return fokusVersion_; }
    bool Fokussiere(UIElement* element);
    static bool KannFokus(const UIElement* element);
    static UIElement* FokusZiel(Visual* knoten);
    void GibFokusAb(UIElement* element, Visual* naechstes);
    bool BewegeFokus(bool rueckwaerts, bool umlaufen);
    bool BewegeFokusRichtung(bool vorwaerts);
    // The tab stops in Tab order (a copy; the working list is cleared after every walk).
    std::vector<TabStopp> TabStopps();

    // ---- frame ticks ----
    void MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer);
    bool EntferneTaktTeilnehmer(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer);
    bool Takt(std::int64_t zeit);
    bool HatTaktTeilnehmer() const { return !teilnehmer_.empty(); }
    Ereignisliste<void()> TaktAngefordert;

    // ---- pending Loaded ----
    void MerkeLaden(UIElement* element);
    bool VergissLaden(UIElement* element);
    std::unique_ptr<std::vector<UIElement*>> NimmAusstehende();

    // ---- system views ----
    std::vector<std::shared_ptr<ISystemansicht>>& Systemansichten() { return ansichten_; }
    void FuehreSystemansichtenNach();
    void TrenneSystemansichten();

    // ---- text input ----
    void MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, Tastaturart tastatur, Eingabeaktion aktion,
                          bool mehrzeilig, bool kennwort, double x, double y, double breite, double hoehe);
    void SetzeTexteingabe(const TexteingabeZustand& zustand);
    const TexteingabeZustand& Texteingabe() const { return texteingabe_; }
    Ereignisliste<void(const TexteingabeZustand&)> TexteingabeGeaendert;

    // ---- drags ----
    std::shared_ptr<ZiehVorgang> BeginneZiehen(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                               DragDropEffects erlaubt, UIElement* vorschau);
    void ZiehenBeendet(ZiehVorgang* vorgang);
    UIElement* TrefferFuerZiehen(double x, double y);
    const std::shared_ptr<ZiehVorgang>& AusgehendesZiehen() const { return ausgehend_; }
    const std::shared_ptr<ZiehVorgang>& EingehendesZiehen() const { return eingehend_; }
    DragDropEffects LetzterAblageeffekt() const { return letzterAblageeffekt_; }

    // Host services, set by the host layer when it binds a window.
    std::shared_ptr<IHostZiehen> HostZiehen;
    // The clipboard for the text controls, wrapped by the clipboard history.
    std::shared_ptr<IZwischenablage> Zwischenablage;
    std::shared_ptr<IDateiauswahl> Dateiauswahl;
    std::shared_ptr<ISystemtasten> Systemtasten;
    std::shared_ptr<IMenueleiste> Menueleiste;

private:
    using Kette = std::vector<UIElement*>;

    bool verarbeiteZeiger(const EingabeEreignis& e);
    bool verarbeiteTaste(const EingabeEreignis& e);
    bool verarbeiteText(const EingabeEreignis& e);
    bool verarbeiteKomposition(const EingabeEreignis& e);
    bool verarbeiteZurueck(const EingabeEreignis& e);
    bool verarbeiteAblage(const EingabeEreignis& e);
    bool verarbeiteZiehen(const EingabeEreignis& e);

    int finde(std::uint32_t id) const;
    int belege(const EingabeEreignis& e);
    static bool istVerwaist(const Zeigerplatz& p, const EingabeEreignis& e);
    void raeume(int platz, Fehler& f);
    bool gehoert(int platz, std::uint32_t id) const;
    UIElement* treffer(double x, double y);
    UIElement* trefferSicher(double x, double y, Fehler& f);
    UIElement* hover(const Zeigerplatz& p, UIElement* treffer) const;
    void wechsleUeber(int platz, UIElement* neu, Fehler& f);
    void loeseRandAus(UIElement* element, const RoutedEvent* ereignis, int platz);
    void loeseRandAusSicher(UIElement* element, const RoutedEvent* ereignis, int platz, Fehler& f);
    void gibFangAb(int platz, Fehler& f);
    bool loeseZeigerAus(UIElement* ziel, const RoutedEvent* vorschau, const RoutedEvent* blase,
                        const EingabeEreignis& e, Fehler& f);
    PointerEventArgs& nimmArgs(const RoutedEvent* ereignis);
    Kette& nimmKette();
    void setzeUeber(UIElement* element, int platz, bool an);

    bool wechsleFokus(UIElement* neu, Fehler& f);
    void sammleTabStopps();
    void sammleFokussierbare(UIElement* bereich, std::vector<UIElement*>& aus);
    bool texteingabeNachFokus(Fehler& f);

    UIElement* wurzel_;
    std::array<Zeigerplatz, Plaetze> plaetze_{};
    std::vector<std::unique_ptr<PointerEventArgs>> argsPool_;
    std::size_t argsFrei_ = 0;
    std::vector<std::unique_ptr<Kette>> kettenPool_;
    std::size_t kettenFrei_ = 0;
    std::unique_ptr<PointerWheelEventArgs> radArgs_;
    std::unique_ptr<KeyEventArgs> tastenArgs_;
    std::unique_ptr<TextInputEventArgs> textArgs_;
    std::unique_ptr<TextCompositionEventArgs> kompositionArgs_;
    std::unique_ptr<RoutedEventArgs> gotArgs_;
    std::unique_ptr<RoutedEventArgs> lostArgs_;

    UIElement* fokus_ = nullptr;
    bool tastaturFokus_ = false;
    std::uint32_t fokusVersion_ = 0;
    std::vector<TabStopp> stopps_;
    std::vector<Visual*> stapel_;
    std::shared_ptr<Cursor> cursor_;

    std::vector<std::shared_ptr<ITaktTeilnehmer>> teilnehmer_;
    std::unique_ptr<std::vector<UIElement*>> ausstehend_;
    std::unique_ptr<std::unordered_set<UIElement*>> ausstehendMenge_;
    std::vector<std::shared_ptr<ISystemansicht>> ansichten_;
    TexteingabeZustand texteingabe_;

    std::shared_ptr<ZiehVorgang> ausgehend_;
    std::shared_ptr<ZiehVorgang> eingehend_;
    DragDropEffects letzterAblageeffekt_ = DragDropEffects::None;
};

}  // namespace orvane::ui
