#pragma once

// The guard of the font face: the errors damaged font data raises, with the wider set of
// operation and overflow errors, end a step that then answers false.

#include <stdexcept>

#include "plattform/Fehler.h"

namespace orvane::ui {

template <typename F>
inline bool FaengtSchriftfehler(F&& f) {
    try {
        f();
        return true;
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::UeberlaufFehler&) {
    } catch (const std::overflow_error&) {
    }
    return false;
}

}  // namespace orvane::ui
