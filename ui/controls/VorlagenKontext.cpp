/*
 * Keeps the bindings of one template instance running until release. Binde and BindeBedingt check
 * the target with PruefeZiel, evaluate once, let Ersetze retire an earlier binding of the same
 * property and append the new one to eintraege_. After that a source change runs its binding
 * directly, while a theme change walks the list in LaufeThema. Loese can arrive in the middle of
 * either path, so leben_ and Beendet are tested before work is done.
 */
#include "ui/controls/VorlagenKontext.h"

#include "ui/kern/Vorabruf.h"

namespace orvane::ui {

std::string VorlagenKontext::Rechner::Text() const {
    std::string aus = "Rechner { Ziel = ";
    if (Ziel != nullptr) aus += Ziel->TypVon().KurzName;
    aus += ", Eigenschaft = ";
    if (Eigenschaft != nullptr) aus += Eigenschaft->Text();
    aus += ", Wert = ";
    if (Wert != nullptr) aus += Wert->name();
    aus += ", Dauer = ";
    if (Dauer) aus += Dauer->Iso();
    aus += " }";
    return aus;
}

void VorlagenKontext::TrageTeilEin(const std::string& name, UIElement* element) {
    if (plattform::Text::IstLeer(name)) throw plattform::ArgumentFehler("Der Name darf nicht leer sein.", "name");
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    if (!teile_.emplace(name, element).second)
        throw plattform::ArgumentFehler("Der Teil „" + name + "“ ist in dieser Vorlage schon vergeben.", "name");
}

void VorlagenKontext::PruefeZiel(const UIElement* ziel, const OrvaneProperty* zielEigenschaft) const {
    if (ziel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ziel");
    if (zielEigenschaft == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "zielEigenschaft");
    if (geloest_) throw plattform::UngueltigeOperation("Die Vorlage ist schon ersetzt.");
    if (!GehoertZurVorlage(ziel))
        throw plattform::ArgumentFehler(
            "Das Ziel gehört nicht zum Baum der Vorlage (nicht das Control selbst, kein fremdes Element).", "ziel");
    if (zielEigenschaft->NurLesbar())
        throw plattform::ArgumentFehler(zielEigenschaft->Text() + " ist nur lesbar.", "zielEigenschaft");
}

void VorlagenKontext::Eintrag::Lauf(bool nachThema) {
    if (Beendet) return;
    auto halt = Lebt.lock();
    // A target that no shared_ptr owned when it was bound has an expired Lebt from the start;
    // Geteilt tells it apart from one that has ended since.
    if (Geteilt && !halt) return;
    Signalbereich bereich;
    try {
        if (nachThema && Erfuellt()) return;
        Werte(true);
    } catch (...) {
        if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
    }
}

void VorlagenKontext::AbonniereThema() {
    if (themaAbonniert_) return;
    themaAbonniert_ = true;
    std::weak_ptr<int> leben = leben_;
    abos_.push_back(control_.Abonniere(
        FrameworkElement::ThemeProperty(),
        MacheRueckruf<void(OrvaneObject&, const std::shared_ptr<Theme>&, const std::shared_ptr<Theme>&)>(
            [this, leben](OrvaneObject&, const std::shared_ptr<Theme>&, const std::shared_ptr<Theme>&) {
                if (!leben.expired()) LaufeThema(leben);
            })));
}

// The bindings made so far, each at its place; one made while a theme change is being reported
// waits for the next change. A step that releases the instance ends the run.
void VorlagenKontext::LaufeThema(const std::weak_ptr<int>& leben) {
    const std::size_t anzahl = eintraege_.size();
    // The bindings lie apart on the heap; the next ones are fetched while one runs.
    constexpr std::size_t Voraus = 2;
    for (std::size_t i = 0; i < Voraus && i < anzahl; ++i) Vorabruf<192>(eintraege_[i].get());
    for (std::size_t i = 0; i < anzahl; ++i) {
        // A run may release the instance, so the token is tested before eintraege_ is touched.
        if (leben.expired() || i >= eintraege_.size()) return;
        if (i + Voraus < eintraege_.size()) Vorabruf<192>(eintraege_[i + Voraus].get());
        // The copy keeps the binding alive when its own run clears the list.
        const std::shared_ptr<Eintrag> eintrag = eintraege_[i];
        eintrag->Lauf(true);
    }
}

// True below the control at any depth, and also in a tree with a different root, because template
// elements are bound before they are attached. A fresh Border is its own root and passes; a
// sibling of the control ends at the same root and fails. Chains beyond the step limit count as
// foreign.
bool VorlagenKontext::GehoertZurVorlage(const Visual* element) const {
    const Visual* control = &control_;
    if (element == nullptr || element == control) return false;
    const Visual* oben = element;
    for (int i = 0; i < 10001; ++i) {
        const Visual* eltern = oben->VisualParent();
        if (eltern == nullptr) {
            // The element's tree ends here: it belongs when that tree is not the control's.
            const Visual* c = control;
            for (int j = 0; c->VisualParent() != nullptr; ++j) {
                if (j == 10000) return false;
                c = c->VisualParent();
            }
            return oben != c;
        }
        if (eltern == control) return true;
        oben = eltern;
    }
    return false;
}

void VorlagenKontext::Ersetze(const UIElement* ziel, const OrvaneProperty* zielEigenschaft,
                              const std::shared_ptr<Eintrag>& eintrag) {
    auto& platz = ziele_[{ziel, zielEigenschaft}];
    if (platz != nullptr) {
        // Its subscriptions stay until release, but they no longer write.
        platz->Beendet = true;
        // The inspection records of the new binding are added after this call, so only those of
        // the retired one are erased here.
        std::erase_if(rechner_, [&](const Rechner& r) { return r.Ziel == ziel && r.Eigenschaft == zielEigenschaft; });
        std::erase_if(bindungen_,
                      [&](const Bindung& b) { return b.Ziel == ziel && b.Eigenschaft == zielEigenschaft; });
    }
    platz = eintrag.get();
}

// May run twice, as the destructor calls it again. Setting geloest_ first makes PruefeZiel refuse
// new bindings during the release, and Beendet stops bindings that a running notification still
// holds. Part names and inspection records stay readable.
void VorlagenKontext::Loese() {
    geloest_ = true;
    auto abos = std::move(abos_);
    abos_.clear();
    for (auto& a : abos) a.Dispose();
    leben_.reset();
    for (auto& e : eintraege_) e->Beendet = true;
    eintraege_.clear();
    ziele_.clear();
}

}  // namespace orvane::ui
