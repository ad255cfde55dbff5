#pragma once

// How the pages' flows go on after a task: the continuation runs on the UI thread's dispatcher
// with the task's value. A failure of the task surfaces there, as an unhandled exception of the
// UI thread, and ends the flow: the page keeps what it showed at that moment.
//
// A continuation whose dispatcher has ended is dropped on the thread that finished the task. So
// that no UI object ends on such a thread, continuations hold their page only weakly
// (`Schwach`), and a page holds itself while any of its flows runs (`Laeufe`): leaving a page
// does not stop its flows, and one left behind at the end of the program is simply not run.

#include <memory>
#include <utility>
#include <variant>

#include "plattform/Fehler.h"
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

    // A page as a continuation holds it; `->` reaches the page while it lives.
    template <class T>
    class Schwach {
    public:
        explicit Schwach(const std::shared_ptr<T>& seite) : seite_(seite) {}
        std::shared_ptr<T> operator->() const { return Stark(); }
        std::shared_ptr<T> Stark() const {
            auto seite = seite_.lock();
            if (!seite) throw plattform::ObjektEntsorgt("Die Seite gibt es nicht mehr.");
            return seite;
        }

    private:
        std::weak_ptr<T> seite_;
    };

    // The running flows of one page, on its UI thread.
    class Laeufe {
    public:
        // The promise of a new flow of `seite`, which stays alive until the flow has ended.
        template <class T>
        Zusage Beginne(const std::shared_ptr<T>& seite) {
            Zusage zusage;
            if (laufend_++ == 0) halt_ = seite;
            std::weak_ptr<T> schwach = seite;
            zusage.GibErwartung().Dann([schwach, this](const Fertig&) {
                if (auto s = schwach.lock(); s && --laufend_ == 0) halt_.reset();
            });
            return zusage;
        }

    private:
        int laufend_ = 0;
        std::shared_ptr<void> halt_;
    };
};

}  // namespace orvane::einrichtung
