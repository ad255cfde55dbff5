#pragma once

// A helper started by a benchmark: its settings file pointing at the stand-in service, and an
// environment whose home and XDG folders all lie in one temporary folder.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::bench {

struct Helferumgebung {
    std::filesystem::path Einstellungen;
    std::map<std::string, std::optional<std::string>> Umgebung;

    Helferumgebung(const attrappen::TempOrdner& ordner, const attrappen::DienstAttrappe& dienst)
        : Einstellungen(ordner.Schreibe("steuerhof.json", R"({"dienst":")" + dienst.Adresse() +
                                                              R"(","schluessel":"k","rechner":"pc1",)"
                                                              R"("port":)" + std::to_string(attrappen::FreierPort()) +
                                                              "}")),
          Umgebung{{"HOME", ordner.Pfad().string()},
                   {"XDG_CONFIG_HOME", (ordner / "config").string()},
                   {"XDG_DATA_HOME", (ordner / "daten").string()}} {}
};

}  // namespace orvane::bench
