/*
 * Keeps one text and one counter for the whole process behind a single mutex; storing the same
 * text again still counts as another announcement.
 */
#include "plattform/windows/BenutzerPfad.h"

#include <mutex>

namespace orvane::plattform::windows {

namespace {
std::mutex sperre;
std::string wert;
std::size_t bekanntgaben = 0;
}  // namespace

std::string BenutzerPfad::Lesen() {
    std::lock_guard halt(sperre);
    return wert;
}

void BenutzerPfad::Schreiben(const std::string& text) {
    std::lock_guard halt(sperre);
    wert = text;
    ++bekanntgaben;
}

std::size_t BenutzerPfad::Bekanntgaben() {
    std::lock_guard halt(sperre);
    return bekanntgaben;
}

}  // namespace orvane::plattform::windows
