#include "modell/ressourcen/Adminmodus.h"

#include <algorithm>
#include <initializer_list>

#include "plattform/Fehler.h"
#include "plattform/Krypto.h"

namespace orvane::modell {

namespace {

struct Systemordner {
    std::string_view Programme;
    std::string_view Gemeinsam;
    char Trenner;
};

// The program-files and common application-data folders. Windows has its well-known folders;
// on macOS and Linux the installer runs through sudo and keeps its program and the tools for all
// users below /usr/local and /opt, and the order folder where every user of the machine may
// write once admin mode is set up.
Systemordner OrdnerFuer(std::string_view system) {
    if (system == "windows") return {"C:\\Program Files", "C:\\ProgramData", '\\'};
    if (system == "osx") return {"/usr/local", "/Users/Shared", '/'};
    if (system == "linux") return {"/opt", "/var/lib", '/'};
    throw plattform::ArgumentFehler("Unbekanntes System '" + std::string(system) + "'.");
}

std::string Verbunden(std::string_view basis, char trenner, std::initializer_list<std::string_view> teile) {
    std::string pfad(basis);
    for (auto teil : teile) {
        pfad.push_back(trenner);
        pfad += teil;
    }
    return pfad;
}

std::string InAuftragsOrdner(std::string_view name, std::string_view endung, std::string_view system) {
    if (!Adminmodus::GueltigerAuftragsname(name))
        throw plattform::ArgumentFehler("Ungültiger Auftragsname '" + std::string(name) + "'.");
    auto o = OrdnerFuer(system);
    return Verbunden(Adminmodus::AuftragsOrdner(system), o.Trenner, {std::string(name) + std::string(endung)});
}

}  // namespace

std::string Adminmodus::Programmname(std::string_view system) {
    OrdnerFuer(system);
    return system == "windows" ? "orvane-steuerhof-installierer.exe" : "orvane-steuerhof-installierer";
}

std::string Adminmodus::ProgrammOrdner(std::string_view system) {
    auto o = OrdnerFuer(system);
    return Verbunden(o.Programme, o.Trenner, {"Orvane", "Steuerhof"});
}

std::string Adminmodus::AuftragsOrdner(std::string_view system) {
    auto o = OrdnerFuer(system);
    return Verbunden(o.Gemeinsam, o.Trenner, {"Orvane", "Steuerhof", "auftraege"});
}

std::string Adminmodus::WerkzeugOrdner(std::string_view system) {
    auto o = OrdnerFuer(system);
    return Verbunden(o.Programme, o.Trenner, {"Orvane", "Werkzeuge"});
}

std::string Adminmodus::NeuerAuftragsname() {
    static constexpr char Hex[] = "0123456789abcdef";
    auto bytes = plattform::Zufall::Ziehe(16);
    std::string name;
    for (auto b : bytes) {
        name.push_back(Hex[b >> 4]);
        name.push_back(Hex[b & 15]);
    }
    return name;
}

bool Adminmodus::GueltigerAuftragsname(std::string_view name) {
    return name.size() == 32 &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Adminmodus::AuftragsDatei(std::string_view name, std::string_view system) {
    return InAuftragsOrdner(name, ".json", system);
}

std::string Adminmodus::ErgebnisDatei(std::string_view name, std::string_view system) {
    return InAuftragsOrdner(name, ".ergebnis.json", system);
}

bool Adminmodus::GueltigeSid(std::optional<std::string_view> sid) {
    if (!sid || sid->size() < 5 || sid->size() > 184 || !sid->starts_with("S-1-")) return false;
    auto rest = sid->substr(2);
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; })) return false;
    return sid->find("--") == std::string_view::npos && !sid->ends_with('-');
}

}  // namespace orvane::modell
