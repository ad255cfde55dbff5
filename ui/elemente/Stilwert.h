#pragma once

// One property's entry of a sealed style: the setter that wins among the plain setters and the
// trigger setters in sealing order. Written into an element's value levels by `Wende`.

#include <memory>
#include <utility>
#include <vector>

#include "ui/kern/OrvaneObject.h"
#include "ui/kern/Vorrang.h"

namespace orvane::ui {

class FrameworkElement;
class ResourceDictionary;
class SetterBasis;
template <class T>
class Setter;

class StilwertBasis {
public:
    virtual ~StilwertBasis() = default;
    virtual const OrvaneProperty* Property() const = 0;
    virtual bool HatTrigger() const = 0;
    virtual void Uebernimm(const SetterBasis* setter) = 0;
    virtual void NimmTrigger(int triggerIndex, const SetterBasis* setter) = 0;
    virtual void Wende(FrameworkElement& element, const std::vector<char>& aktiv, Vorrang setzer, Vorrang trigger) = 0;
    virtual void Entferne(FrameworkElement& element, Vorrang setzer, Vorrang trigger) = 0;
    // Whether one of the setters looks its value up by a key that the two dictionaries answer
    // differently: only then can a switch between them change what `Wende` writes.
    virtual bool HaengtAb(const ResourceDictionary& a, const ResourceDictionary& b) const = 0;
};

template <class T>
class Stilwert final : public StilwertBasis {
public:
    explicit Stilwert(const OrvanePropertyVon<T>* p) : p_(p) {}
    const OrvaneProperty* Property() const override { return p_; }
    bool HatTrigger() const override { return !trigger_.empty(); }
    void Uebernimm(const SetterBasis* setter) override { basis_ = static_cast<const Setter<T>*>(setter); }
    void NimmTrigger(int index, const SetterBasis* setter) override {
        trigger_.emplace_back(static_cast<const Setter<T>*>(setter), index);
    }
    void Wende(FrameworkElement& element, const std::vector<char>& aktiv, Vorrang setzer, Vorrang trigger) override;
    void Entferne(FrameworkElement& element, Vorrang setzer, Vorrang trigger) override;
    bool HaengtAb(const ResourceDictionary& a, const ResourceDictionary& b) const override;

    const Setter<T>* Basissetter() const { return basis_; }
    const std::vector<std::pair<const Setter<T>*, int>>& TriggerSetter() const { return trigger_; }

private:
    const OrvanePropertyVon<T>* p_;
    const Setter<T>* basis_ = nullptr;
    std::vector<std::pair<const Setter<T>*, int>> trigger_;
};

}  // namespace orvane::ui
