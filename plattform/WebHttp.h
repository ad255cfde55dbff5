#pragma once

// One HTTP(S) client for absolute addresses on many hosts, such as the vendors' download
// services: every request names its full address. Underneath it keeps one `Http` per origin
// (scheme, host and port) with the same options, created on first use and kept for the client's
// life, so connections to a host are reused. Redirects are not followed: a 3xx is an answer like
// any other, and the caller decides whether its target may be contacted.
//
// Any number of threads may send through one client at the same time.

#include "plattform/Http.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>

namespace orvane::plattform {

class WebHttp {
public:
    explicit WebHttp(HttpOptionen optionen = {});
    ~WebHttp();
    WebHttp(const WebHttp&) = delete;
    WebHttp& operator=(const WebHttp&) = delete;

    // `adresse` must be an absolute http or https address; otherwise `ArgumentFehler`.
    HttpAntwort Hole(std::string_view adresse, std::stop_token stop = {}) const;
    // See `Http::HoleStrom`.
    HttpAntwort HoleStrom(std::string_view adresse, const std::function<void(std::string_view)>& empfaenger,
                          std::stop_token stop = {}) const;

    // The absolute address that the reference `ziel` (absolute, or relative as in a Location
    // header) names when read against the absolute address `basis` (RFC 3986, section 5.2).
    static std::string Aufgeloest(std::string_view basis, std::string_view ziel);
    // Scheme, host and port of an absolute address ("https://host:443"), lower case; none when
    // the text is no absolute address.
    static std::optional<std::string> Herkunft(std::string_view adresse);
    // The host of an absolute address, lower case; none when the text is no absolute address.
    static std::optional<std::string> Rechner(std::string_view adresse);
    static std::optional<std::string> Schema(std::string_view adresse);
    // The path of an absolute address, still escaped; none when it is no absolute address.
    static std::optional<std::string> Pfad(std::string_view adresse);

private:
    const Http& Fuer(std::string_view adresse) const;

    HttpOptionen optionen_;
    mutable std::mutex sperre_;
    mutable std::map<std::string, std::unique_ptr<Http>> kunden_;
};

}  // namespace orvane::plattform
