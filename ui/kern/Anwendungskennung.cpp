#include "ui/kern/Anwendungskennung.h"

#include <mutex>

namespace orvane::ui {

namespace {

std::mutex sperre;
std::optional<std::string> gesetzt;

}  // namespace

bool Anwendungskennung::SetzeFallsLeer(std::string kennung) {
    std::lock_guard lock(sperre);
    if (gesetzt) return false;
    gesetzt = std::move(kennung);
    return true;
}

std::optional<std::string> Anwendungskennung::Wert() {
    std::lock_guard lock(sperre);
    return gesetzt;
}

}  // namespace orvane::ui
