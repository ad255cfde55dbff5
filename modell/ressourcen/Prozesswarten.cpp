/*
 * Normalises process names and looks them up in the system's process list. Doubt counts as
 * running.
 */
#include "modell/ressourcen/Prozesswarten.h"

#include <unistd.h>

#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<std::string> Prozesswarten::Name(const std::optional<std::string>& text) {
    std::string_view name = text ? Text::Getrimmt(*text) : std::string_view();
    // The length test keeps the subtraction from wrapping below zero. ".exe" alone becomes empty
    // and gives null; "a .exe" leaves "a " and fails on the space.
    if (name.size() >= 4 && Text::GleichOhneFall(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
    if (name.empty() || name.size() > NameHoechstens) return std::nullopt;
    for (char c : name) {
        bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
        if (!erlaubt) return std::nullopt;
    }
    return std::string(name);
}

bool Prozesswarten::Laeuft(std::string_view name) {
    try {
        // Zombie and dead entries do not count as running. If no other entry matches, finding this
        // very process proves the list readable, and only then is the answer false.
        for (const auto& prozess : plattform::ProzessListe::NachName(name))
            if (prozess.Zustand != 'Z' && prozess.Zustand != 'X') return true;
        // The list holds at least this process whenever it can be read at all.
        return !plattform::ProzessListe::Lebt(::getpid());
    } catch (const plattform::Fehler&) {
        return true;
    } catch (const std::system_error&) {
        return true;
    }
}

}  // namespace orvane::modell
