/*
 * Supplies what the installer tests share: signed orders, a table of tool ways and the settings
 * for a Program. Auftrag signs the catalogue at the moment of the call, so a test that alters the
 * catalogue's text afterwards can get an order whose signature no longer fits. TestWege builds the
 * table from ArchivWeg, and Linux() passes the same table on together with a temporary root and
 * two string streams that catch the output.
 */
#pragma once

// The installer's world in tests: a root folder standing for the machine, the product key pair
// of the test data, signed orders, and a tool way of its own that installs a Node archive from
// the test data (no network).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "installierer/Program.h"
#include "modell/ModellJson.h"
#include "modell/mcp/Katalogsignatur.h"
#include "modell/ressourcen/AdminAuftrag.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

// Versions are folders below the way's root; an install unpacks "installierer/node-<v>.tar.gz".
class ArchivWeg : public werkzeugwege::IWerkzeugWeg {
public:
    explicit ArchivWeg(fs::path wurzel) : wurzel_(std::move(wurzel)) {}

    std::vector<modell::WerkzeugFassung> Installiert() const override {
        std::vector<modell::WerkzeugFassung> fassungen;
        std::error_code fehler;
        // With the error code a missing root yields an empty list instead of an exception. Folders
        // ending in .teil are unfinished installs and do not count.
        for (const auto& e : fs::directory_iterator(wurzel_, fehler))
            if (e.is_directory() && !e.path().filename().string().ends_with(".teil"))
                fassungen.push_back({.Fassung = e.path().filename().string(), .Steuerhof = true});
        // Sorted as text, not by number: 9.0.0 comes after 22.1.0.
        std::sort(fassungen.begin(), fassungen.end(),
                  [](const auto& a, const auto& b) { return a.Fassung < b.Fassung; });
        return fassungen;
    }
    std::string InstallierenAsync(std::string_view fassung, std::stop_token) const override {
        std::string f = fassung == "neueste" ? "22.1.0" : std::string(fassung);
        if (fs::exists(wurzel_ / f)) return "Node.js " + f + " ist schon installiert.";
        auto archiv = fs::path(orvane::orte::Testdaten) / "installierer" / ("node-" + f + ".tar.gz");
        // Checked before anything is written, so an unknown version leaves no trace.
        if (!fs::exists(archiv)) throw plattform::UngueltigeOperation("Node.js " + f + " gibt es nicht.");
        // Unpacked under a side name first and renamed at the end, so a version folder appears
        // only when it is complete. The limits are 100 entries and 1 << 20 = 1048576 bytes.
        plattform::Archiv::Entpacke(archiv, wurzel_ / (f + ".teil"), {.Eintraege = 100, .Bytes = 1 << 20});
        fs::rename(wurzel_ / (f + ".teil"), wurzel_ / f);
        return "Node.js " + f + " installiert.";
    }
    std::string Entfernen(std::string_view fassung) const override {
        // remove_all is silent about a missing path, so that case needs its own check.
        if (!fs::exists(wurzel_ / fassung))
            throw plattform::UngueltigeOperation("Node.js " + std::string(fassung) + " ist nicht installiert.");
        fs::remove_all(wurzel_ / fassung);
        return "Node.js " + std::string(fassung) + " entfernt.";
    }

private:
    fs::path wurzel_;
};

inline werkzeugwege::Werkzeugwege::Tabelle TestWege(const fs::path& werkzeuge) {
    werkzeugwege::Werkzeugwege::Tabelle wege;
    // The keys are names of ways, not of tools; the tool dotnet-sdk, for instance, is served by
    // dotnet.
    wege["node"] = std::make_shared<ArchivWeg>(werkzeuge / "node");
    wege["dotnet"] = std::make_shared<ArchivWeg>(werkzeuge / "dotnet");
    return wege;
}

inline std::string Schluessel() {
    return std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-pkcs8.pub.b64")));
}
inline std::string Katalog() { return attrappen::Testdatei("installierer/katalog.json"); }

// An order signed with the product key (or, with `pem`, another one).
inline modell::AdminAuftrag Auftrag(std::string aktion, std::string werkzeug, std::string fassung, bool fremd = false,
                                    std::string katalog = Katalog(),
                                    const std::string& pem = "krypto/produkt-pkcs8.pem") {
    // Has to come before the return, which moves katalog away.
    auto signatur = modell::Katalogsignatur::Signiere(attrappen::Testdatei(pem), katalog);
    return {.Aktion = std::move(aktion), .Werkzeug = std::move(werkzeug), .Fassung = std::move(fassung),
            .Fremd = fremd, .Katalog = std::move(katalog), .Signatur = signatur};
}

inline std::string Json(const modell::AdminAuftrag& a) { return modell::ModellJson::Schreibe(a); }

class InstalliererFixtur : public ::testing::Test {
protected:
    attrappen::TempOrdner wurzel;
    std::ostringstream aus, fehler;

    // The Rahmen points into this fixture through Aus and Fehler, so a Program made from it must
    // not outlive the test. EigenerPfad stays unset; tests that set up the installer add it.
    Rahmen Linux() {
        Rahmen r;
        r.System = "linux";
        r.Wurzel = wurzel.Pfad();
        r.Erhoeht = true;
        r.Schluessel = Schluessel();
        r.Wege = [](auto, const fs::path& werkzeuge) { return TestWege(werkzeuge); };
        r.Aus = &aus;
        r.Fehler = &fehler;
        return r;
    }
};

}  // namespace orvane::installierer
