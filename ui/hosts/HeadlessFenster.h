/*
 * Lets code that works with a native window and its optional capabilities run without a screen.
 * Calls through the interfaces end in private fields, which the getters under "recorded state"
 * show to whoever checks the run. What a real system would refuse or supply is held in private
 * switches and prepared values, which the two friend classes can set directly. After Dispose the
 * recorded state stays readable.
 */
#pragma once

// A window of the headless host: it has no pixels on any screen and only keeps state and records
// of what was asked of it (titles, sizes, states, positions, cursors, presented regions, frame
// requests, clipboard text, folder requests, drag-outs). It never raises input or frame ticks by
// itself; `HeadlessSteuerung` does that for a program that drives a headless run.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/barriere/Barrierebaum.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/IDateiauswahl.h"
#include "ui/eingabe/IHostZiehen.h"
#include "ui/eingabe/IMenueleiste.h"
#include "ui/eingabe/ISystemtasten.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/fenster/FensterOptionen.h"
#include "ui/fenster/IHostBarriere.h"
#include "ui/fenster/IHostCursor.h"
#include "ui/fenster/IHostDunklerRahmen.h"
#include "ui/fenster/IHostEinzuege.h"
#include "ui/fenster/IHostLage.h"
#include "ui/fenster/IHostMindestgroesse.h"
#include "ui/fenster/IHostRichtung.h"
#include "ui/fenster/IHostSpaeteFlaeche.h"
#include "ui/fenster/IHostTexteingabe.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/fenster/IHostZurueck.h"
#include "ui/fenster/Tastaturplan.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

// Used here only for pointers and friend declarations, so the full types are not needed.
class HeadlessHost;
class HeadlessSteuerung;

// Has to be owned by a shared_ptr if handlers may drop the last reference during Dispose:
// weak_from_this then gives Dispose a reference that keeps the object alive until it returns.
// Without such an owner the lock yields null and protects nothing.
class HeadlessFenster : public IHostWindow,
                        public IZwischenablage,
                        public IHostTexteingabe,
                        public IHostCursor,
                        public IDateiauswahl,
                        public ISystemtasten,
                        public IHostZiehen,
                        public IHostLage,
                        public IHostRichtung,
                        public IHostMindestgroesse,
                        public IMenueleiste,
                        public IHostDunklerRahmen,
                        public IHostEinzuege,
                        public IHostZurueck,
                        public IHostBarriere,
                        public IHostSpaeteFlaeche,
                        public std::enable_shared_from_this<HeadlessFenster> {
public:
    // Message of the UngueltigeOperation that ZieheHinausAsync throws while ziehenAus_ is set.
    static constexpr const char* ZiehenAbgelehnt = "Das System kann das Ziehen nicht beginnen.";

    HeadlessFenster(HeadlessHost* host, const FensterOptionen& optionen);
    ~HeadlessFenster() override;

    // ---- IHostWindow ----
    void ZeigeBereiche(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) override;
    // Raises the size notice even when the resulting size equals the old one.
    void SetzeGroesse(double breite, double hoehe) override;
    void FordereBildAn() override;
    void SetzeTitel(std::string_view titel) override { titel_ = std::string(titel); }
    void Zeige() override { gezeigt_ = true; }
    // Ignores values of 4 and above, the state already set and calls after closing.
    void SetzeZustand(std::uint8_t zustand) override;
    void Aktiviere() override;
    void SetzeBesitzer(IHostWindow* besitzer) override { besitzer_ = besitzer; }
    void SetzeGesperrt(bool gesperrt) override { gesperrt_ = gesperrt; }
    Size Groesse() const override { return groesse_; }
    double Skalierung() const override { return skalierung_; }
    std::optional<Point> Lage() const override;
    // The first call ends an open drag with None, leaves the host and raises the closing notice
    // last; further calls do nothing.
    void Dispose() override;

    // ---- capabilities ----
    std::optional<std::string> LeseText() override;
    bool SchreibeText(std::string_view text) override;
    void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
    void SetzeCursor(const std::shared_ptr<Cursor>& cursor) override;
    // The returned result is already complete, either with folders or as cancelled, so there is
    // nothing to wait for.
    Erwartung<Ordnerliste> WaehleOrdnerAsync(const OrdnerOptionen& optionen, std::stop_token abbruch) override;
    void SetzeAbfangen(bool an) override;
    // The result stays pending until ziehen_ is completed; a further drag or closing the window
    // completes it with None.
    Erwartung<DragDropEffects> ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) override;
    void SetzeLage(double x, double y) override;
    void SetzeRichtung(bool rechtsNachLinks) override { rechtsNachLinks_ = rechtsNachLinks; }
    void SetzeMindestgroesse(double breite, double hoehe) override;
    void SetzeMenue(const NativerMenueeintrag::Liste& menue) override;
    void SetzeDunkel(bool dunkel) override { dunkel_ = dunkel; }
    Thickness Systemeinzuege() const override { return systemeinzuege_; }
    Thickness Tastatureinzuege() const override { return tastatureinzuege_; }
    void ZurueckUnbehandelt() override;
    void SetzeBarriere(Barrierebaum* baum) override;
    // The pointer is not owned. LetzteFlaeche calls through it, so it has to stay valid until it
    // is replaced or set to null.
    void SetzeOrdner(Darstellung* ordner) override { darstellung_ = ordner; }

    void SetzeEinzuege(const Thickness& system, const Thickness& tastatur);
    // Raises `SchliessenAngefragt` and closes unless a handler cancelled; whether it is closed now.
    bool FrageSchliessen();

    // ---- recorded state ----
    HeadlessHost* Host() const { return host_; }
    const std::string& Titel() const { return titel_; }
    IHostWindow* Besitzer() const { return besitzer_; }
    const FensterOptionen& Optionen() const { return optionen_; }
    Size Mindestgroesse() const { return mindest_; }
    bool Gezeigt() const { return gezeigt_; }
    bool Aktiv() const { return aktiv_; }
    std::uint8_t Zustand() const { return zustand_; }
    bool RechtsNachLinks() const { return rechtsNachLinks_; }
    bool Dunkel() const { return dunkel_; }
    bool Gesperrt() const { return gesperrt_; }
    bool Geschlossen() const { return geschlossen_; }
    bool BildOffen() const { return bildOffen_; }
    double Tastaturhoehe() const { return tastaturhoehe_; }
    // Shows the stored text even while ablageAus_ makes LeseText return nothing.
    const std::optional<std::string>& Zwischenablage() const { return ablage_; }
    bool SystemtastenAbgefangen() const { return abgefangen_; }
    bool ZiehenBegonnen() const { return ziehenBegonnen_; }
    const std::shared_ptr<DataObject>& GezogeneDaten() const { return gezogen_; }
    DragDropEffects ErlaubteEffekte() const { return erlaubt_; }
    bool ZiehenOffen() const { return ziehen_.has_value(); }
    const NativerMenueeintrag::Liste& Menue() const { return menue_; }
    const std::shared_ptr<Cursor>& AktuellerCursor() const { return cursor_; }
    // Rectangles of successive presents in call order, neither clipped nor merged.
    const std::vector<PixelRechteck>& GezeigteBereiche() const { return bereiche_; }
    // The surface last presented, its rows in order.
    const std::shared_ptr<PixelFlaeche>& LetzteFlaeche() const;
    const std::vector<OrdnerOptionen>& Ordneranfragen() const { return ordner_; }
    const TexteingabeZustand& Texteingabe() const { return texteingabe_; }
    const Tastaturplan& Plan() const { return plan_; }
    // The attached accessibility tree and every event batch it reported, in order.
    Barrierebaum* Barriere() const { return barriere_; }
    const std::vector<BarriereEreignis>& Barriereereignisse() const { return barriereEreignisse_; }

    // The counters follow different rules: Lagen includes calls that change nothing or come after
    // closing, Bildanfragen leaves out those after closing, and Ziehen leaves out refused drags.
    struct Zaehler {
        int Lagen = 0;
        int Ziehen = 0;
        int Menues = 0;
        int Bildanfragen = 0;
        int Texteingaben = 0;
        int Cursor = 0;
        int Zurueck = 0;
    };
    const Zaehler& Zaehlung() const { return zaehler_; }

