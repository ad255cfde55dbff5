/*
 * Rethrows the stored exception so the catch clauses can sort it by type; `fehler` must not be
 * null.
 */
#include "plattform/Ausnahmetext.h"

namespace orvane::plattform {

std::string Ausnahmetext::Von(const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unbekannter Fehler.";
    }
}

}  // namespace orvane::plattform
