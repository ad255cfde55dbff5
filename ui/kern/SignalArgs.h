#pragma once

// The per-thread signal scope. Dispatch of events, notifications and queued work enters a scope
// around each call; a failure offered through `MeldeEinmal` is remembered, so that when it travels
// out through further nested scopes of the same thread it reaches the application only once.
// Leaving the outermost scope forgets it.

#include <exception>

namespace orvane::ui {

class SignalArgs {
public:
    static void Betrete();
    static void Verlasse();
    static int Tiefe();

    // Offers `ausnahme` to the application unless it is the failure reported last; true when a
    // handler marked it handled.
    static bool MeldeEinmal(const std::exception_ptr& ausnahme);

    // The failure offered last in the open scope, or null.
    static std::exception_ptr Zuletzt();

    // Inside a scope: remembers `ausnahme` as reported without reporting it.
    static void MerkeUnbehandelt(const std::exception_ptr& ausnahme);
};

// Enters a scope for its lifetime.
class Signalbereich {
public:
    Signalbereich() { SignalArgs::Betrete(); }
    ~Signalbereich() { SignalArgs::Verlasse(); }
    Signalbereich(const Signalbereich&) = delete;
    Signalbereich& operator=(const Signalbereich&) = delete;
};

}  // namespace orvane::ui