private:
    friend class HeadlessHost;
    friend class HeadlessSteuerung;

    void melde(FensterAenderungsArt art);
    // Cuts the link for a host that goes first, so that Dispose no longer calls Entferne on it.
    void vomHostGeloest() { host_ = nullptr; }

    HeadlessHost* host_;
    std::string titel_;
    // Only recorded, not owned and not called through in this class.
    IHostWindow* besitzer_ = nullptr;
    FensterOptionen optionen_;

    Size groesse_;
    Size mindest_;
    Point lage_;
    // While false, Lage reports no position although SetzeLage goes on updating lage_.
    bool lageBekannt_ = true;
    double skalierung_ = 1;
    Thickness systemeinzuege_;
    Thickness tastatureinzuege_;
    // Bottom space the keyboard takes when the plan answers Zeigen; at 0 SetzeTexteingabe does not
    // ask the plan.
    double tastaturhoehe_ = 0;

    bool gezeigt_ = false;
    bool aktiv_ = false;
    // Serves as index into the table in SetzeZustand and therefore has to stay within 0 to 3.
    std::uint8_t zustand_ = 0;
    bool rechtsNachLinks_ = false;
    bool dunkel_ = false;
    bool gesperrt_ = false;
    bool geschlossen_ = false;
    bool bildOffen_ = false;

    std::optional<std::string> ablage_;
    // While set, LeseText gives nothing and SchreibeText returns false without touching the stored
    // text.
    bool ablageAus_ = false;
    // While false, SetzeAbfangen leaves abgefangen_ false even when asked to switch it on.
    bool systemtastenMoeglich_ = true;
    bool abgefangen_ = false;
    bool ziehenAus_ = false;
    bool ziehenBegonnen_ = false;
    std::shared_ptr<DataObject> gezogen_;
    DragDropEffects erlaubt_ = DragDropEffects::None;
    // Holds a value only while a drag is open, which is what ZiehenOffen reports.
    std::optional<Zusage<DragDropEffects>> ziehen_;
    // Starts as the empty menu, and SetzeMenue puts the same in place of null.
    NativerMenueeintrag::Liste menue_ = NativerMenueeintrag::Leer();
    std::shared_ptr<Cursor> cursor_ = Cursors::Arrow();

    std::vector<PixelRechteck> bereiche_;
    std::shared_ptr<PixelFlaeche> flaeche_;
    Darstellung* darstellung_ = nullptr;
    std::vector<OrdnerOptionen> ordner_;
    // The front entry answers the next folder request; each inner list holds the paths for one
    // request.
    std::deque<std::vector<std::string>> ordnerAntworten_;
    TexteingabeZustand texteingabe_;
    Tastaturplan plan_;
    Zaehler zaehler_;
    // Not owned. SetzeBarriere uses it to take the handler off the old tree, so that tree must
    // still exist when another one or null is set.
    Barrierebaum* barriere_ = nullptr;
    std::vector<BarriereEreignis> barriereEreignisse_;
    // Created with the first tree and kept, because removing it later needs the same handler.
    Rueckruf<BarriereEreignisse> barriereHandler_;
};

}  // namespace orvane::ui
