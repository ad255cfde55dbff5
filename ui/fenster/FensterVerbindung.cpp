#include "ui/fenster/FensterVerbindung.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/eingabe/NativesMenue.h"
#include "ui/elemente/IFenster.h"
#include "ui/elemente/UIElement.h"
#include "ui/fenster/Fensterbindung.h"
#include "ui/fenster/IHostDunklerRahmen.h"
#include "ui/fenster/IHostLage.h"
#include "ui/fenster/IHostRichtung.h"
#include "ui/fenster/IHostSystemmenue.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/fenster/IOrvaneHost.h"

namespace orvane::ui {

namespace {
const IFenster& AlsFenster(const UIElement& element) {
    const auto* f = dynamic_cast<const IFenster*>(&element);
    if (f == nullptr) throw plattform::ArgumentFehler("Das Element ist kein Fenster.", "fenster");
    return *f;
}
}  // namespace

FensterOptionen FensterVerbindung::Optionen(const UIElement& element) {
    const IFenster& f = AlsFenster(element);
    const Size wunsch = f.Wunschgroesse();
    return FensterOptionen{.Titel = f.Title(),
                           .Breite = wunsch.Width,
                           .Hoehe = wunsch.Height,
                           .ImTaskleiste = f.ShowInTaskbar(),
                           .UeberAllen = f.Topmost(),
                           .OhneRahmen = f.WindowStyle() == 1,
                           .OhneAktivierung = !f.ShowActivated()};
}

std::unique_ptr<FensterVerbindung> FensterVerbindung::Oeffne(IOrvaneHost* host, const std::shared_ptr<UIElement>& fenster) {
    if (host == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "host");
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    const FensterOptionen optionen = Optionen(*fenster);
    auto hostfenster = host->ErzeugeFenster(optionen);
    try {
        return std::make_unique<FensterVerbindung>(hostfenster, fenster);
    } catch (...) {
        hostfenster->Dispose();
        throw;
    }
}

FensterVerbindung::FensterVerbindung(std::shared_ptr<IHostWindow> fenster, const std::shared_ptr<UIElement>& element)
    : fenster_(std::move(fenster)) {
    if (!fenster_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    bindung_ = std::make_unique<Fensterbindung>(fenster_, element);
    std::weak_ptr<int> leben = leben_;
    aenderung_ = MacheRueckruf<void(const FensterAenderung&)>([this, leben](const FensterAenderung& a) {
        if (!leben.expired()) beiAenderung(a);
    });
    schliessen_ = MacheRueckruf<void(SchliessenArgs&)>([this, leben](SchliessenArgs& a) {
        if (!leben.expired()) SchliessenAngefragt.Rufe(a);
    });
    geschlossen_Handler_ = MacheRueckruf<void()>([this, leben] {
        if (!leben.expired()) beiGeschlossen();
    });
    fenster_->Geaendert.Hinzu(aenderung_);
    fenster_->SchliessenAngefragt.Hinzu(schliessen_);
    bindung_->Geschlossen.Hinzu(geschlossen_Handler_);
    if (auto* menue = dynamic_cast<IHostSystemmenue*>(fenster_.get())) {
        std::weak_ptr<UIElement> schwach = element;
        menue->SetzeSystemmenue([schwach] {
            auto e = schwach.lock();
            const auto* f = e ? dynamic_cast<const IFenster*>(e.get()) : nullptr;
            return NativesMenue::Aus(f != nullptr ? f->Systemmenue() : nullptr);
        });
    }
}

FensterVerbindung::~FensterVerbindung() {
    if (!geschlossen_) loese();
}

void FensterVerbindung::loese() {
    bindung_->Geschlossen.Entferne(geschlossen_Handler_);
    if (auto* menue = dynamic_cast<IHostSystemmenue*>(fenster_.get())) menue->SetzeSystemmenue(nullptr);
    fenster_->Geaendert.Entferne(aenderung_);
    fenster_->SchliessenAngefragt.Entferne(schliessen_);
}

void FensterVerbindung::beiGeschlossen() {
    if (geschlossen_) return;
    geschlossen_ = true;
    loese();
    Geschlossen.Rufe();
}

void FensterVerbindung::beiAenderung(const FensterAenderung& a) {
    using A = FensterAenderungsArt;
    switch (a.Art) {
        case A::Groesse:
            GroesseGeaendert.Rufe(a.Groesse);
            break;
        case A::Aktiviert:
            AktivGeaendert.Rufe(true);
            break;
        case A::Deaktiviert:
            AktivGeaendert.Rufe(false);
            break;
        case A::Minimiert:
            ZustandGeaendert.Rufe(std::uint8_t{1});
            break;
        case A::Wiederhergestellt:
            ZustandGeaendert.Rufe(std::uint8_t{0});
            GroesseGeaendert.Rufe(a.Groesse);
            break;
        case A::Maximiert:
            ZustandGeaendert.Rufe(std::uint8_t{2});
            GroesseGeaendert.Rufe(a.Groesse);
            break;
        case A::Vollbild:
            ZustandGeaendert.Rufe(std::uint8_t{3});
            GroesseGeaendert.Rufe(a.Groesse);
            break;
        case A::Lage:
            if (auto lage = fenster_->Lage()) LageGeaendert.Rufe(*lage);
            break;
        default:
            break;
    }
}

std::optional<Point> FensterVerbindung::Lage() const { return fenster_->Lage(); }

std::optional<Size> FensterVerbindung::Groesse() const {
    const Size g = fenster_->Groesse();
    if (g.Width > 0 && g.Height > 0) return g;
    return std::nullopt;
}

void FensterVerbindung::SetzeLage(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || !fenster_->Lage()) return;
    if (auto* lage = dynamic_cast<IHostLage*>(fenster_.get())) lage->SetzeLage(x, y);
}

void FensterVerbindung::SetzeBesitzer(const FensterVerbindung* besitzer) {
    fenster_->SetzeBesitzer(besitzer != nullptr ? besitzer->fenster_.get() : nullptr);
}

void FensterVerbindung::SetzeRichtung(FlowDirection richtung) {
    if (auto* r = dynamic_cast<IHostRichtung*>(fenster_.get())) r->SetzeRichtung(richtung == FlowDirection::RightToLeft);
}

void FensterVerbindung::SetzeDunkel(bool dunkel) {
    if (auto* d = dynamic_cast<IHostDunklerRahmen*>(fenster_.get())) d->SetzeDunkel(dunkel);
}

}  // namespace orvane::ui
