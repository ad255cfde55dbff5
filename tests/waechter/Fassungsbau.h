#pragma once

// Release packages for the tests: a folder of program files packed as zip, its digest, and an
// order signed with the test key of tests/daten/krypto.

#include <filesystem>
#include <map>
#include <string>

#include "modell/ModellJson.h"
#include "modell/mcp/Fassungssignatur.h"
#include "modell/ressourcen/FassungsAuftrag.h"
#include "plattform/Archiv.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "waechter/Lager.h"
#include "waechter/SteuerhofQuelle.h"

namespace orvane::waechter::test {

inline std::string PrivatSchluessel() { return attrappen::Testdatei("krypto/produkt-sec1.pem"); }
inline std::string OeffentlichSchluessel() {
    return std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-sec1.pub.b64")));
}

// Packs `dateien` (name -> content, names may hold "/") below `ordner` as a zip package.
inline std::filesystem::path Paket(const attrappen::TempOrdner& ort, const std::string& name,
                                   const std::map<std::string, std::string>& dateien) {
    auto ordner = ort / (name + ".inhalt");
    for (const auto& [pfad, inhalt] : dateien) {
        auto datei = ort.Schreibe(name + ".inhalt/" + pfad, inhalt);
        std::filesystem::permissions(datei, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }
    auto paket = ort / (name + ".zip");
    plattform::Archiv::PackeOrdner(ordner, paket, plattform::ArchivFormat::Zip);
    return paket;
}

// Two releases of a helper that only sleeps, told apart by the MCP server's file: the one the
// setup program took in and the update.
struct ZweiFassungen {
    std::filesystem::path Erste, Zweite;
};
inline ZweiFassungen SchlafendeFassungen(const attrappen::TempOrdner& ort) {
    std::map<std::string, std::string> programme{{"orvane-steuerhof-helfer", "#!/bin/sh\nexec sleep 300\n"},
                                                 {"orvane-steuerhof-mcp", "mcp"}};
    auto erste = Paket(ort, "p1", programme);
    programme["orvane-steuerhof-mcp"] = "mcp 2";
    return {erste, Paket(ort, "p2", programme)};
}

inline modell::FassungsAuftrag Auftrag(const std::string& fassung, const std::filesystem::path& paket,
                                       const std::string& rid = "linux-x64", const std::string& url = {},
                                       bool einzeln = false) {
    auto sha = plattform::DateiHashHex(paket);
    return modell::FassungsAuftrag{.Fassung = fassung,
                                   .Sha256 = sha,
                                   .Signatur = modell::Fassungssignatur::Signiere(PrivatSchluessel(), fassung, rid, sha),
                                   .Url = url,
                                   .Einzeldateien = einzeln};
}

// The service offers release 1.0.0.2 of `paket` (to be fetched from "dateien/p2") and takes
// the reports.
inline void BieteAn(attrappen::DienstAttrappe& dienst, const std::filesystem::path& paket) {
    using Antwort = attrappen::DienstAttrappe::Antwort;
    dienst.Antworte("GET", "/dateien/p2", Antwort::Text(attrappen::TempOrdner::Lies(paket)));
    dienst.Antworte("GET", "/api/fassung",
                    Antwort::Json(modell::ModellJson::Schreibe(Auftrag("1.0.0.2", paket, "linux-x64", "dateien/p2"))));
    dienst.Antworte("POST", "/api/fassung/bericht", Antwort::Leer(200));
}

// What the setup program leaves: release 1.0.0.1 of `paket` taken in, active and in the state
// file. The store's refusal, if any.
inline std::optional<std::string> Erstfassung(Lager& lager, const std::filesystem::path& paket, IFassungsDienst& dienst) {
    SteuerhofQuelle direkt(dienst, "pc1");
    if (auto text = lager.AufnehmenAsync(paket, Auftrag("1.0.0.1", paket), direkt, {})) return text;
    lager.Aktivieren("1.0.0.1");
    lager.SchreibeStand(modell::Stand{.Aktiv = "1.0.0.1"});
    return std::nullopt;
}

}  // namespace orvane::waechter::test
