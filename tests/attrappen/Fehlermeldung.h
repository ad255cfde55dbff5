#pragma once

// The message a call fails with, for tests that compare the system's German error texts.

#include <exception>
#include <string>

namespace orvane::attrappen {

// The message of the error of kind E that f raises, or "(kein Fehler)" when it raises none; an
// error of another kind passes through and fails the test.
template <class E = std::exception, class F>
std::string Meldung(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

}  // namespace orvane::attrappen
