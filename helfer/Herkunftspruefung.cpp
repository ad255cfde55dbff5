/*
 * Decides by headers alone whether a request to the local interface is served. Pruefe first
 * demands a single Host, then checks each Origin; OriginErlaubt strips the scheme and hands the
 * rest to HostErlaubt, so both headers obey one host-and-port rule. Nothing is kept between calls.
 */
#include "helfer/Herkunftspruefung.h"

#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

bool Herkunftspruefung::HostErlaubt(std::string_view host, std::uint16_t port) {
    host = Text::Getrimmt(host);
    std::string_view name = host;
    std::uint32_t genannt = 80;
    if (auto doppelpunkt = host.rfind(':'); doppelpunkt != std::string_view::npos) {
        name = host.substr(0, doppelpunkt);
        auto ziffern = host.substr(doppelpunkt + 1);
        // Five digits reach at most 99999, which fits the 32-bit sum; comparing there keeps 73616
        // from passing as 8080, as it would in 16 bits.
        if (ziffern.empty() || ziffern.size() > 5) return false;
        genannt = 0;
        for (char c : ziffern) {
            if (c < '0' || c > '9') return false;
            genannt = genannt * 10 + static_cast<std::uint32_t>(c - '0');
        }
    }
    return genannt == port && (name == "127.0.0.1" || name == "[::1]" || Text::GleichOhneFall(name, "localhost"));
}

bool Herkunftspruefung::OriginErlaubt(std::string_view origin, std::uint16_t port) {
    origin = Text::Getrimmt(origin);
    constexpr std::string_view schema = "http://";
    if (!Text::BeginntOhneFall(origin, schema)) return false;
    auto rest = origin.substr(schema.size());
    // An origin is scheme, host and port only; anything after them is no origin a browser sends.
    if (rest.find_first_of("/?#@") != std::string_view::npos) return false;
    return HostErlaubt(rest, port);
}

std::optional<plattform::HttpDienstAntwort> Herkunftspruefung::Pruefe(const plattform::HttpDienstAnfrage& anfrage,
                                                                     std::uint16_t port) {
    auto hosts = anfrage.Kopfzeilen.Werte("Host");
    if (hosts.size() != 1) return plattform::HttpDienstAntwort::Text("Host fehlt oder ist doppelt.", 400);
    if (!HostErlaubt(hosts.front(), port))
        return plattform::HttpDienstAntwort::Text("Nur für Programme auf diesem Rechner.", 403);
    // Without an Origin header the loop has nothing to refuse and the request passes; with
    // several, one foreign Origin is enough for the 403.
    for (const auto& origin : anfrage.Kopfzeilen.Werte("Origin"))
        if (!OriginErlaubt(origin, port))
            return plattform::HttpDienstAntwort::Text("Nur für Programme auf diesem Rechner.", 403);
    return std::nullopt;
}

}  // namespace orvane::helfer
