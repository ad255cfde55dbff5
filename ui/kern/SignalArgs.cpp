/*
 * Keeps a nesting depth and the last unhandled failure per thread, so neither needs a lock.
 * Betrete and Verlasse must be paired on the same thread.
 */
#include "ui/kern/SignalArgs.h"

#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
struct Stand {
    int Tiefe = 0;
    std::exception_ptr Zuletzt;
};
Stand& stand() {
    thread_local Stand s;
    return s;
}
}  // namespace

void SignalArgs::Betrete() { ++stand().Tiefe; }

void SignalArgs::Verlasse() {
    Stand& s = stand();
    if (--s.Tiefe <= 0) {
        s.Tiefe = 0;
        s.Zuletzt = nullptr;
    }
}

int SignalArgs::Tiefe() { return stand().Tiefe; }

bool SignalArgs::MeldeEinmal(const std::exception_ptr& ausnahme) {
    Stand& s = stand();
    // Compares the exception object, not its text: two separate failures with equal messages are
    // both reported.
    if (ausnahme && ausnahme == s.Zuletzt) return false;
    if (Anwendung::Melde(ausnahme)) return true;
    // Reached only when no handler took the failure.
    s.Zuletzt = ausnahme;
    return false;
}

std::exception_ptr SignalArgs::Zuletzt() { return stand().Zuletzt; }

void SignalArgs::MerkeUnbehandelt(const std::exception_ptr& ausnahme) {
    Stand& s = stand();
    if (s.Tiefe > 0) s.Zuletzt = ausnahme;
}

}  // namespace orvane::ui
