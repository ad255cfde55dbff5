/*
 * Plays a window by keeping its state in fields and notifying subscribers when that state changes.
 * Setters store the new value before they call melde, because the notice carries the current size
 * and handlers may call back into the window or even close it. Closing goes through
 * FrageSchliessen, where handlers can object, or directly through Dispose, which takes effect once
 * and for good.
 */
#include "ui/hosts/HeadlessFenster.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/fenster/Darstellung.h"
#include "ui/fenster/Fenstereinzuege.h"
#include "ui/hosts/Ausnahmefalle.h"
#include "ui/hosts/HeadlessHost.h"

namespace orvane::ui {

namespace {
// NaN is unequal to itself, so with == alone a repeated NaN position would be reported as a change
// each time.
bool GleichOderNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

HeadlessFenster::HeadlessFenster(HeadlessHost* host, const FensterOptionen& optionen)
    : host_(host), titel_(optionen.Titel), optionen_(optionen), groesse_(optionen.BegrenzteGroesse()) {}

HeadlessFenster::~HeadlessFenster() = default;

void HeadlessFenster::melde(FensterAenderungsArt art) {
    Ausnahmefalle::Rufe(Geaendert, FensterAenderung{art, groesse_, skalierung_});
}

void HeadlessFenster::ZeigeBereiche(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!flaeche) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    // Keeps the surface itself and not a copy of its pixels, so later drawing into it shows in
    // LetzteFlaeche. The rectangles are added to those of earlier calls.
    flaeche_ = flaeche;
    if (bereiche != nullptr && anzahl > 0) bereiche_.insert(bereiche_.end(), bereiche, bereiche + anzahl);
}

const std::shared_ptr<PixelFlaeche>& HeadlessFenster::LetzteFlaeche() const {
    if (darstellung_ != nullptr && flaeche_ && flaeche_ == darstellung_->Flaeche()) darstellung_->Ordne();
    return flaeche_;
}

void HeadlessFenster::FordereBildAn() {
    if (geschlossen_) return;
    ++zaehler_.Bildanfragen;
    bildOffen_ = true;
}

void HeadlessFenster::SetzeGroesse(double breite, double hoehe) {
    if (geschlossen_) return;
    // Kept because the insets are clamped to the window size: a resize alone can change them, and
    // the earlier result has to be computed with the earlier size.
    const Size alt = groesse_;
    groesse_ = Size{FensterOptionen::Begrenze(std::max(breite, mindest_.Width), 800),
                    FensterOptionen::Begrenze(std::max(hoehe, mindest_.Height), 600)};
    melde(FensterAenderungsArt::Groesse);
    const auto vorher = Fenstereinzuege::Begrenzt(systemeinzuege_, tastatureinzuege_, alt.Width, alt.Height);
    const auto nachher = Fenstereinzuege::Begrenzt(systemeinzuege_, tastatureinzuege_, groesse_.Width, groesse_.Height);
    // A handler of the size notice may have closed the window, so the flag is checked again.
    if (!(vorher == nachher) && !geschlossen_) melde(FensterAenderungsArt::Einzuege);
}

void HeadlessFenster::SetzeMindestgroesse(double breite, double hoehe) {
    mindest_ = Size{breite, hoehe};
    // SetzeGroesse applies the minimum just stored: at 300 by 200 with a minimum of 400 by 150 it
    // passes 400 and 200 on to Begrenze.
    if (groesse_.Width < breite || groesse_.Height < hoehe) SetzeGroesse(groesse_.Width, groesse_.Height);
}

void HeadlessFenster::SetzeLage(double x, double y) {
    ++zaehler_.Lagen;
    if (geschlossen_ || (GleichOderNaN(x, lage_.X) && GleichOderNaN(y, lage_.Y))) return;
    lage_ = Point{x, y};
    melde(FensterAenderungsArt::Lage);
}

std::optional<Point> HeadlessFenster::Lage() const {
    if (!lageBekannt_) return std::nullopt;
    return lage_;
}

void HeadlessFenster::SetzeZustand(std::uint8_t zustand) {
    // The limit keeps the index inside arten, whose order matches the state values: 0 restored, 1
    // minimized, 2 maximized, 3 full screen.
    if (geschlossen_ || zustand == zustand_ || zustand >= 4) return;
    zustand_ = zustand;
    static constexpr FensterAenderungsArt arten[] = {FensterAenderungsArt::Wiederhergestellt,
                                                     FensterAenderungsArt::Minimiert, FensterAenderungsArt::Maximiert,
                                                     FensterAenderungsArt::Vollbild};
    melde(arten[zustand]);
}

void HeadlessFenster::Aktiviere() {
    if (geschlossen_ || aktiv_) return;
    aktiv_ = true;
    melde(FensterAenderungsArt::Aktiviert);
}

void HeadlessFenster::SetzeCursor(const std::shared_ptr<Cursor>& cursor) {
    if (!cursor) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "cursor");
    cursor_ = cursor;
    ++zaehler_.Cursor;
}

void HeadlessFenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
    texteingabe_ = zustand;
    ++zaehler_.Texteingaben;
    // The plan hears of the state only while a keyboard height is set, and only the answer Zeigen
    // changes the insets here.
    if (tastaturhoehe_ > 0 && plan_.Melde(zustand) == Tastaturplan::Zeigen)
        SetzeEinzuege(systemeinzuege_, Thickness{0, 0, 0, tastaturhoehe_});
}

