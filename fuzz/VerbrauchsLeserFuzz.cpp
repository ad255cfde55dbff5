// Session logs of Claude Code and Codex: any bytes, read as both kinds of log, give reports with
// counts that are never negative, and a second reading of the same bytes changes nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/Arbeitsordner.h"
#include "helfer/VerbrauchsLeser.h"

namespace {

std::filesystem::path Ordner() {
    static const std::filesystem::path ordner = [] {
        const auto& pfad = orvane::fuzz::Arbeitsordner("verbrauch-fuzz");
        std::filesystem::create_directories(pfad / "claude" / "p");
        std::filesystem::create_directories(pfad / "codex");
        return pfad;
    }();
    return ordner;
}

void Pruefe(const std::vector<orvane::modell::SitzungsVerbrauch>& berichte) {
    for (const auto& bericht : berichte)
        for (const auto& p : *bericht.Posten)
            if (p.Eingabe < 0 || p.CacheLesen < 0 || p.CacheSchreiben < 0 || p.Ausgabe < 0 || p.Anfragen < 1)
                std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const auto ordner = Ordner();
    for (auto pfad : {ordner / "claude" / "p" / "s.jsonl", ordner / "codex" / "rollout-s.jsonl"}) {
        std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
        aus.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    }
    orvane::helfer::VerbrauchsLeser leser("pc", {.Claude = {ordner / "claude"}, .Codex = {ordner / "codex"}});
    auto berichte = leser.Lies();
    Pruefe(berichte);
    for (const auto& bericht : berichte) leser.Gemeldet(bericht.SitzungsId);
    if (!leser.Lies().empty()) std::abort();
    return 0;
}
