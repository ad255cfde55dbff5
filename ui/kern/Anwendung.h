#pragma once

// The application's static face: the `UnhandledException` event that every failure escaping a
// handler, queued work or a notification is offered to, the end signal a host's loop follows, and
// the reading direction of the user-interface culture.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/kern/FlowDirection.h"
#include "ui/kern/Rueckruf.h"
#include "ui/kern/UnbehandelteAusnahmeEventArgs.h"

namespace orvane::ui {

class Anwendung {
public:
    // Sender is always null.
    using AusnahmeHandler = Rueckruf<void(const void* sender, UnbehandelteAusnahmeEventArgs&)>;
    using BeendenHandler = Rueckruf<void()>;

    static void FuegeUnhandledExceptionHinzu(const AusnahmeHandler& handler);
    static void EntferneUnhandledException(const AusnahmeHandler& handler);
    static void FuegeBeendenHinzu(const BeendenHandler& handler);
    static void EntferneBeenden(const BeendenHandler& handler);

    // Raises `UnhandledException`; false at once without handlers. A handler's own failure
    // travels out to the caller.
    static bool Melde(const std::exception_ptr& ausnahme);

    // Reports a caught failure inside a signal scope of its own.
    static bool MeldeAusnahme(const std::exception_ptr& ausnahme);

    // Sets the end request, then raises `Beenden`.
    static void FordereEnde();
    // The Windows host clears the end request when its loop starts.
    static void LoescheEnde();
    static void SetzeWeiterlaufen(bool an);
    static bool LaeuftWeiter(int offeneFenster);

    // The culture's name comes from LC_ALL, LC_MESSAGES or LANG (the first set and not empty),
    // cut at "." and "@"; a test injects its own.
    static void SetzeKultur(std::optional<std::string> name);
    static std::string Kultur();
    static FlowDirection WirksameFlowDirection();
    static bool RichtungDerSprache(std::string_view kultur);
};

}  // namespace orvane::ui