void HeadlessFenster::SetzeEinzuege(const Thickness& system, const Thickness& tastatur) {
    const auto vorher = Fenstereinzuege::Begrenzt(systemeinzuege_, tastatureinzuege_, groesse_.Width, groesse_.Height);
    systemeinzuege_ = system;
    tastatureinzuege_ = tastatur;
    const auto nachher = Fenstereinzuege::Begrenzt(system, tastatur, groesse_.Width, groesse_.Height);
    // The clamped insets are compared, so a change that the window size cuts away raises nothing,
    // though the raw values are stored.
    if (!(vorher == nachher) && !geschlossen_) melde(FensterAenderungsArt::Einzuege);
}

std::optional<std::string> HeadlessFenster::LeseText() {
    if (ablageAus_) return std::nullopt;
    return ablage_;
}

bool HeadlessFenster::SchreibeText(std::string_view text) {
    if (ablageAus_) return false;
    ablage_ = std::string(text);
    return true;
}

Erwartung<DragDropEffects> HeadlessFenster::ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) {
    if (ziehenAus_) throw plattform::UngueltigeOperation(ZiehenAbgelehnt);
    ziehenBegonnen_ = true;
    gezogen_ = std::move(daten);
    erlaubt_ = erlaubt;
    ++zaehler_.Ziehen;
    // A drag still pending from before ends as the native window ends it, with no effect.
    if (ziehen_) ziehen_->SetzeWert(DragDropEffects::None);
    ziehen_.emplace();
    return ziehen_->GibErwartung();
}

void HeadlessFenster::SetzeAbfangen(bool an) { abgefangen_ = an && systemtastenMoeglich_ && !geschlossen_; }

void HeadlessFenster::SetzeMenue(const NativerMenueeintrag::Liste& menue) {
    menue_ = menue ? menue : NativerMenueeintrag::Leer();
    ++zaehler_.Menues;
}

Erwartung<IDateiauswahl::Ordnerliste> HeadlessFenster::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                          std::stop_token abbruch) {
    Zusage<Ordnerliste> zusage;
    // Checked first, so a request cancelled beforehand is not recorded and takes no prepared
    // answer.
    if (abbruch.stop_requested()) {
        zusage.SetzeAbgebrochen();
        return zusage.GibErwartung();
    }
    const OrdnerOptionen geprueft = optionen.Geprueft();
    ordner_.push_back(geprueft);
    auto auswahl = std::make_shared<std::vector<std::shared_ptr<Ordner>>>();
    // Each request uses up one prepared answer; with none left the result is an empty list, not
    // null.
    if (!ordnerAntworten_.empty()) {
        for (const auto& pfad : ordnerAntworten_.front()) auswahl->push_back(std::make_shared<Pfadordner>(pfad));
        ordnerAntworten_.pop_front();
    }
    if (!geprueft.Mehrfach && auswahl->size() > 1) auswahl->resize(1);
    zusage.SetzeWert(std::move(auswahl));
    return zusage.GibErwartung();
}

void HeadlessFenster::ZurueckUnbehandelt() {
    ++zaehler_.Zurueck;
    FrageSchliessen();
}

bool HeadlessFenster::FrageSchliessen() {
    if (geschlossen_) return true;
    SchliessenArgs args;
    // The handlers share one args object, so a Cancel set by one is seen by the next. A handler's
    // exception that the application did not take is rethrown here, before Dispose, and the window
    // stays open.
    Ausnahmefalle::Rufe(SchliessenAngefragt, args);
    if (!args.Cancel) Dispose();
    // A handler may have closed the window itself, even with Cancel set, so the state is returned
    // and not the answer.
    return geschlossen_;
}

void HeadlessFenster::Dispose() {
    if (geschlossen_) return;
    // The notifications below may release the last owner outside the host.
    auto halt = weak_from_this().lock();
    bildOffen_ = false;
    // Set before the host and the handlers are called, so a nested Dispose returns at once.
    geschlossen_ = true;
    plan_.Vergiss();
    abgefangen_ = false;
    if (host_ != nullptr) host_->Entferne(this);
    if (ziehen_) {
        // Taken out of the member before it is completed, so code reacting to the result sees no
        // drag open.
        auto offen = std::move(*ziehen_);
        ziehen_.reset();
        offen.SetzeWert(DragDropEffects::None);
    }
    Ausnahmefalle::Rufe(Geaendert, FensterAenderung{FensterAenderungsArt::Geschlossen, groesse_, skalierung_});
}

void HeadlessFenster::SetzeBarriere(Barrierebaum* baum) {
    // The old tree loses the handler first, so attaching the same tree again does not register it
    // twice.
    if (barriere_ != nullptr) barriere_->Ereignisse.Entferne(barriereHandler_);
    barriere_ = baum;
    if (baum == nullptr) return;
    // Made once and reused, so that Entferne is given the same handler that Hinzu got.
    if (!barriereHandler_)
        barriereHandler_ = MacheRueckruf<BarriereEreignisse>(
            [this](const std::shared_ptr<const BarriereStand>&, std::span<const BarriereEreignis> ereignisse) {
                barriereEreignisse_.insert(barriereEreignisse_.end(), ereignisse.begin(), ereignisse.end());
            });
    baum->Ereignisse.Hinzu(barriereHandler_);
}

}  // namespace orvane::ui
