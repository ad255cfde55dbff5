#include "ui/elemente/StilZustand.h"

#include <algorithm>

#include "ui/elemente/Style.h"

namespace orvane::ui {

StilZustand::StilZustand(FrameworkElement& element, std::shared_ptr<Style> stil, Vorrang setzerstufe,
                         Vorrang triggerstufe)
    : element_(element), stil_(std::move(stil)), setzer_(setzerstufe), trigger_(triggerstufe) {
    stil_->Versiegle();
    aktiv_.assign(stil_->AlleTrigger().size(), 0);
}

StilZustand::~StilZustand() { beende(); }

void StilZustand::beende() {
    auto abos = std::move(abos_);
    abos_.clear();
    for (auto& a : abos) a.Dispose();
}

void StilZustand::abonniere() {
    // A style follows a handful of properties: a short list finds repeats without allocating
    // a tree node per property for every element a theme switch restyles.
    thread_local std::vector<const OrvaneProperty*> schon;
    const std::size_t basis = schon.size();
    struct Rueckgabe {
        std::size_t Basis;
        ~Rueckgabe() { schon.resize(Basis); }
    } rueckgabe{basis};
    auto rueckruf = MacheRueckruf<void()>([this] { BedingungGeaendert(); });
    try {
        for (const Trigger* t : stil_->AlleTrigger())
            for (const auto& b : t->Bedingungen) {
                const OrvaneProperty* p = b->Eigenschaft();
                if (std::find(schon.begin() + static_cast<std::ptrdiff_t>(basis), schon.end(), p) != schon.end()) continue;
                schon.push_back(p);
                abos_.push_back(b->Abonniere(element_, rueckruf));
            }
    } catch (...) {
        beende();
        throw;
    }
}

void StilZustand::Wende() {
    if (abos_.empty() && !stil_->AlleTrigger().empty()) abonniere();
    Signalbereich bereich;
    unsicher_ = false;
    schreibe(stil_->Eintraege());
}

void StilZustand::WendeTeil(const std::vector<StilwertBasis*>& eintraege) {
    if (unsicher_ || (abos_.empty() && !stil_->AlleTrigger().empty())) {
        Wende();
        return;
    }
    Signalbereich bereich;
    schreibe(eintraege, false);
}

template <class Liste>
void StilZustand::schreibe(const Liste& eintraege, bool mitTriggern) {
    std::exception_ptr erster;
    auto fange = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            unsicher_ = true;
            auto e = std::current_exception();
            if (!SignalArgs::MeldeEinmal(e) && !erster) erster = e;
        }
    };
    const auto& trigger = stil_->AlleTrigger();
    for (std::size_t i = 0; mitTriggern && i < trigger.size(); ++i) {
        aktiv_[i] = 0;
        fange([&] { aktiv_[i] = trigger[i]->IstAktiv(element_) ? 1 : 0; });
    }
    for (const auto& e : eintraege) fange([&] { e->Wende(element_, aktiv_, setzer_, trigger_); });
    if (erster) std::rethrow_exception(erster);
}

void StilZustand::BedingungGeaendert() {
    if (abos_.empty()) return;
    if (tiefe_ >= Verschachtelungsgrenze) {
        auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
            "Die Trigger des Styles für " + std::string(stil_->TargetType()->KurzName) +
            " lösen einander über 16 Stufen aus; die weitere Auswertung entfällt."));
        if (SignalArgs::MeldeEinmal(fehler)) return;
        std::rethrow_exception(fehler);
    }
    ++tiefe_;
    struct Zurueck {
        int& t;
        ~Zurueck() { --t; }
    } zurueck{tiefe_};
    schreibe(stil_->MitTriggern());
}

void StilZustand::Loese(const Style* ersatz) {
    beende();
    Signalbereich bereich;
    std::exception_ptr erster;
    for (const auto& e : stil_->Eintraege()) {
        if (ersatz != nullptr && ersatz->Setzt(e->Property())) continue;
        try {
            e->Entferne(element_, setzer_, trigger_);
        } catch (...) {
            auto f = std::current_exception();
            if (!SignalArgs::MeldeEinmal(f) && !erster) erster = f;
        }
    }
    if (erster) std::rethrow_exception(erster);
}

}  // namespace orvane::ui
