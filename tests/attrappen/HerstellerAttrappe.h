#pragma once

// The stand-in for the tool vendors' download services: one HTTPS server on 127.0.0.1 with a
// free port that answers for any number of vendor host names. Its CA and server certificate are
// made fresh when it starts (kept in a temporary folder, never on disk beyond the test), and the
// client reaches it through `Optionen()`: the CA as extra trust and a connect-to entry per host,
// so the addresses keep the vendors' names and port 443.
//
//     HerstellerAttrappe hersteller({"nodejs.org"});
//     hersteller.Antworte("nodejs.org", "/dist/index.json", {.Inhalt = R"([...])"});
//     plattform::WebHttp http(hersteller.Optionen());
//     ... the code under test fetches https://nodejs.org/dist/index.json ...
//
// Scripts are keyed by host and path; a script whose path holds a "?" matches the exact target
// with its query, one without matches the path whatever the query. Unscripted requests get 404.

#include "plattform/Http.h"
#include "plattform/HttpKopfzeilen.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::attrappen {

class HerstellerAttrappe {
public:
    struct Antwort {
        int Status = 200;
        std::string Inhalt{};
        plattform::HttpKopfzeilen Kopfzeilen{};
        // A large body shared between scripts without copying it (used instead of `Inhalt`).
        std::shared_ptr<const std::string> Gross{};
    };

    struct Anfrage {
        std::string Rechner{};
        // The request target as sent: path and query.
        std::string Ziel{};
    };

    explicit HerstellerAttrappe(std::vector<std::string> rechner);
    ~HerstellerAttrappe();
    HerstellerAttrappe(const HerstellerAttrappe&) = delete;
    HerstellerAttrappe& operator=(const HerstellerAttrappe&) = delete;

    void Antworte(std::string_view rechner, std::string_view ziel, Antwort antwort);
    // A 302 to `wohin`.
    void Leite(std::string_view rechner, std::string_view ziel, std::string_view wohin);

    std::vector<Anfrage> Anfragen() const;
    void VergissAnfragen();

    std::uint16_t Port() const;
    // Client options that trust the stand-in's CA and send every named host to it.
    plattform::HttpOptionen Optionen() const;
    const std::filesystem::path& CaDatei() const;

    struct Zustand;

private:
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::attrappen
