#pragma once

// The posting context of a UI thread: asynchronous continuations and progress reports capture
// the thread's current context and come back through it.

#include <memory>

#include "ui/kern/Eintrag.h"

namespace orvane::ui {

class Dispatcher;

class DispatcherKontext {
public:
    explicit DispatcherKontext(std::weak_ptr<Dispatcher> dispatcher) : dispatcher_(std::move(dispatcher)) {}

    // True when queued at Normal; false when dropped (ended or full queue).
    bool Post(const Arbeit& d, std::shared_ptr<void> zustand);
    // Runs `d` through Invoke at Normal and returns when it ran.
    void Send(const Arbeit& d, std::shared_ptr<void> zustand);

    std::shared_ptr<Dispatcher> Besitzer() const { return dispatcher_.lock(); }

    // The calling thread's current context, or null.
    static std::shared_ptr<DispatcherKontext> Aktuell();
    static void SetzeAktuell(std::shared_ptr<DispatcherKontext> kontext);

private:
    friend class Dispatcher;
    std::weak_ptr<Dispatcher> dispatcher_;
};

}  // namespace orvane::ui
