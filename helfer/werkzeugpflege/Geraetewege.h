#pragma once

// The ways of device tools: npm packages, Python packages, plain vendor downloads and Arduino
// board cores, as the central service's device catalogue offers them. Each tool lives below
// "<root>/geraete/<name>/<version>".
//
// The names the catalogue gives (package, core, program) end up on command lines and in paths,
// so `Fuer` only builds a way for plain names: npm "[@scope/]name" of a-z 0-9 . _ ~ -, Python
// packages of A-Z a-z 0-9 . _ -, cores "vendor:arch", programs without folders (downloads: "/"-
// separated parts without "." or ".."), none starting with "-".

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "modell/ressourcen/WerkzeugEintrag.h"
#include "modell/ressourcen/Werkzeugfund.h"
#include "plattform/WebHttp.h"

namespace orvane::helfer {

class Geraetewege {
public:
    static constexpr std::size_t KurzZeichen = 1500;

    // `windows`: the program layout of that system (default: this one).
    static std::shared_ptr<const werkzeugwege::IWerkzeugWeg> Fuer(
        const std::optional<modell::WerkzeugEintrag>& eintrag, ProzessLaeufer starter,
        std::shared_ptr<const plattform::WebHttp> http, const std::filesystem::path& wurzel, ProgrammFinder finder,
        std::optional<bool> windows = std::nullopt);

    static bool Erlaubt(const std::optional<std::string>& adresse);
    static std::string Genau(std::string_view fassung, const std::optional<modell::Werkzeugfund>& fund,
                             std::string_view name);
    static std::vector<modell::WerkzeugFassung> Fassungsordner(
        const std::filesystem::path& wurzel, const std::function<std::filesystem::path(const std::string&)>& programm);
    static std::string Entferne(const std::filesystem::path& wurzel, std::string_view fassung, std::string_view name);
    static std::string Kurz(std::string_view ausgabe);

    static bool NpmName(std::string_view paket);
    static bool PipName(std::string_view paket);
    static bool KernName(std::string_view paket);
    static bool Programmname(std::string_view name, bool mitOrdnern);
    // "Ungültige Fassung <v>." unless `v` is a valid version text.
    static void PruefeFassung(const std::string& v);
    // The program the finder gives for `name`, or the name itself.
    static std::string Gefunden(const ProgrammFinder& finder, std::string_view name);
};

}  // namespace orvane::helfer
