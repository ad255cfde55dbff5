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
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Erwartung.h"
#include "ui/kern/Rueckruf.h"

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

    // The running flows of one page, on its UI thread. A flow that waits on its UI thread when
    // that thread's dispatcher ends never ends: the page lets go of itself then, so the page and
    // everything it holds are freed with the program.
    class Laeufe {
    public:
        Laeufe() = default;
        Laeufe(const Laeufe&) = delete;
        Laeufe& operator=(const Laeufe&) = delete;
        ~Laeufe() { Abmelden(); }

        // The promise of a new flow of `seite`, which stays alive until the flow has ended.
        template <class T>
        Zusage Beginne(const std::shared_ptr<T>& seite) {
            Zusage zusage;
            if (laufend_++ == 0) Halte(seite);
            std::weak_ptr<T> schwach = seite;
            zusage.GibErwartung().Dann([schwach, this](const Fertig&) {
                if (auto s = schwach.lock(); s && laufend_ > 0 && --laufend_ == 0) Lasse();
            });
            return zusage;
        }

    private:
        void Halte(std::shared_ptr<void> seite) {
            halt_ = std::move(seite);
            const ui::Dispatcher* eigener = ui::Dispatcher::Aktuell().get();
            ende_ = ui::MacheRueckruf<void(ui::Dispatcher&)>([this, eigener](ui::Dispatcher& d) {
                if (&d != eigener) return;
                laufend_ = 0;
                // Letting go may free the page and with it this object: nothing after it.
                Lasse();
            });
            ui::Dispatcher::FuegeDispatcherBeendetHinzu(ende_);
        }
        void Lasse() {
            Abmelden();
            auto halt = std::move(halt_);
        }
        void Abmelden() {
            if (ende_) ui::Dispatcher::EntferneDispatcherBeendet(std::exchange(ende_, nullptr));
        }

        int laufend_ = 0;
        std::shared_ptr<void> halt_;
        ui::Dispatcher::BeendetHandler ende_;
    };
};

}  // namespace orvane::einrichtung
