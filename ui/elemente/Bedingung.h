#pragma once

// A trigger's condition: one property of the element must have one value.

#include <memory>

#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

class BedingungBasis {
public:
    virtual ~BedingungBasis() = default;
    const OrvaneProperty* Eigenschaft() const { return p_; }
    virtual bool Erfuellt(const OrvaneObject& element) const = 0;
    virtual Abmeldung Abonniere(OrvaneObject& element, const Rueckruf<void()>& rueckruf) const = 0;

protected:
    explicit BedingungBasis(const OrvaneProperty* p) : p_(p) {
        if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    }

private:
    const OrvaneProperty* p_;
};

template <class T>
class Bedingung final : public BedingungBasis {
public:
    Bedingung(const OrvanePropertyVon<T>* eigenschaft, T wert) : BedingungBasis(eigenschaft), p_(eigenschaft), Wert(std::move(wert)) {}
    bool Erfuellt(const OrvaneObject& element) const override { return plattform::WertGleich(element.GetValue(p_), Wert); }
    Abmeldung Abonniere(OrvaneObject& element, const Rueckruf<void()>& rueckruf) const override {
        return element.Abonniere(p_, rueckruf);
    }

private:
    const OrvanePropertyVon<T>* p_;

public:
    const T Wert;
};

}  // namespace orvane::ui
