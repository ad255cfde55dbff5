#pragma once

// A style's value for one property: a fixed value or a resource key looked up from the element.

#include <memory>
#include <optional>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/elemente/RessourcenSchluessel.h"
#include "ui/elemente/Stilwert.h"

namespace orvane::ui {

class SetterBasis {
public:
    virtual ~SetterBasis() = default;
    const OrvaneProperty* Property() const { return p_; }
    virtual std::unique_ptr<StilwertBasis> NeuerStilwert() const = 0;

protected:
    explicit SetterBasis(const OrvaneProperty* p) : p_(p) {
        if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
        if (p->NurLesbar())
            throw plattform::ArgumentFehler(p->Text() + " ist nur lesbar und kann nicht von einem Style gesetzt werden.",
                                            "eigenschaft");
    }

private:
    const OrvaneProperty* p_;
};

template <class T>
class Setter final : public SetterBasis {
public:
    Setter(const OrvanePropertyVon<T>* eigenschaft, T wert) : SetterBasis(eigenschaft), p_(eigenschaft) {
        if (p_->Metadata().Pruefung && !p_->Metadata().Pruefung(wert))
            throw plattform::ArgumentFehler("Der Wert „" + detail::WertText(wert) + "“ ist für " + p_->Text() +
                                                " ungültig.",
                                            "wert");
        wert_ = std::move(wert);
    }
    Setter(const OrvanePropertyVon<T>* eigenschaft, std::shared_ptr<const RessourcenSchluessel<T>> ressource)
        : SetterBasis(eigenschaft), p_(eigenschaft), ressource_(std::move(ressource)) {
        if (!ressource_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ressource");
    }

    const OrvanePropertyVon<T>* Eigenschaft() const { return p_; }
    // The resource key the value is looked up by, or null for a fixed value.
    const RessourcenSchluessel<T>* Ressource() const { return ressource_.get(); }
    bool Lies(FrameworkElement& element, T& wert) const {
        if (ressource_) return element.TryFindResource(ressource_, wert);
        wert = *wert_;
        return true;
    }
    std::unique_ptr<StilwertBasis> NeuerStilwert() const override { return std::make_unique<Stilwert<T>>(p_); }

private:
    const OrvanePropertyVon<T>* p_;
    std::optional<T> wert_;
    std::shared_ptr<const RessourcenSchluessel<T>> ressource_;
};

template <class T>
void Stilwert<T>::Wende(FrameworkElement& element, const std::vector<char>& aktiv, Vorrang setzer, Vorrang trigger) {
    T triggerWert{};
    bool hatTrigger = false;
    for (auto it = trigger_.rbegin(); it != trigger_.rend(); ++it)
        if (aktiv[static_cast<std::size_t>(it->second)] && it->first->Lies(element, triggerWert)) {
            hatTrigger = true;
            break;
        }
    T basisWert{};
    const bool hatBasis = basis_ != nullptr && basis_->Lies(element, basisWert);
    if (setzer == trigger) {
        if (hatTrigger) element.SetValue(p_, std::move(triggerWert), setzer);
        else if (hatBasis) element.SetValue(p_, std::move(basisWert), setzer);
        else element.ClearValue(p_, setzer);
        return;
    }
    if (hatBasis) element.SetValue(p_, std::move(basisWert), setzer);
    else element.ClearValue(p_, setzer);
    if (hatTrigger) element.SetValue(p_, std::move(triggerWert), trigger);
    else element.ClearValue(p_, trigger);
}

template <class T>
bool Stilwert<T>::HaengtAb(const ResourceDictionary& a, const ResourceDictionary& b) const {
    auto haengt = [&](const Setter<T>* s) {
        return s != nullptr && s->Ressource() != nullptr && !ResourceDictionary::GleichFuer(a, b, s->Ressource());
    };
    if (haengt(basis_)) return true;
    for (const auto& [s, index] : trigger_)
        if (haengt(s)) return true;
    return false;
}

template <class T>
void Stilwert<T>::Entferne(FrameworkElement& element, Vorrang setzer, Vorrang trigger) {
    element.ClearValue(p_, setzer);
    if (trigger != setzer) element.ClearValue(p_, trigger);
}

}  // namespace orvane::ui
