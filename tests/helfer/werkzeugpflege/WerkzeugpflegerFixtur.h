/*
 * Lets tests drive a real Werkzeugpfleger without network access or real tools. A test puts
 * answers per program into the runner, builds a core with Pfleger() and passes it catalogue
 * entries from Eintrag() and Katalog(). Installs and removals then change real folders below a
 * temporary directory, while the runner records each call. Cores built in one test share the
 * runner, the folder and the activation store, so a later core sees what an earlier one left
 * behind.
 */
#pragma once

// Fixtures of the tool care core: a tool way over a real folder (one subfolder per version, its
// program inside), a scripted process runner that answers per program, and the core between them
// with a real activation store.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "helfer/werkzeugpflege/AdminBruecke.h"
#include "helfer/werkzeugpflege/Aktivierung.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer::fixtur {

namespace fs = std::filesystem;

// Keeps no list of its own: the folder is the state, so the const methods can install and remove,
// and a second object over the same folder sees the same versions.
class OrdnerWegAttrappe final : public werkzeugwege::IWerkzeugWeg {
public:
    explicit OrdnerWegAttrappe(fs::path wurzel, std::optional<std::string> neueste = std::nullopt)
        : wurzel_(std::move(wurzel)), neueste_(std::move(neueste)) {}

    std::vector<modell::WerkzeugFassung> Installiert() const override {
        std::vector<modell::WerkzeugFassung> fassungen;
        std::error_code fehler;
        // The error_code overload turns a missing folder into an empty range, so nothing installed
        // yet gives an empty list instead of an exception.
        for (const auto& e : fs::directory_iterator(wurzel_, fehler))
            fassungen.push_back({.Fassung = e.path().filename().string(),
                                 .Steuerhof = true,
                                 .Pfad = (e.path() / "bin" / "p").string()});
        // Directory order is unspecified, so sorting makes the result repeatable. It is plain
        // string order: "1.10.0" comes before "1.9.0".
        std::sort(fassungen.begin(), fassungen.end(), [](const auto& a, const auto& b) { return a.Fassung < b.Fassung; });
        return fassungen;
    }
    std::string InstallierenAsync(std::string_view fassung, std::stop_token) const override {
        fs::create_directories(wurzel_ / fassung / "bin");
        std::ofstream(wurzel_ / fassung / "bin" / "p") << "#!/bin/sh\n";
        return "P " + std::string(fassung) + " installiert nach " + (wurzel_ / fassung).string();
    }
    std::string Entfernen(std::string_view fassung) const override {
        fs::remove_all(wurzel_ / fassung);
        return "P " + std::string(fassung) + " entfernt.";
    }
    std::optional<std::string> NeuesteAsync(std::stop_token) const override { return neueste_; }

private:
    fs::path wurzel_;
    std::optional<std::string> neueste_;
};

// Answers per program name; "fehlt" raises what the real runner raises for a missing program.
struct Laeufer {
    std::map<std::string, Prozessausgabe> Antworten;
    std::chrono::milliseconds Dauer{0};
    std::atomic<int> Gleichzeitig{0};
    // Highest number of calls seen running together; it is not reset between calls.
    std::atomic<int> Hoechstens{0};
    std::mutex mutex;
    std::vector<std::string> Aufrufe;

    ProzessLaeufer Funktion() {
        // The function holds a pointer to this object, so the Laeufer must outlive each core that
        // was given it.
        return [this](std::string_view programm, const std::vector<std::string>& argumente, const fs::path&,
                      std::stop_token) {
            {
                std::lock_guard sperre(mutex);
                std::string aufruf(programm);
                for (const auto& a : argumente) aufruf += " " + a;
                Aufrufe.push_back(aufruf);
            }
            // Counted outside the lock, so that overlapping calls can be seen at all.
            auto jetzt = ++Gleichzeitig;
            // Raises the maximum without losing a concurrent update: a failed exchange reloads h,
            // and the loop ends once h is at least jetzt. With a maximum of 2 and jetzt at 3 it
            // stores 3; with jetzt at 2 it stores nothing.
            for (int h = Hoechstens; jetzt > h && !Hoechstens.compare_exchange_weak(h, jetzt);) {
            }
            // Sleeping without the mutex is what lets calls overlap; held here, it would run them
            // one after another.
            std::this_thread::sleep_for(Dauer);
            // Lowered before the lookup, which may throw, so a missing program does not stay
            // counted as running.
            --Gleichzeitig;
            std::lock_guard sperre(mutex);
            auto it = Antworten.find(std::string(programm));
            if (it == Antworten.end()) throw plattform::EinAusgabeFehler(std::string(programm) + " fehlt.");
            return it->second;
        };
    }
};

// Fills in the linux entry alone, so these commands exist just for that platform.
inline modell::Tabelle<modell::Liste<std::string>> Befehl(std::vector<std::string> teile) {
    return modell::TabelleVon<modell::Liste<std::string>>({{"linux", modell::ListeVon(std::move(teile))}});
}

class PflegerTest : public ::testing::Test {
protected:
    // Declared first because the members below build their paths from it, and destroyed last for
    // the same reason.
    attrappen::TempOrdner ordner;
    fs::path werkzeuge = ordner / "werkzeuge";
    Laeufer laeufer;
    std::shared_ptr<Aktivierung> aktivierung =
        std::make_shared<Aktivierung>(werkzeuge, false, Aktivierung::PfadLeser{}, Aktivierung::PfadSchreiber{},
                                      ordner / "bin");

    // No value leaves the whole tool setting out, while an empty string sets it with an empty
    // mode; the two are different cases.
    static kunde::HelferEinstellungen Einstellungen(std::optional<std::string> modus = "benutzer") {
        kunde::HelferEinstellungen e{.Rechner = "R1"};
        if (modus) e.Werkzeuge = kunde::WerkzeugEinstellung{.Modus = *modus};
        return e;
    }

    std::unique_ptr<Werkzeugpfleger> Pfleger(std::optional<std::string> modus = "benutzer",
                                             std::optional<std::string> neueste = std::nullopt,
                                             std::shared_ptr<const AdminBruecke> bruecke = nullptr) {
        werkzeugwege::Werkzeugwege::Tabelle wege;
        // "p" is the one way in the table; an entry that names another way finds none here.
        wege["p"] = std::make_shared<OrdnerWegAttrappe>(werkzeuge / "p", neueste);
        return std::make_unique<Werkzeugpfleger>(laeufer.Funktion(), Einstellungen(modus), std::move(wege),
                                                 ProgrammFinder{}, nullptr, std::move(bruecke), Werkzeugpfleger::RepoFinder{},
                                                 std::nullopt, nullptr, Werkzeugpfleger::Geraetefabrik{}, aktivierung);
    }

    // The query always runs program "p", whatever the entry is called, so one scripted answer
    // serves many entries. Passing no way makes an entry that can be shown but not installed.
    static modell::WerkzeugEintrag Eintrag(std::string name = "p", std::optional<std::string> weg = "p") {
        return {.Name = name, .Anzeige = "P", .Weg = std::move(weg), .Abfrage = Befehl({"p", "--version"})};
    }

    static modell::Werkzeugkatalog Katalog(std::vector<modell::WerkzeugEintrag> eintraege,
                                           std::vector<modell::PruefEintrag> pruefungen = {}) {
        return {.Werkzeuge = modell::ListeVon(std::move(eintraege)), .Pruefungen = modell::ListeVon(std::move(pruefungen))};
    }
};

}  // namespace orvane::helfer::fixtur
