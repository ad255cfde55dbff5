#pragma once

// The list of install steps a page shows while the engine runs: one wrapping line per reported
// step, symbol, name and, when there is one, the message. Lines are only appended; a page that
// starts a new run empties the list first.

#include <memory>
#include <string>

#include "einrichtung/Einrichter.h"
#include "einrichtung/Schritt.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::einrichtung {

class SchrittListe : public ui::StackPanel {
    ORVANE_UI_TYP(SchrittListe, ui::StackPanel)

public:
    SchrittListe();

    void Zeige(const Schritt& schritt);
    // "✓", "–", "○", "✗" (also for values without a member).
    static std::string Symbol(SchrittStand stand);
    // Symbol, " ", name and ": " + message unless the message is empty.
    static std::string Zeile(const Schritt& schritt);

    // The engine's progress sink for this list: each step reported on the engine's thread is shown
    // on the calling thread's dispatcher, in report order. Called on the UI thread; a list that is
    // gone by then is left alone.
    Einrichter::Melder Melder();
};

}  // namespace orvane::einrichtung
