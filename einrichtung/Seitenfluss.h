#pragma once

// How the pages' flows go on after a task: the continuation runs on the UI thread's dispatcher
// with the task's value. A failure of the task surfaces there, as an unhandled exception of the
// UI thread, and ends the flow: the page keeps what it showed at that moment.

#include <utility>
#include <variant>

#include "ui/kern/Erwartung.h"

namespace orvane::einrichtung {

class Seitenfluss {
public:
    using Zusage = ui::Zusage<std::monostate>;
    using Fertig = ui::Erwartung<std::monostate>;

    template <class T, class F>
    static void Nach(const ui::Erwartung<T>& e, F weiter) {
        e.Dann([weiter = std::move(weiter)](const ui::Erwartung<T>& fertig) mutable { weiter(fertig.Wert()); });
    }

    // Ends `zusage` once `e` has ended: the flow that waits on `e` ends with it.
    static void Weiterreichen(const Fertig& e, Zusage zusage) {
        Nach(e, [zusage](std::monostate) mutable { zusage.SetzeWert({}); });
    }

    // Ends `zusage` now and hands its task back.
    static Fertig Ende(Zusage zusage) {
        zusage.SetzeWert({});
        return zusage.GibErwartung();
    }
};

}  // namespace orvane::einrichtung
