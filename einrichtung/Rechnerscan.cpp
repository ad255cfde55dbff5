/*
 * Collects the admission findings in three passes: tools, agent programs, local servers. The first
 * two locate a program and share FassungAsync, which runs it under a watchdog thread and reduces
 * its output to one version. The third sends an HTTP request to fixed local addresses and looks
 * only at whether it succeeded. Everything runs in sequence on the calling thread, so slow
 * programs add up their time limits.
 */
#include "einrichtung/Rechnerscan.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/WebHttp.h"

namespace orvane::einrichtung {

const std::vector<Rechnerscan::Werkzeug>& Rechnerscan::Werkzeuge() {
    static const std::vector<Werkzeug> tabelle{
        {"git", "Git", {"git"}, {"--version"}},
        {"docker", "Docker", {"docker"}, {"--version"}},
        {"dotnet", ".NET SDK", {"dotnet"}, {"--version"}},
        {"node", "Node.js", {"node"}, {"--version"}},
        {"python", "Python", {"python3", "python"}, {"--version"}},
        {"gh", "GitHub CLI", {"gh"}, {"--version"}},
        {"code", "VS Code", {"code"}, {"--version"}},
    };
    return tabelle;
}

const std::vector<Rechnerscan::Server>& Rechnerscan::Serverliste() {
    static const std::vector<Server> tabelle{
        {"ollama", "Ollama", "http://127.0.0.1:11434/api/tags"},
        {"lmstudio", "LM Studio", "http://127.0.0.1:1234/v1/models"},
    };
    return tabelle;
}

Rechnerscan::Rechnerscan(IProzesse& prozesse, std::optional<plattform::HttpOptionen> optionen, KiFinder finder)
    : prozesse_(prozesse), optionen_(std::move(optionen)), finder_(std::move(finder)) {
    // Filled in here so that the scan can call `finder_` unchecked; calling an empty std::function
    // throws.
    if (!finder_) finder_ = [](const ki::KiProgramm& programm) { return ki::KiAbo::Aufruf(programm); };
}

std::optional<std::string> Rechnerscan::FassungAsync(const std::string& datei, const std::vector<std::string>& argumente,
                                                     std::stop_token abbruch) {
    // The run stops at the caller's cancellation or when the limit strikes, whichever comes first.
    std::stop_source lauf;
    // If the caller has already cancelled, the callback runs at once and the program gets a token
    // that is already stopped.
    std::stop_callback weiter(abbruch, [&lauf] { lauf.request_stop(); });
    std::mutex sperre;
    std::condition_variable_any wecker;
    // Declared last, so it is destroyed first: its destructor requests stop and joins while the
    // mutex, the condition variable and `lauf` still exist. The predicate is always false, so
    // spurious wake-ups do not end the wait, and the stop test tells an expired limit from a
    // finished run.
    std::jthread frist([&](std::stop_token ende) {
        std::unique_lock warten(sperre);
        if (!wecker.wait_for(warten, ende, Fassungsfrist, [] { return false; }) && !ende.stop_requested())
            lauf.request_stop();
    });

    ProzessErgebnis ergebnis;
    try {
        ergebnis = prozesse_.LaufeAsync(datei, argumente, lauf.get_token());
    } catch (const plattform::AbbruchFehler&) {
        // The limit and the caller both surface as this exception; only the caller's token tells
        // them apart.
        if (abbruch.stop_requested()) throw;
        return std::nullopt;
    } catch (const plattform::UngueltigeOperation&) {
        // No process was created.
        return std::nullopt;
    }
    // The program may finish normally just as the caller cancels; its result is then dropped.
    if (abbruch.stop_requested()) throw plattform::AbbruchFehler();
    // Also catches the -1 that the runner reports for a failed start.
    if (ergebnis.Code != 0) return std::nullopt;
    const auto fassungen = modell::Werkzeugpflege::Fassungen(ergebnis.Ausgabe);
    // Only the first version counts: if it is invalid, later ones are not tried.
    if (fassungen.empty() || !modell::Werkzeugpflege::GueltigeFassung(fassungen.front())) return std::nullopt;
    return fassungen.front();
}

Rechnerscan::Ergebnis Rechnerscan::PruefeAsync(std::stop_token abbruch) {
    Ergebnis ergebnis;
    // The names refer to the two halves of `ergebnis`, so what is appended below is what gets
    // returned.
    auto& [werkzeuge, kis] = ergebnis;
    for (const auto& zeile : Werkzeuge()) {
        std::optional<std::string> datei;
        for (const auto& befehl : zeile.Befehle)
            if ((datei = prozesse_.Finde(befehl))) break;
        std::optional<std::string> fassung;
        // Null means that no command was found, "?" that one was found but gave no version.
        if (datei) fassung = FassungAsync(*datei, zeile.Argumente, abbruch).value_or("?");
        werkzeuge.push_back({.Name = zeile.Name, .Anzeige = zeile.Anzeige, .Fassung = std::move(fassung)});
    }

    const auto keineModelle = modell::ListeVon<std::string>({});
    for (const auto& programm : ki::KiAbo::Programme()) {
        const auto aufruf = finder_(programm);
        // Agent programs that are not found are left out, whereas each tool gets an entry either
        // way.
        if (!aufruf.Gefunden || !aufruf.Programm) continue;
        // A copy of the arguments the program needs up front; "--version" has to follow them.
        auto argumente = aufruf.Vorweg;
        argumente.emplace_back("--version");
        auto fassung = FassungAsync(*aufruf.Programm, argumente, abbruch);
        std::optional<std::string> hinweis;
        if (!fassung) hinweis = std::string(KeineFassung);
        kis.push_back({.Name = programm.Name, .Anzeige = programm.Anzeige, .Art = "abo", .Fassung = std::move(fassung),
                       .Modelle = keineModelle, .Arbeit = programm.Arbeit, .Hinweis = std::move(hinweis)});
    }

    plattform::HttpOptionen optionen = optionen_.value_or(plattform::HttpOptionen{});
    optionen.Zeitlimit = Probefrist;
    // Another account's listener on a server's port is not this computer's offer.
    optionen.SchleifeNurVertraut = true;
    const plattform::WebHttp probe(std::move(optionen));
    for (const auto& server : Serverliste()) {
        try {
            if (!probe.Hole(server.Probe, abbruch).Erfolg()) continue;
        } catch (const plattform::HttpFehler&) {
            continue;
        } catch (const plattform::AbbruchFehler&) {
            // Cancellation during a probe only leaves that server out, while during a version run
            // it ends the scan with an exception.
            continue;
        }
        kis.push_back({.Name = server.Name, .Anzeige = server.Anzeige, .Art = "lokal", .Modelle = keineModelle});
    }
    return ergebnis;
}

}  // namespace orvane::einrichtung
