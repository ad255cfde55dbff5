#include "ui/controls/Auswahlmodell.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Faden.h"

namespace orvane::ui {

Auswahlmodell::Auswahlmodell(AnzahlFunktion anzahl, ElementFunktion element)
    : anzahl_(std::move(anzahl)), element_(std::move(element)), faden_(Faden::Nummer()) {
    if (!anzahl_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "anzahl");
    if (!element_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
}

void Auswahlmodell::Pruefe() const {
    if (Faden::Nummer() != faden_)
        throw plattform::UngueltigeOperation("Das Auswahlmodell gehört dem Thread, der es angelegt hat.");
}

template <class F>
void Auswahlmodell::aktion(F&& schritt) {
    Pruefe();
    if (transaktion_ != nullptr) {
        schritt();
        return;
    }
    Transaktion t;
    const int aktuell = Aktuell, anker = Anker, zuletzt = ZuletztGewaehlt;
    transaktion_ = &t;
    // The log undoes against the uncompacted list, so the compaction below is undone first.
    std::vector<Inhalt> vorher;
    Menge vorherAusstehend;
    bool verdichtet = false;
    try {
        schritt();
        if (!ausstehend_.empty()) {
            vorher = liste_;
            vorherAusstehend = ausstehend_;
            verdichtet = true;
        }
        Verdichte();
        const auto hinzu = netto(t.Hinzu, t.HinzuMenge);
        const auto weg = netto(t.Weg, t.WegMenge);
        // Ended before the report, so that a handler may start a transaction of its own.
        transaktion_ = nullptr;
        if (!hinzu.empty() || !weg.empty()) {
            const auto handler = geaendert_;
            for (const auto& h : handler) h(hinzu, weg);
        }
    } catch (...) {
        transaktion_ = nullptr;
        const auto fehler = std::current_exception();
        try {
            if (verdichtet) {
                liste_ = std::move(vorher);
                ausstehend_ = std::move(vorherAusstehend);
            }
            zuruecknehmen(t);
            Verdichte();
        } catch (...) {
            try {
                Anwendung::MeldeAusnahme(std::current_exception());
            } catch (...) {
            }
        }
        Aktuell = aktuell;
        Anker = anker;
        ZuletztGewaehlt = zuletzt;
        if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
    }
}

std::vector<Inhalt> Auswahlmodell::netto(const std::vector<Inhalt>& liste, const Menge& menge) {
    std::vector<Inhalt> aus;
    Menge gesehen;
    for (const auto& e : liste)
        if (menge.contains(e) && gesehen.insert(e).second) aus.push_back(e);
    return aus;
}

void Auswahlmodell::zuruecknehmen(Transaktion& t) {
    for (auto it = t.Log.rbegin(); it != t.Log.rend(); ++it) {
        if (it->Hinzu) {
            menge_.erase(it->Element);
            if (it->WarAusstehend)
                ausstehend_.insert(it->Element);
            else if (!liste_.empty())
                liste_.pop_back();
        } else {
            menge_.insert(it->Element);
            ausstehend_.erase(it->Element);
        }
    }
}

void Auswahlmodell::Verdichte() {
    if (ausstehend_.empty()) return;
    std::erase_if(liste_, [&](const Inhalt& e) { return ausstehend_.contains(e) && !menge_.contains(e); });
    ausstehend_.clear();
}

const std::vector<Inhalt>& Auswahlmodell::Auswahl() {
    Verdichte();
    return liste_;
}

void Auswahlmodell::vermerke(const Inhalt& element, bool hinzu) {
    Transaktion& t = *transaktion_;
    auto& gegen = hinzu ? t.WegMenge : t.HinzuMenge;
    if (gegen.erase(element) > 0) return;  // net no change
    auto& eigen = hinzu ? t.HinzuMenge : t.WegMenge;
    if (eigen.insert(element).second) (hinzu ? t.Hinzu : t.Weg).push_back(element);
}

void Auswahlmodell::nimm(const Inhalt& element) {
    if (!menge_.insert(element).second) return;
    const bool warAusstehend = ausstehend_.erase(element) > 0;
    if (!warAusstehend) liste_.push_back(element);
    transaktion_->Log.push_back({element, true, warAusstehend});
    vermerke(element, true);
}

void Auswahlmodell::lass(const Inhalt& element) {
    if (menge_.erase(element) == 0) return;
    ausstehend_.insert(element);
    transaktion_->Log.push_back({element, false, false});
    vermerke(element, false);
}

void Auswahlmodell::ersetze(const Inhalt* element, int von, int bis, bool behalte) {
    if (!behalte) {
        Menge ziel;
        if (element != nullptr) ziel.insert(*element);
        for (int i = von; i <= bis; ++i) ziel.insert(element_(i));
        const std::vector<Inhalt> jetzt = liste_;
        for (const auto& e : jetzt)
            if (menge_.contains(e) && !ziel.contains(e)) lass(e);
    }
    if (element != nullptr) nimm(*element);
    for (int i = von; i <= bis; ++i) nimm(element_(i));
}

void Auswahlmodell::setze(const Inhalt& element, int index) {
    ZuletztGewaehlt = index;
    if (menge_.size() == 1 && menge_.contains(element)) return;
    ersetze(&element, 0, -1, false);
}

void Auswahlmodell::schalte(const Inhalt& element, int index) {
    if (menge_.contains(element)) {
        if (!LaesstLeer(element)) lass(element);
    } else {
        nimm(element);
        ZuletztGewaehlt = index;
    }
}

void Auswahlmodell::bereich(int a, int b, bool behalte) {
    ersetze(nullptr, std::min(a, b), std::max(a, b), behalte);
    ZuletztGewaehlt = -1;
}

void Auswahlmodell::SetzeModus(SelectionMode modus) {
    if (static_cast<unsigned>(modus) > 2) throw plattform::BereichsFehler("Der Wert ist ungültig.", "value");
    Pruefe();
    modus_ = modus;
    if (modus != SelectionMode::Single || menge_.size() <= 1) return;
    aktion([&] {
        Verdichte();
        const std::vector<Inhalt> jetzt = liste_;
        for (std::size_t i = 1; i < jetzt.size(); ++i) lass(jetzt[i]);
        ZuletztGewaehlt = -1;
    });
}

void Auswahlmodell::Klicke(int index, ModifierKeys m) {
    Pruefe();
    if (index < 0 || index >= anzahl_()) return;
    const bool strg = Hat(m, ModifierKeys::Control), umschalt = Hat(m, ModifierKeys::Shift);
    aktion([&] {
        const Inhalt element = element_(index);
        const bool bereichsweise = modus_ == SelectionMode::Extended && umschalt && Anker >= 0;
        switch (modus_) {
            case SelectionMode::Single:
                if (strg && menge_.contains(element)) {
                    if (!LaesstLeer(element)) lass(element);
                } else
                    setze(element, index);
                break;
            case SelectionMode::Multiple:
                schalte(element, index);
                break;
            case SelectionMode::Extended:
                if (bereichsweise)
                    bereich(Anker, index, strg);
                else if (strg)
                    schalte(element, index);
                else
                    setze(element, index);
                break;
        }
        Aktuell = index;
        if (!bereichsweise) Anker = index;
    });
}

void Auswahlmodell::Navigiere(int index, ModifierKeys m) {
    Pruefe();
    const int n = anzahl_();
    if (n < 1) return;
    index = std::clamp(index, 0, n - 1);
    const bool strg = Hat(m, ModifierKeys::Control), umschalt = Hat(m, ModifierKeys::Shift);
    aktion([&] {
        Aktuell = index;
        switch (modus_) {
            case SelectionMode::Multiple:
                if (!umschalt) Anker = index;
                break;
            case SelectionMode::Extended:
                if (umschalt && Anker >= 0) {
                    bereich(Anker, index, strg);
                } else if (!strg) {
                    setze(element_(index), index);
                    Anker = index;
                }
                break;
            case SelectionMode::Single:
                setze(element_(index), index);
                Anker = index;
                break;
        }
    });
}

void Auswahlmodell::Leertaste(ModifierKeys m) {
    Pruefe();
    if (Aktuell < 0 || Aktuell >= anzahl_()) return;
    aktion([&] {
        const Inhalt element = element_(Aktuell);
        if (modus_ == SelectionMode::Multiple || (modus_ == SelectionMode::Extended && Hat(m, ModifierKeys::Control)))
            schalte(element, Aktuell);
        else
            setze(element, Aktuell);
        Anker = Aktuell;
    });
}

void Auswahlmodell::AlleAuswaehlen() {
    Pruefe();
    const int n = anzahl_();
    if (modus_ == SelectionMode::Single || n < 1) return;
    aktion([&] {
        ersetze(nullptr, 0, n - 1, false);
        ZuletztGewaehlt = -1;
    });
}

void Auswahlmodell::SetzeAktuell(int index) { Aktuell = index >= 0 && index < anzahl_() ? index : -1; }

void Auswahlmodell::Waehle(const Inhalt& element, int index) {
    aktion([&] { setze(element, index); });
    if (index >= 0 && index < anzahl_()) Aktuell = Anker = index;
}

void Auswahlmodell::Fuege(const Inhalt& element) {
    if (modus_ == SelectionMode::Single) {
        Waehle(element, -1);
        return;
    }
    aktion([&] { nimm(element); });
}

void Auswahlmodell::Entferne(const Inhalt& element) {
    aktion([&] { lass(element); });
}

void Auswahlmodell::Leere() {
    aktion([&] {
        const std::vector<Inhalt> jetzt = liste_;
        for (const auto& e : jetzt) lass(e);
    });
}

void Auswahlmodell::Verschiebe(int index, int delta) {
    auto schiebe = [&](int& stelle) {
        if (stelle < index) return;
        if (delta < 0 && stelle < index - delta)
            stelle = index - 1;
        else
            stelle += delta;
    };
    schiebe(Aktuell);
    schiebe(Anker);
    schiebe(ZuletztGewaehlt);
}

void Auswahlmodell::begrenze() {
    const int n = anzahl_();
    if (Aktuell >= n) Aktuell = n - 1;
    if (Anker >= n) Anker = n - 1;
    if (ZuletztGewaehlt >= n) ZuletztGewaehlt = -1;
}

void Auswahlmodell::Bereinige(const Test& nochDa, const Ersatz& ersatz) {
    const std::vector<Inhalt> alle = liste_;
    Bereinige(alle, nochDa, ersatz);
}

void Auswahlmodell::Bereinige(const std::vector<Inhalt>& kandidaten, const Test& nochDa, const Ersatz& ersatz) {
    if (!nochDa) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "nochDa");
    aktion([&] {
        begrenze();
        ZuletztGewaehlt = -1;
        for (const auto& e : kandidaten)
            if (menge_.contains(e) && !nochDa(e)) lass(e);
        if (menge_.empty() && ersatz) {
            const int i = ersatz();
            if (i >= 0 && i < anzahl_()) setze(element_(i), i);
        }
    });
}

}  // namespace orvane::ui
