#pragma once

// The small client with which a computer that has no key yet asks the central service for one:
// it files an admission request, asks what an invitation grants, and picks up the key once the
// operator approved. The requests go directly below the service address, not below "/api/", and
// carry no key; the pick-up proves itself with the token of the request's receipt only.
//
// Every operation normalises the address first, makes its own client and never retries.

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/austausch/AufnahmeAbholung.h"
#include "modell/austausch/AufnahmeEingang.h"
#include "modell/austausch/AufnahmeQuittung.h"
#include "modell/austausch/EinladungInfo.h"
#include "plattform/Http.h"

namespace orvane::einrichtung {

class Aufnahmekunde {
public:
    // A record, or null with the message for the user (both null: the service answered JSON null).
    template <class T>
    using Mit = std::pair<std::optional<T>, std::optional<std::string>>;

    explicit Aufnahmekunde(std::optional<plattform::HttpOptionen> optionen = std::nullopt);

    // POST "<address>/aufnahme".
    Mit<modell::AufnahmeQuittung> StellenAsync(std::string_view adresse, const modell::AufnahmeEingang& eingang,
                                               std::stop_token abbruch = {}) const;
    // POST "<address>/einladung/info".
    Mit<modell::EinladungInfo> EinladungAsync(std::string_view adresse, std::string_view code,
                                              std::stop_token abbruch = {}) const;
    // GET "<address>/aufnahme/<id>". Null for a refused address or a request the service no longer
    // knows; every other failure raises.
    std::optional<modell::AufnahmeAbholung> AbholenAsync(std::string_view adresse,
                                                         const modell::AufnahmeQuittung& quittung,
                                                         std::stop_token abbruch = {}) const;

    // The normalised address after the first "--steuerhof" that is not the last argument, or null.
    // The program path comes first.
    static std::optional<std::string> StartAdresse(const std::vector<std::string>& argumente);

    // The client of one operation below the normalised `adresse`.
    std::unique_ptr<plattform::Http> Neu(std::string_view adresse) const;

    // Overall limit of one request.
    std::chrono::milliseconds Zeitlimit{15'000};

private:
    std::optional<plattform::HttpOptionen> optionen_;
};

}  // namespace orvane::einrichtung
