#include "ui/fenster/Fensterbindung.h"

#include <exception>

#include "plattform/Fehler.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/IDateiauswahl.h"
#include "ui/eingabe/IHostZiehen.h"
#include "ui/eingabe/IMenueleiste.h"
#include "ui/eingabe/ISystemtasten.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/NativesMenue.h"
#include "ui/eingabe/Zwischenablageverlauf.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/IFenster.h"
#include "ui/fenster/Darstellung.h"
#include "ui/fenster/Fenstereinzuege.h"
#include "ui/fenster/IHostAblage.h"
#include "ui/fenster/IHostBarriere.h"
#include "ui/fenster/IHostCursor.h"
#include "ui/fenster/IHostEinzuege.h"
#include "ui/fenster/IHostSpaeteFlaeche.h"
#include "ui/fenster/IHostTexteingabe.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/fenster/IHostZurueck.h"
#include "ui/fenster/IVektorFenster.h"
#include "ui/fenster/IVerschiebeFenster.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
template <class T>
T* Als(const std::shared_ptr<IHostWindow>& f) {
    return dynamic_cast<T*>(f.get());
}
}  // namespace

Fensterbindung::Fensterbindung(std::shared_ptr<IHostWindow> fenster, std::shared_ptr<UIElement> wurzel,
                               std::optional<Color> hintergrund) {
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    if (!wurzel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wurzel");
    fenster_ = std::move(fenster);
    vektorFenster_ = Als<IVektorFenster>(fenster_);
    schieber_ = Als<IVerschiebeFenster>(fenster_);
    element_ = wurzel;
    try {
        fensterwurzel_ = std::make_shared<Fensterwurzel>(wurzel);
        verwaltung_ = std::make_unique<EingabeVerwaltung>(fensterwurzel_.get());
        darstellung_ = std::make_unique<Darstellung>(fensterwurzel_, hintergrund);

        // Every handler holds the bound element while it runs (see the header).
        std::weak_ptr<int> leben = leben_;
        auto halt = [this, leben] {
            return leben.expired() ? nullptr : element_.lock();
        };
        eingabeHandler_ = MacheRueckruf<void(const EingabeEreignis&)>([this, leben, halt](const EingabeEreignis& e) {
            if (leben.expired()) return;
            auto h = halt();
            beiEingabe(e);
        });
        aenderungHandler_ =
            MacheRueckruf<void(const FensterAenderung&)>([this, leben, halt](const FensterAenderung& a) {
                if (leben.expired()) return;
                auto h = halt();
                beiAenderung(a);
            });
        taktHandler_ = MacheRueckruf<void(std::int64_t)>([this, leben, halt](std::int64_t zeit) {
            if (leben.expired()) return;
            auto h = halt();
            beiBildTakt(zeit);
        });
        fenster_->Eingabe.Hinzu(eingabeHandler_);
        fenster_->Geaendert.Hinzu(aenderungHandler_);
        fenster_->BildTakt.Hinzu(taktHandler_);

        anforderung_ = MacheRueckruf<void()>([this, leben] {
            if (!leben.expired()) FordereBildAn();
        });
        fensterwurzel_->FuegeBildAngefordertHinzu(anforderung_);
        verwaltung_->TaktAngefordert.Hinzu(anforderung_);

        if (auto z = std::dynamic_pointer_cast<IZwischenablage>(fenster_))
            verwaltung_->Zwischenablage = Zwischenablageverlauf::Umhuelle(z);
        verwaltung_->HostZiehen = std::dynamic_pointer_cast<IHostZiehen>(fenster_);
        if (auto* ablage = Als<IHostAblage>(fenster_)) ablage->SetzeEingabeverwaltung(verwaltung_.get());
        verwaltung_->Dateiauswahl = std::dynamic_pointer_cast<IDateiauswahl>(fenster_);
        verwaltung_->Menueleiste = std::dynamic_pointer_cast<IMenueleiste>(fenster_);
        verwaltung_->Systemtasten = std::dynamic_pointer_cast<ISystemtasten>(fenster_);

        if (auto* t = Als<IHostTexteingabe>(fenster_)) {
            texteingabe_ = MacheRueckruf<void(const TexteingabeZustand&)>(
                [this, leben, t](const TexteingabeZustand& z) {
                    if (leben.expired()) return;
                    t->SetzeTexteingabe(z);
                    beiTexteingabe(z);
                });
        } else {
            texteingabe_ = MacheRueckruf<void(const TexteingabeZustand&)>([this, leben](const TexteingabeZustand& z) {
                if (!leben.expired()) beiTexteingabe(z);
            });
        }
        if (auto* c = Als<IHostCursor>(fenster_)) {
            cursor_ = MacheRueckruf<void(const std::shared_ptr<Cursor>&)>([c](const std::shared_ptr<Cursor>& k) {
                c->SetzeCursor(k ? k : Cursors::Arrow());
            });
            verwaltung_->CursorGeaendert.Hinzu(cursor_);
        }
        uebernimmEinzuege();
        verwaltung_->TexteingabeGeaendert.Hinzu(texteingabe_);
        if (auto* b = Als<IHostBarriere>(fenster_)) b->SetzeBarriere(&Barriere());
        if (auto* spaet = Als<IHostSpaeteFlaeche>(fenster_)) {
            darstellung_->SetzeSpaetGelesen(true);
            spaet->SetzeOrdner(darstellung_.get());
        }
        fenster_->FordereBildAn();
    } catch (...) {
        entsorgt_ = true;
        fenster_->Eingabe.Entferne(eingabeHandler_);
        fenster_->Geaendert.Entferne(aenderungHandler_);
        fenster_->BildTakt.Entferne(taktHandler_);
        if (fensterwurzel_) fensterwurzel_->LoeseInhalt();
        throw;
    }
}

Fensterbindung::~Fensterbindung() {
    try {
        Dispose();
    } catch (...) {
    }
}

void Fensterbindung::setzeWaechterZurueck() {
    unruhig_ = 0;
    gestoppt_ = false;
}

void Fensterbindung::FordereBildAn() {
    if (imBild_ || entsorgt_ || verborgen_) return;
    setzeWaechterZurueck();
    fenster_->FordereBildAn();
}

void Fensterbindung::beiBildTakt(std::int64_t zeit) {
    if (entsorgt_ || verborgen_) return;
    const bool messungUngueltig = !fensterwurzel_->IsMeasureValid();
    imBild_ = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{imBild_};
    const bool teilnehmer = verwaltung_->Takt(zeit);
    bool gezeigt = false;
    int vektor = 2;
    const Size groesse = fenster_->Groesse();
    const double skalierung = fenster_->Skalierung();
    if (auto* v = vektorFenster_; v != nullptr && v->KannVektoren())
        vektor = darstellung_->ZeichneVektoren(v, groesse.Width, groesse.Height, skalierung);
    if (vektor == 2) {
        auto* schieber = schieber_;
        darstellung_->SetzeHostVerschiebt(schieber != nullptr && schieber->KannVerschieben());
        const auto bereiche = darstellung_->Zeichne(groesse.Width, groesse.Height, skalierung);
        const auto& verschoben = darstellung_->GemeldeteVerschiebung();
        if (verschoben.An && schieber != nullptr) schieber->MeldeVerschiebung(verschoben.Bereich, verschoben.Dx, verschoben.Dy);
        if (!bereiche.empty())
            fenster_->ZeigeBereiche(bereiche.data(), static_cast<int>(bereiche.size()), darstellung_->Flaeche());
        gezeigt = !bereiche.empty() || verschoben.An;
    }
    if (barriere_ && barriere_->Aktiv() != 0) {
        if (gezeigt) barriere_->MarkiereNeuaufbau();
        barriere_->Aktualisiere();
    }
    verwaltung_->FuehreSystemansichtenNach();
    imBild_ = false;
    if (messungUngueltig) pruefeSystemmenue();

    if (darstellung_->LayoutRuhig()) {
        unruhig_ = 0;
        gemeldet_ = false;
    } else if (++unruhig_ >= 2 && !gestoppt_) {
        gestoppt_ = true;
        if (!gemeldet_) {
            gemeldet_ = true;
            Anwendung::Melde(std::make_exception_ptr(plattform::UngueltigeOperation(Schleifenmeldung)));
        }
    }
    if (entsorgt_) return;
    if (teilnehmer) {
        fenster_->FordereBildAn();
        return;
    }
    if (gestoppt_) return;
    const Rect offen = fensterwurzel_->Schmutzbereich();
    if ((offen.Width > 0 && offen.Height > 0) || !fensterwurzel_->IsMeasureValid() || !fensterwurzel_->IsArrangeValid())
        fenster_->FordereBildAn();
}

void Fensterbindung::beiEingabe(const EingabeEreignis& e) {
    if (entsorgt_) return;
    setzeWaechterZurueck();
    const bool behandelt = verwaltung_->Verarbeite(e);
    if (entsorgt_) return;
    if (!fensterwurzel_->IsMeasureValid() || !fensterwurzel_->IsArrangeValid()) fenster_->FordereBildAn();
    if (e.Art == EingabeArt::Zurueck && !behandelt)
        if (auto* z = Als<IHostZurueck>(fenster_)) z->ZurueckUnbehandelt();
}

void Fensterbindung::beiAenderung(const FensterAenderung& a) {
    if (entsorgt_) return;
    using A = FensterAenderungsArt;
    auto neuesBild = [&] {
        setzeWaechterZurueck();
        if (!verborgen_) fenster_->FordereBildAn();
    };
    switch (a.Art) {
        case A::Groesse:
        case A::Skalierung:
        case A::Wiederhergestellt:
        case A::Maximiert:
        case A::Vollbild:
            neuesBild();
            break;
        case A::Deaktiviert:
            verwaltung_->SetzeZurueck();
            break;
        case A::Geschlossen:
            Dispose();
            Geschlossen.Rufe();
            break;
        case A::Einzuege:
            uebernimmEinzuege();
            neuesBild();
            break;
        case A::Verborgen:
            if (!verborgen_) {
                verborgen_ = true;
                verwaltung_->SetzeZurueck();
                darstellung_->GibFrei();
            }
            break;
        case A::Sichtbar:
            if (verborgen_) {
                verborgen_ = false;
                setzeWaechterZurueck();
                fenster_->FordereBildAn();
            }
            break;
        case A::Speicherknapp:
            if (verborgen_) darstellung_->GibFrei();
            else darstellung_->Entlaste();
            break;
        case A::InhaltVerloren:
            darstellung_->SetzeVollNeu();
            if (!verborgen_) fenster_->FordereBildAn();
            break;
        default:
            break;
    }
}

void Fensterbindung::uebernimmEinzuege() {
    auto* e = Als<IHostEinzuege>(fenster_);
    if (e == nullptr) return;
    const Size g = fenster_->Groesse();
    const auto p = Fenstereinzuege::Begrenzt(e->Systemeinzuege(), e->Tastatureinzuege(), g.Width, g.Height);
    fensterwurzel_->SetzeEinzuege(p.System.Left, p.System.Top, p.System.Right, p.System.Bottom, p.Tastatur.Left,
                                  p.Tastatur.Top, p.Tastatur.Right, p.Tastatur.Bottom);
}

void Fensterbindung::beiTexteingabe(const TexteingabeZustand& z) {
    if (entsorgt_ || !z.Aktiv) return;
    const Thickness& t = fensterwurzel_->Tastatureinzuege();
    if (t.Left == 0 && t.Top == 0 && t.Right == 0 && t.Bottom == 0) return;
    fensterwurzel_->ZeigeFokusNachLayout();
    fensterwurzel_->Markiere(false);
}

void Fensterbindung::pruefeSystemmenue() {
    auto* leiste = Als<IMenueleiste>(fenster_);
    if (leiste == nullptr) return;
    auto* fenster = dynamic_cast<IFenster*>(fensterwurzel_->Inhalt().get());
    auto neu = fenster != nullptr ? fenster->Systemmenue() : nullptr;
    if (neu == menue_) return;
    menue_ = neu;
    leiste->SetzeMenue(NativesMenue::Aus(menue_));
}

Barrierebaum& Fensterbindung::Barriere() {
    if (!barriere_) {
        barriere_ = std::make_unique<Barrierebaum>(fensterwurzel_.get());
        barriere_->AktualisierungAngefordert.Hinzu(anforderung_);
    }
    return *barriere_;
}

void Fensterbindung::loeseVomFenster() {
    if (auto* b = Als<IHostBarriere>(fenster_)) b->SetzeBarriere(nullptr);
    // The window keeps the last surface: its rows go in order before the renderer lets go.
    if (auto* spaet = Als<IHostSpaeteFlaeche>(fenster_)) {
        darstellung_->Ordne();
        darstellung_->SetzeSpaetGelesen(false);
        spaet->SetzeOrdner(nullptr);
    }
    if (barriere_) {
        barriere_->AktualisierungAngefordert.Entferne(anforderung_);
        barriere_->Deaktiviere();
    }
    fenster_->Eingabe.Entferne(eingabeHandler_);
    fenster_->Geaendert.Entferne(aenderungHandler_);
    fenster_->BildTakt.Entferne(taktHandler_);
    fensterwurzel_->EntferneBildAngefordert(anforderung_);
    verwaltung_->TaktAngefordert.Entferne(anforderung_);
    verwaltung_->TexteingabeGeaendert.Entferne(texteingabe_);
    verwaltung_->CursorGeaendert.Entferne(cursor_);
    auto& v = *verwaltung_;
    auto gleich = [&](const auto& dienst) { return dienst && dynamic_cast<const void*>(dienst.get()) == dynamic_cast<const void*>(fenster_.get()); };
    if (v.Zwischenablage && Zwischenablageverlauf::Innen(v.Zwischenablage).get() != nullptr &&
        gleich(Zwischenablageverlauf::Innen(v.Zwischenablage)))
        v.Zwischenablage.reset();
    if (gleich(v.HostZiehen)) v.HostZiehen.reset();
    if (gleich(v.Dateiauswahl)) v.Dateiauswahl.reset();
    if (gleich(v.Menueleiste)) v.Menueleiste.reset();
    if (gleich(v.Systemtasten)) {
        v.Systemtasten->SetzeAbfangen(false);
        v.Systemtasten.reset();
    }
    if (auto* ablage = Als<IHostAblage>(fenster_)) ablage->SetzeEingabeverwaltung(nullptr);
    menue_.reset();
    fensterwurzel_->LoeseInhalt();
}

void Fensterbindung::Dispose() {
    if (entsorgt_) return;
    entsorgt_ = true;
    std::exception_ptr fehler;
    try {
        verwaltung_->TrenneSystemansichten();
        verwaltung_->SetzeZurueck();
    } catch (...) {
        fehler = std::current_exception();
    }
    loeseVomFenster();
    if (fehler) std::rethrow_exception(fehler);
}

}  // namespace orvane::ui
