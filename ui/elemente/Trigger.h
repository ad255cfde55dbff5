/*
 * Collects conditions and setters through chained Und and Setze calls until Versiegle seals both
 * lists. IstAktiv then tests the conditions against one element, and the setters themselves are
 * applied elsewhere.
 */
#pragma once

// A list of conditions and the setters that apply while all of them hold.

#include <memory>

#include "ui/elemente/Bedingung.h"
#include "ui/elemente/Setter.h"
#include "ui/elemente/VersiegelbareListe.h"

namespace orvane::ui {

class Trigger {
public:
    VersiegelbareListe<BedingungBasis> Bedingungen;
    VersiegelbareListe<SetterBasis> Setters;

    template <class T>
    Trigger& Und(const OrvanePropertyVon<T>* eigenschaft, T wert) {
        Bedingungen.Add(std::make_shared<Bedingung<T>>(eigenschaft, std::move(wert)));
        return *this;
    }
    template <class T>
    Trigger& Setze(const OrvanePropertyVon<T>* eigenschaft, std::shared_ptr<const RessourcenSchluessel<T>> ressource) {
        Setters.Add(std::make_shared<Setter<T>>(eigenschaft, std::move(ressource)));
        return *this;
    }
    template <class T>
    Trigger& Setze(const OrvanePropertyVon<T>* eigenschaft, T wert) {
        Setters.Add(std::make_shared<Setter<T>>(eigenschaft, std::move(wert)));
        return *this;
    }
    void Versiegle() {
        Bedingungen.Versiegle();
        Setters.Versiegle();
    }
    bool IstAktiv(const OrvaneObject& element) const {
        // A trigger without conditions never becomes active; the loop alone would report an empty
        // list as fulfilled.
        if (Bedingungen.Count() == 0) return false;
        for (const auto& b : Bedingungen)
            if (!b->Erfuellt(element)) return false;
        // Reached only when no condition failed: with three conditions of which the second fails,
        // the third is not asked.
        return true;
    }
};

}  // namespace orvane::ui
