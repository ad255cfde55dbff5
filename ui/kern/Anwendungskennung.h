#pragma once

#include <optional>
#include <string>

namespace orvane::ui {

// The program's identity on the UI stack, a reverse domain name such as "org.beispiel.programm";
// null until the program sets one. Kept beside the application statics of `Anwendung`.
class Anwendungskennung {
public:
    // Keeps an identity set earlier; whether this one was set.
    static bool SetzeFallsLeer(std::string kennung);
    static std::optional<std::string> Wert();
};

}  // namespace orvane::ui
