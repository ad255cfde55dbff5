#pragma once

// The AI tools against stand-in agent programs (tests/attrappen/ki/werkzeug, copied under an
// agent's name and scripted by files beside it) and local model servers played by the stand-in
// service on free ports, with short probe and run limits.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "helfer/ki/KiWerkzeuge.h"
#include "ki/KiStarter.h"
#include "plattform/Datei.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::helfer::fixtur {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder outside every tree of the helper, with a file and a sub-folder, that a hostile agent
// points its links at.
struct Draussen {
    attrappen::TempOrdner Ordner;
    std::map<std::string, std::string> Vorher;
    Draussen() {
        Ordner.Schreibe("geheim.txt", "bleibt\n");
        Ordner.Schreibe("unter/antwort.md", "alt\n");
        Vorher = attrappen::TempOrdner::Abbild(Ordner.Pfad());
    }
    bool Unveraendert() const { return attrappen::TempOrdner::Abbild(Ordner.Pfad()) == Vorher; }
    std::string Pfad(const std::string& name = "") const { return (Ordner / name).string(); }
};

class KiProgramme {
public:
    attrappen::TempOrdner Ordner;
    fs::path Bin = Ordner / "bin";
    attrappen::DienstAttrappe Modelle;

    // A stand-in agent under `name`; `lauf` is the shell fragment of a run.
    fs::path Programm(const std::string& name, const std::string& lauf = "") {
        auto pfad = attrappen::KiAttrappe(Bin, "werkzeug", name);
        if (!lauf.empty()) Skript(name, "lauf", lauf);
        return pfad;
    }
    void Skript(const std::string& name, const std::string& fall, const std::string& inhalt) {
        plattform::Datei::Ersetze(Bin / (name + "." + fall), inhalt);
    }
    // The arguments of the program's last run.
    std::vector<std::string> Argumente(const std::string& name) const {
        std::vector<std::string> liste;
        std::ifstream datei(Bin / (name + ".argumente"), std::ios::binary);
        std::string teil;
        while (std::getline(datei, teil, '\0')) liste.push_back(teil);
        return liste;
    }
    // The first argument of every call.
    std::vector<std::string> Aufrufe(const std::string& name) const {
        std::vector<std::string> liste;
        std::ifstream datei(Bin / (name + ".aufrufe"));
        for (std::string zeile; std::getline(datei, zeile);) liste.push_back(zeile);
        return liste;
    }

    KiWerkzeuge::Programmfinder Finder() const {
        return [bin = Bin](const ki::KiProgramm& programm) -> std::optional<ki::KiAufruf> {
            auto pfad = bin / programm.Name;
            if (!fs::exists(pfad)) return std::nullopt;
            return ki::KiAufruf{.Gefunden = true, .Programm = pfad.string()};
        };
    }

    // Ollama answers on the stand-in; LM Studio's port is closed.
    KiWerkzeugeOptionen Optionen() const {
        return {.OllamaListe = Modelle.Adresse() + "api/tags",
                .LmstudioListe = "http://127.0.0.1:1/v1/models",
                .OllamaAdresse = Modelle.Adresse() + "v1",
                .Probe = 2s,
                .ProbeNochmal = 5s};
    }

    std::shared_ptr<KiWerkzeuge> Werkzeuge(kunde::HelferEinstellungen einstellungen = {.Rechner = "pc1"},
                                           std::shared_ptr<Anschluesse> anschluesse = nullptr) const {
        return std::make_shared<KiWerkzeuge>(std::make_shared<ki::KiStarter>(), std::move(einstellungen),
                                             std::move(anschluesse), Finder(), Optionen());
    }
};

}  // namespace orvane::helfer::fixtur
