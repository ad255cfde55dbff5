#pragma once

// A failed UI Automation provider call: its HRESULT and the German message, which stays inside
// the program (the thread's last message, for logs and tests). `Antwort` runs a provider method
// body and turns what it throws into the HRESULT UI Automation gets; nothing crosses the COM
// boundary as an exception.

#include <new>
#include <stdexcept>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/windows/UiaTypen.h"

namespace orvane::ui {

class UiaFehler : public std::runtime_error {
public:
    UiaFehler(plattform::uia::HRESULT ergebnis, const std::string& meldung)
        : std::runtime_error(meldung), ergebnis_(ergebnis) {}
    plattform::uia::HRESULT Ergebnis() const { return ergebnis_; }

    // The message of the last failed provider call on this thread.
    static std::string& Letzte() {
        thread_local std::string letzte;
        return letzte;
    }

private:
    plattform::uia::HRESULT ergebnis_;
};

template <class F>
plattform::uia::HRESULT Antwort(F&& rumpf) noexcept {
    namespace w = plattform::uia;
    try {
        rumpf();
        return w::S_OK;
    } catch (const UiaFehler& e) {
        UiaFehler::Letzte() = e.what();
        return e.Ergebnis();
    } catch (const plattform::ArgumentFehler& e) {
        UiaFehler::Letzte() = e.what();
        return w::E_INVALIDARG;
    } catch (const plattform::UngueltigeOperation& e) {
        UiaFehler::Letzte() = e.what();
        return w::COR_E_INVALIDOPERATION;
    } catch (const std::bad_alloc&) {
        UiaFehler::Letzte().clear();
        return w::E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        UiaFehler::Letzte() = e.what();
        return w::E_FAIL;
    } catch (...) {
        UiaFehler::Letzte().clear();
        return w::E_FAIL;
    }
}

}  // namespace orvane::ui
