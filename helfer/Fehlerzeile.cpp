#include "helfer/Fehlerzeile.h"

#include <iostream>
#include <mutex>

#include "plattform/Ausnahmetext.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {
std::mutex& Ausgabesperre() {
    static std::mutex sperre;
    return sperre;
}
}  // namespace

void Fehlerausgabe::Schreibe(std::string_view meldung) {
    std::string zeile;
    zeile.reserve(Vorsatz.size() + meldung.size() + 1);
    zeile.append(Vorsatz).append(meldung).push_back('\n');
    std::lock_guard sperre(Ausgabesperre());
    std::cerr << zeile << std::flush;
}

Fehlerzeile Fehlerausgabe::Standard() {
    return [](std::string_view meldung) { Schreibe(meldung); };
}

std::string Fehlerausgabe::Meldung(const std::exception_ptr& fehler) { return plattform::Ausnahmetext::Von(fehler); }

bool Fehlerausgabe::IstAbbruch(const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const plattform::AbbruchFehler& e) {
        return !e.Zeitueberschreitung();
    } catch (...) {
        return false;
    }
}

}  // namespace orvane::helfer
