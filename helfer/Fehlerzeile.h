#pragma once

// The helper's one way of reporting a failure that does not stop it: one line on standard error,
// "Steuerhof-Helfer: " followed by the message. Rounds, side tasks and request handlers report
// from several threads at once, so a line is written whole under a lock and never interleaved.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace orvane::helfer {

// Takes the message without the prefix. Components take one of these so that tests can collect
// the lines instead of reading the process's standard error.
using Fehlerzeile = std::function<void(std::string_view meldung)>;

class Fehlerausgabe {
public:
    static constexpr std::string_view Vorsatz = "Steuerhof-Helfer: ";

    // Writes "Steuerhof-Helfer: <meldung>" as one line to standard error.
    static void Schreibe(std::string_view meldung);
    // The sink that writes to standard error.
    static Fehlerzeile Standard();
    // The message of a caught exception as the boundary shows it.
    static std::string Meldung(const std::exception_ptr& fehler);
    // Whether the failure is a cancellation, which is never reported. A time-out is reported: it
    // says that the other side did not answer.
    static bool IstAbbruch(const std::exception_ptr& fehler);
};

}  // namespace orvane::helfer
