#pragma once

// A tool way's world in tests: the HTTPS vendor stand-in answering for every default vendor
// host, a client that reaches it, and a temporary tool folder.

#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Archiv.h"
#include "plattform/WebHttp.h"
#include "tests/attrappen/HerstellerAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Fehlermeldung.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::werkzeugwege {

using attrappen::Meldung;

class WegFixtur : public ::testing::Test {
protected:
    WegFixtur()
        : hersteller(Werkzeugarchiv::Hosts().Liste()),
          http(std::make_shared<const plattform::WebHttp>(hersteller.Optionen())) {}

    // A gzip-compressed tar with files ("name" → content; names ending in "/" are folders),
    // every file executable.
    static std::string TarGz(const std::vector<std::pair<std::string, std::string>>& dateien,
                             plattform::ArchivFormat format = plattform::ArchivFormat::TarGz) {
        std::vector<plattform::ArchivEintrag> eintraege;
        for (const auto& [name, inhalt] : dateien)
            eintraege.push_back({.Name = name,
                                 .Inhalt = plattform::Bytes(inhalt.begin(), inhalt.end()),
                                 .IstOrdner = name.ends_with("/"),
                                 .Modus = 0755});
        const auto bytes = plattform::Archiv::Packe(eintraege, format);
        return std::string(bytes.begin(), bytes.end());
    }

    // Serves `inhalt` at host and path and returns its SHA-256.
    std::string Biete(const std::string& host, const std::string& pfad, const std::string& inhalt) {
        hersteller.Antworte(host, pfad, {.Inhalt = inhalt});
        return plattform::Sha256Hex(inhalt);
    }
    void Json(const std::string& host, const std::string& ziel, const std::string& json) {
        hersteller.Antworte(host, ziel, {.Inhalt = json});
    }
    // Nothing but the temporary folders of the attempt or the version is there.
    std::vector<std::string> Inhalt(const std::filesystem::path& ordner) const {
        std::vector<std::string> namen;
        std::error_code fehler;
        for (const auto& e : std::filesystem::directory_iterator(ordner, fehler)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    attrappen::HerstellerAttrappe hersteller;
    std::shared_ptr<const plattform::WebHttp> http;
    attrappen::TempOrdner ordner;
};

}  // namespace orvane::werkzeugwege
