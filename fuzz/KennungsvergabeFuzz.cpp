// Identifiers from roadmap text and typed references: nothing raises, and a next identifier,
// when there is one, is free.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/mcp/Kennungen.h"
#include "modell/mcp/Kennungsvergabe.h"

using namespace orvane::modell;

// Collects identifiers from the input as roadmap text, asks for the next free one, then turns the
// collected identifiers into tasks and resolves the same text against them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto bekannt = Kennungsvergabe::AusRoadmap(text, "o/r", "UI");
    // Without a newline find gives npos, and the whole text serves as the stage.
    std::string etappe = text.substr(0, text.find('\n'));
    if (auto naechste = Kennungsvergabe::Naechste(bekannt, "UI", etappe)) {
        for (const auto& k : bekannt)
            if (Kennungsvergabe::Kern(k, "UI") == *naechste) std::abort();
    }
    Kennungsvergabe::NaechsteWunschnummer({text});
    std::vector<Aufgabe> aufgaben;
    for (const auto& k : bekannt) aufgaben.push_back({.Kennung = k, .Titel = k});
    // A resolved task must be one of those passed in; with an empty list, any result aborts.
    if (auto a = Kennungen::Aufloesen(text, aufgaben))
        if (std::none_of(aufgaben.begin(), aufgaben.end(), [&](const Aufgabe& x) { return x.Kennung == a->Kennung; }))
            std::abort();
    return 0;
}
