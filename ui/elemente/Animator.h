#pragma once

// Property animation: `Animiere` moves a property of an element from its current value to a new
// one at one value level over a transition's duration, one run per element, property and level.
// Runs are ticked by the element's window input manager; a run that needs no motion (equal values,
// no window, zero duration) writes its value at once and registers nothing.

#include <memory>

#include "plattform/Fehler.h"
#include "ui/elemente/Lauf.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

class Animator {
public:
    template <class T>
    static void Animiere(UIElement* ziel, const OrvanePropertyVon<T>* eigenschaft, T nach,
                         std::shared_ptr<const Uebergang<T>> uebergang, Vorrang stufe);
    // Ends every run in a subtree that leaves its window (the Animation level is cleared).
    static void MeldeTeilbaumAb(Visual* element, EingabeVerwaltung* verwaltung);
    // Ends the running animations of one property of an element, at every level.
    static void Stoppe(UIElement* element, const OrvaneProperty* eigenschaft);
};

template <class T>
void Animator::Animiere(UIElement* ziel, const OrvanePropertyVon<T>* eigenschaft, T nach,
                        std::shared_ptr<const Uebergang<T>> uebergang, Vorrang stufe) {
    if (ziel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ziel");
    if (eigenschaft == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    const T start = ziel->GetValue(eigenschaft);
    if (!uebergang) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "uebergang");
    ziel->PruefeZugriff();
    if (eigenschaft->NurLesbar())
        throw plattform::ArgumentFehler(eigenschaft->Text() + " ist nur lesbar und kann nicht animiert werden.",
                                        "eigenschaft");
    if (stufe < Vorrang::Theme || stufe > Vorrang::Lokal)
        throw BereichsWertFehler("Animierbar sind die Stufen Theme bis Lokal.", "stufe",
                                 std::to_string(static_cast<int>(stufe)));
    auto* verwaltung = EingabeVerwaltung::Von(ziel);
    const bool moeglich = verwaltung != nullptr && uebergang->Dauer().AlleTicks() != 0;
    auto& laeufe = ziel->Animationslaeufe();
    std::shared_ptr<LaufVon<T>> bestehend;
    for (std::size_t i = laeufe.Laufend.size(); i-- > 0;) {
        if (i >= laeufe.Laufend.size()) continue;
        auto l = laeufe.Laufend[i];
        if (l->Eigenschaft() != eigenschaft || l->Stufe() != stufe) continue;
        auto typisiert = std::dynamic_pointer_cast<LaufVon<T>>(l);
        if (!bestehend && moeglich && typisiert && l->Verwaltung() == verwaltung) bestehend = typisiert;
        else l->Beende(false);
    }
    auto setze = [&] {
        if (stufe == Vorrang::Animation) ziel->ClearValue(eigenschaft, Vorrang::Animation);
        else ziel->SetValue(eigenschaft, nach, stufe);
    };
    if (bestehend) {
        if (bestehend->Nach == nach) return;
        if (stufe != Vorrang::Animation && start == nach) {
            bestehend->Beende(false);
            ziel->SetValue(eigenschaft, nach, stufe);
            return;
        }
        bestehend->Von = start;
        bestehend->Nach = nach;
        bestehend->Uebergang_ = std::move(uebergang);
        bestehend->Uebernimm();
        bestehend->Neustart();
        return;
    }
    if (!moeglich) {
        setze();
        return;
    }
    if (start == nach) {
        if (stufe != Vorrang::Animation) ziel->SetValue(eigenschaft, nach, stufe);
        return;
    }
    std::shared_ptr<LaufVon<T>> lauf;
    for (auto it = laeufe.Geparkt.begin(); it != laeufe.Geparkt.end(); ++it) {
        auto typisiert = std::dynamic_pointer_cast<LaufVon<T>>(*it);
        if (typisiert && typisiert->Eigenschaft() == eigenschaft && typisiert->Stufe() == stufe) {
            lauf = typisiert;
            laeufe.Geparkt.erase(it);
            lauf->Neustart();
            break;
        }
    }
    if (!lauf) lauf = std::make_shared<LaufVon<T>>(ziel, eigenschaft, stufe);
    lauf->Von = start;
    lauf->Nach = nach;
    lauf->Uebergang_ = std::move(uebergang);
    lauf->Uebernimm();
    laeufe.Laufend.push_back(lauf);
    lauf->Registriere(verwaltung);
}

}  // namespace orvane::ui
