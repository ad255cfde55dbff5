/*
 * Turns a bare program name into a path by trying every search folder with every extension until
 * the existence test accepts one. Ordner and Endungen build the two lists from a Suchsystem, the
 * longest Finde walks them, and the shorter overloads only supply its arguments. The Windows flag
 * decides on separators, expansion and extensions. Nothing is cached, so each search reads the
 * environment again.
 */
#include "helfer/Programmsuche.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {

// %NAME% replaced by the variable's value; unknown names and a lone "%" stay as they are.
std::string Erweitert(std::string_view text, const Suchsystem& system) {
    std::string aus;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto anfang = text.find('%', pos);
        if (anfang == std::string_view::npos) break;
        auto ende = text.find('%', anfang + 1);
        if (ende == std::string_view::npos) break;
        aus.append(text.substr(pos, anfang - pos));
        auto name = text.substr(anfang + 1, ende - anfang - 1);
        auto wert = name.empty() || !system.Umgebung ? std::nullopt : system.Umgebung(name);
        if (wert) {
            aus += *wert;
            pos = ende + 1;
        } else {
            // The closing "%" is not consumed, because it may open the next reference. With X
            // unknown and HOME set to C:\h, "%X%HOME%" gives "%XC:\h". An empty name ("%%") takes
            // this way too, and pos still advances.
            aus.append(text.substr(anfang, ende - anfang));
            pos = ende;
        }
    }
    aus.append(text.substr(pos));
    return aus;
}

void Teile(const std::optional<std::string>& wert, const Suchsystem& system, std::vector<std::string>& ordner) {
    if (!wert) return;
    for (auto stueck : Text::Teile(*wert, system.Windows ? ';' : ':')) {
        auto getrimmt = Text::Getrimmt(stueck);
        if (getrimmt.empty()) continue;
        if (system.Windows) {
            ordner.push_back(Erweitert(getrimmt, system));
        } else if (getrimmt.front() == '/') {
            // A relative piece would search the current folder.
            ordner.emplace_back(getrimmt);
        }
    }
}

// Needs at least one character after the last dot: "a.exe" and "tool.1" have an extension, "a."
// has none.
bool HatEndung(std::string_view name) {
    auto punkt = name.rfind('.');
    return punkt != std::string_view::npos && punkt + 1 < name.size();
}

}  // namespace

Suchsystem Suchsystem::Dieses() {
    return {.Windows = false,
            .Umgebung = [](std::string_view name) -> std::optional<std::string> {
                // getenv needs a terminated string, which a string_view does not guarantee, hence
                // the copy.
                const char* wert = std::getenv(std::string(name).c_str());
                if (!wert) return std::nullopt;
                return std::string(wert);
            },
            .Register = nullptr,
            .Existiert = [](const std::string& pfad) {
                std::error_code fehler;
                // Both tests are needed: access with X_OK also succeeds for folders that may be
                // entered. The error_code overload reports a missing file as false instead of
                // throwing.
                return std::filesystem::is_regular_file(pfad, fehler) && ::access(pfad.c_str(), X_OK) == 0;
            }};
}

std::vector<std::string> Programmsuche::Ordner(const Suchsystem& system) {
    std::vector<std::string> ordner;
    Teile(system.Umgebung ? system.Umgebung("PATH") : std::nullopt, system, ordner);
    if (system.Windows && system.Register) {
        Teile(system.Register->MaschinenPfad(), system, ordner);
        Teile(system.Register->BenutzerPfad(), system, ordner);
    }
    return ordner;
}

std::vector<std::string> Programmsuche::Ordner() { return Ordner(Suchsystem::Dieses()); }

std::vector<std::string> Programmsuche::Endungen(std::string_view name, const Suchsystem& system) {
    // One empty extension, not an empty list: Finde loops over the extensions and would otherwise
    // test no path at all.
    if (!system.Windows || HatEndung(name)) return {""};
    const std::string wert =
        (system.Umgebung ? system.Umgebung("PATHEXT") : std::nullopt).value_or(".COM;.EXE;.BAT;.CMD");
    std::vector<std::string> endungen;
    for (auto stueck : Text::Teile(wert, ';'))
        if (!stueck.empty()) endungen.emplace_back(stueck);
    return endungen;
}

// Folder order outranks extension order: with folders A and B and extensions .COM and .EXE,
// A\x.EXE is tried before B\x.COM. The test must be callable as soon as there is a candidate,
// since calling an empty std::function throws.
std::string Programmsuche::Finde(std::string_view name, const std::vector<std::string>& ordner,
                                 const std::vector<std::string>& endungen, const Existenztest& existiert, bool windows) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return std::string(name);
    std::vector<std::string> gesehen;
    for (const auto& roh : ordner) {
        std::string eins(Text::Getrimmt(roh));
        if (eins.empty()) continue;
        bool doppelt = false;
        // Compared exactly after trimming, so "/a" and "/a/" count as two folders and both are
        // searched.
        for (const auto& alt : gesehen) doppelt = doppelt || alt == eins;
        if (doppelt) continue;
        gesehen.push_back(eins);
        const char trenner = windows ? '\\' : '/';
        std::string basis = eins;
        // eins is not empty here, so back() is valid. A folder that already ends in a separator
        // gets no second one: "/" gives "/name".
        if (basis.back() != '/' && basis.back() != '\\') basis.push_back(trenner);
        basis += name;
        for (const auto& endung : endungen) {
            auto kandidat = basis + endung;
            if (existiert(kandidat)) return kandidat;
        }
    }
    return std::string(name);
}

std::string Programmsuche::Finde(std::string_view name, const Suchsystem& system) {
    return Finde(name, Ordner(system), Endungen(name, system), system.Existiert, system.Windows);
}

std::string Programmsuche::Finde(std::string_view name) { return Finde(name, Suchsystem::Dieses()); }

}  // namespace orvane::helfer
