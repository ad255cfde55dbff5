#pragma once

// One style applied to one element: which of its triggers are active, the subscriptions to the
// condition properties, and the writing and removing of the style's values at its two levels.

#include <memory>
#include <vector>

#include "ui/kern/OrvaneObject.h"
#include "ui/kern/Vorrang.h"

namespace orvane::ui {

class FrameworkElement;
class Style;
class StilwertBasis;

class StilZustand {
public:
    static constexpr int Verschachtelungsgrenze = 16;

    StilZustand(FrameworkElement& element, std::shared_ptr<Style> stil, Vorrang setzerstufe, Vorrang triggerstufe);
    ~StilZustand();
    StilZustand(const StilZustand&) = delete;
    StilZustand& operator=(const StilZustand&) = delete;

    void Wende();
    void Loese(const Style* ersatz);
    void BedingungGeaendert();

    const std::shared_ptr<Style>& Stil() const { return stil_; }
    const std::vector<char>& Aktiv() const { return aktiv_; }

private:
    void abonniere();
    void beende();
    // Entries as raw or owning pointers: the full list is written without copying it.
    template <class Liste>
    void schreibe(const Liste& eintraege);

    FrameworkElement& element_;
    std::shared_ptr<Style> stil_;
    Vorrang setzer_, trigger_;
    std::vector<char> aktiv_;
    std::vector<Abmeldung> abos_;
    int tiefe_ = 0;
};

}  // namespace orvane::ui
