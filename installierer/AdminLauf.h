#pragma once

// Order processing with raised rights. The helper drops an order "<name>.json" (an AdminAuftrag
// with the signed tool catalogue) into the orders folder; the installer checks it, carries it out
// through the tool's way and answers with "<name>.ergebnis.json" beside it, then deletes the
// order. System-wide installs are recorded in "installiert.txt" in the tools folder, one
// "<tool> <version>" line each, so that the helper can tell them apart from others.
//
// An order that cannot be answered at all (its result file cannot be created) is renamed to end
// in ".defekt" and reported, so that it does not block the orders behind it on every run.
//
// Orders run one at a time: a run holds the lock on the orders folder for as long as it works
// on an order (the whole folder for `AuftraegeAsync`); a second run waits for it. An order is
// read only when it is a regular file of the folder's owner with no further name, and its
// result belongs to that owner, so that neither the order nor the answer can reach root's files.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/werkzeugwege/Installiertliste.h"
#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "modell/ressourcen/AdminAuftrag.h"
#include "modell/ressourcen/AdminErgebnis.h"

namespace orvane::installierer {

class Ordnergriff;

class AdminLauf {
public:
    static constexpr std::size_t HoechstensJeLauf = 20;
    static constexpr std::size_t GroessterAuftrag = 16 * 1024 * 1024;
    // A longer result's text keeps this many characters: its beginning, "…" and its end, where a
    // failing tool way says what went wrong last.
    static constexpr std::size_t HoechstesProtokoll = 2000;
    static constexpr std::size_t ProtokollAnfang = 600;
    // Longest file name the systems allow; the result's name is nine characters longer than the
    // order's.
    static constexpr std::size_t HoechsterName = 255;
    static constexpr std::chrono::milliseconds Sperrfrist = std::chrono::minutes(30);
    static constexpr std::string_view Protokolldatei = werkzeugwege::Installiertliste::Datei;

    // `schluessel`: the catalogue key (Base64 DER); `meldung` receives one line per order that
    // could not be answered.
    // `sperrfrist`: how long a run waits for another one to finish.
    AdminLauf(werkzeugwege::Werkzeugwege::Tabelle wege, std::filesystem::path werkzeugOrdner, std::string schluessel,
              std::function<void(const std::string&)> meldung = {},
              std::chrono::milliseconds sperrfrist = Sperrfrist);

    // A run whose tools folder may not be used: every order it takes is answered, unread, with
    // (`Gut` false, `grund`).
    static AdminLauf Gesperrt(std::string grund, std::function<void(const std::string&)> meldung = {});

    // The system-wide ways below the tools folder; the .NET SDK goes to `dotnet` (by default the
    // system's usual place, `dotnetStandard`).
    static werkzeugwege::Werkzeugwege::Tabelle SystemWege(std::shared_ptr<const plattform::WebHttp> http,
                                                          const std::filesystem::path& werkzeugOrdner,
                                                          const std::filesystem::path& dotnet);

    // Processes the first 20 pending orders of the folder in ordinal order; returns how many got a
    // result. A missing folder gives 0.
    std::size_t AuftraegeAsync(const std::filesystem::path& ordner, std::stop_token stop) const;
    // One order file directly in its folder: reads, carries out, answers, deletes it.
    modell::AdminErgebnis EinenAsync(const std::filesystem::path& datei, std::stop_token stop) const;
    modell::AdminErgebnis AusfuehrenAsync(const modell::AdminAuftrag& a, std::stop_token stop) const;

    // The valid, distinct (tool, version) lines of "installiert.txt" in `ordner`, in file order.
    static std::vector<std::pair<std::string, std::string>> Protokoll(const std::filesystem::path& ordner);
    // Rewrites "installiert.txt" (0644) through a temporary neighbour renamed over it.
    static void Vermerke(const std::filesystem::path& ordner, std::string_view werkzeug, std::string_view fassung,
                         bool installiert);
    // The order's result name would be longer than a file name may be.
    static bool NameZuLang(std::string_view auftrag);
    // `text` whole when it fits the cap, else its beginning and its end around "…".
    static std::string Protokolltext(std::string_view text);

private:
    modell::AdminErgebnis Einen(const Ordnergriff& ordner, const std::string& name, std::stop_token stop) const;
    void Sperre(const Ordnergriff& ordner) const;

    werkzeugwege::Werkzeugwege::Tabelle wege_;
    std::filesystem::path werkzeugOrdner_;
    std::string schluessel_;
    std::function<void(const std::string&)> meldung_;
    std::chrono::milliseconds sperrfrist_;
    std::optional<std::string> gesperrt_;
};

}  // namespace orvane::installierer
