/*
 * Builds styles and flattens each BasedOn chain into one list of entries, one per property. The
 * constructor checks the target types and the chain length. Versiegle then walks the chain from
 * the base style upwards, checks all properties, merges the setters and numbers the triggers, and
 * publishes the result as its last step. Setzt reads that published list without taking the lock.
 */
#include "ui/elemente/Style.h"

#include <map>

namespace orvane::ui {

Style::Style(const Typ* targetType, std::shared_ptr<Style> basedOn) : ziel_(targetType), basis_(std::move(basedOn)) {
    if (targetType == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "targetType");
    if (!targetType->IstAbgeleitetVon(FrameworkElement::Klasse()))
        throw plattform::ArgumentFehler(std::string(targetType->KurzName) + " ist kein FrameworkElement.", "targetType");
    if (basis_) {
        // A base style fits when its target is the same type as this one's target or an ancestor
        // of it.
        if (!targetType->IstAbgeleitetVon(*basis_->ziel_))
            throw plattform::ArgumentFehler("Der Grund-Style für " + std::string(basis_->ziel_->KurzName) +
                                                " passt nicht auf " + std::string(targetType->KurzName) + ".",
                                            "basedOn");
        // Counting starts with this style, so 31 base styles make a chain of 32 and pass, while a
        // 32nd base style throws.
        int laenge = 1;
        for (const Style* s = basis_.get(); s != nullptr; s = s->basis_.get())
            if (++laenge > Kettengrenze)
                throw plattform::ArgumentFehler("Die BasedOn-Kette ist länger als 32.", "basedOn");
    }
}

bool Style::Setzt(const OrvaneProperty* eigenschaft) const {
    const auto* e = eintraege_.load(std::memory_order_acquire);
    // Before sealing the answer is false, even for a property that Setters already contains.
    if (e == nullptr) return false;
    for (const auto& w : *e)
        if (w->Property() == eigenschaft) return true;
    return false;
}

Style& Style::Versiegle() {
    if (Versiegelt()) return *this;
    std::lock_guard lock(sperre_);
    // Asked again under the lock, because another thread may have sealed the style while this one
    // waited.
    if (Versiegelt()) return *this;
    std::vector<Style*> kette;
    for (Style* s = this; s != nullptr; s = s->basis_.get()) kette.insert(kette.begin(), s);
    auto eintraege = std::make_unique<std::vector<std::unique_ptr<StilwertBasis>>>();
    std::map<const OrvaneProperty*, StilwertBasis*> nach;
    std::vector<const Trigger*> trigger;
    // Runs over the whole chain before the first list is sealed, so a foreign property throws
    // while the lists and the published state are still untouched.
    auto pruefe = [this](const OrvaneProperty* p) {
        if (p->Angehaengt() || ziel_->IstAbgeleitetVon(p->Besitzer())) return;
        throw plattform::UngueltigeOperation(p->Text() + " gehört nicht zu " + std::string(ziel_->KurzName) +
                                             "; der Style kann sie nicht setzen.");
    };
    auto eintrag = [&](const SetterBasis& setter) -> StilwertBasis& {
        auto& e = nach[setter.Property()];
        if (e == nullptr) {
            eintraege->push_back(setter.NeuerStilwert());
            e = eintraege->back().get();
        }
        return *e;
    };
    for (Style* s : kette) {
        for (const auto& setter : s->Setters) {
            pruefe(setter->Property());
            // A later call replaces the plain setter: if the base sets 5 and the derived style 8,
            // the entry keeps the 8.
            eintrag(*setter).Uebernimm(setter.get());
        }
        for (const auto& t : s->Triggers) {
            for (const auto& b : t->Bedingungen) pruefe(b->Eigenschaft());
            // Trigger numbers run across the whole chain: after a base with two triggers (0 and
            // 1), the derived style's first trigger is 2, its position in AlleTrigger.
            const int index = static_cast<int>(trigger.size());
            for (const auto& setter : t->Setters) {
                pruefe(setter->Property());
                eintrag(*setter).NimmTrigger(index, setter.get());
            }
            trigger.push_back(t.get());
        }
    }
    for (Style* s : kette) {
        s->Setters.Versiegle();
        s->Triggers.Versiegle();
        for (const auto& t : s->Triggers) t->Versiegle();
    }
    alleTrigger_ = std::move(trigger);
    for (const auto& e : *eintraege)
        if (e->HatTrigger()) mitTriggern_.push_back(e.get());
    // Moving the owning pointer leaves the entries where they are, so the pointers in mitTriggern_
    // stay valid.
    besitz_ = std::move(eintraege);
    // Must stay last: a reader that sees this pointer reads the trigger lists without a lock.
    eintraege_.store(besitz_.get(), std::memory_order_release);
    return *this;
}

}  // namespace orvane::ui
