#pragma once

// What the computer can do, for the admission request: a fixed set of developer tools, the agent
// programs of the agent catalogue and two local AI servers. Every program found is asked for its
// version with "--version", one after the other, each run given up after `Fassungsfrist`. A server
// port held by another login account of the computer is not this computer's server and is left
// out.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "einrichtung/IProzesse.h"
#include "ki/KiAbo.h"
#include "modell/ressourcen/KiAngebot.h"
#include "modell/ressourcen/WerkzeugBefund.h"
#include "plattform/Http.h"

namespace orvane::einrichtung {

class Rechnerscan {
public:
    // One row of the tool table: the commands are tried in order.
    struct Werkzeug {
        std::string Name;
        std::string Anzeige;
        std::vector<std::string> Befehle;
        std::vector<std::string> Argumente;
    };
    struct Server {
        std::string Name;
        std::string Anzeige;
        std::string Probe;
    };
    using KiFinder = std::function<ki::KiAufruf(const ki::KiProgramm&)>;
    using Ergebnis = std::pair<std::vector<modell::WerkzeugBefund>, std::vector<modell::KiAngebot>>;

    static constexpr std::string_view KeineFassung = "--version antwortet nicht";

    // git, docker, dotnet, node, python (python3 first), gh, code.
    static const std::vector<Werkzeug>& Werkzeuge();
    // Ollama on 11434, LM Studio on 1234, both on 127.0.0.1.
    static const std::vector<Server>& Serverliste();

    // `optionen` serve the server probes; `finder` replaces the agent catalogue's search.
    explicit Rechnerscan(IProzesse& prozesse, std::optional<plattform::HttpOptionen> optionen = std::nullopt,
                         KiFinder finder = {});

    // The seven tool findings in table order; the agent programs found in catalogue order, then
    // the servers that answered. Errors of the process runner other than a start failure end it.
    Ergebnis PruefeAsync(std::stop_token abbruch = {});
    // The first valid version in the program's output, or null (exit code not 0, no version, not
    // started, or `Fassungsfrist` over). The caller's own cancellation raises AbbruchFehler.
    std::optional<std::string> FassungAsync(const std::string& datei, const std::vector<std::string>& argumente,
                                            std::stop_token abbruch = {});

    std::chrono::milliseconds Fassungsfrist{15'000};
    // Overall limit of one server probe.
    std::chrono::milliseconds Probefrist{2'000};

private:
    IProzesse& prozesse_;
    std::optional<plattform::HttpOptionen> optionen_;
    KiFinder finder_;
};

}  // namespace orvane::einrichtung
