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
    // Writes again only `eintraege` (entries of this style), with the triggers as they stand: a
    // theme switch that changes only what these entries look up. The whole style is written
    // instead while the triggers are not followed yet or the last write of it failed somewhere.
    void WendeTeil(const std::vector<StilwertBasis*>& eintraege);
    void Loese(const Style* ersatz);
    void BedingungGeaendert();

    const std::shared_ptr<Style>& Stil() const { return stil_; }
    const std::vector<char>& Aktiv() const { return aktiv_; }

private:
    void abonniere();
    void beende();
    // Entries as raw or owning pointers: the full list is written without copying it.
    template <class Liste>
    void schreibe(const Liste& eintraege, bool mitTriggern = true);

    FrameworkElement& element_;
    std::shared_ptr<Style> stil_;
    Vorrang setzer_, trigger_;
    std::vector<char> aktiv_;
    std::vector<Abmeldung> abos_;
    int tiefe_ = 0;
    // Set by a failure while writing, cleared by a whole write without one.
    bool unsicher_ = true;
};

}  // namespace orvane::ui
