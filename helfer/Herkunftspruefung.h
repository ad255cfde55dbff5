#pragma once

// Keeps the local interface to the requests meant for it. Listening on 127.0.0.1 keeps other
// computers out, but not the web pages the operator opens: a browser posts to 127.0.0.1 on a
// page's behalf (then it sends the page's Origin), and a name the page controls can be pointed at
// 127.0.0.1 (then its Host names that page). So a request passes only when its Host header names
// a loopback address the interface holds (127.0.0.1, [::1]) or "localhost" with the helper's
// port, and an Origin header, when there is one, is the interface's own (its approval page
// posting back to itself).

#include <cstdint>
#include <optional>
#include <string_view>

#include "plattform/HttpDienst.h"

namespace orvane::helfer {

class Herkunftspruefung {
public:
    // None when the request may be served; otherwise the refusal: 400 without exactly one Host
    // header (HTTP/1.1 requires it), 403 for a foreign Host or Origin.
    static std::optional<plattform::HttpDienstAntwort> Pruefe(const plattform::HttpDienstAnfrage& anfrage,
                                                             std::uint16_t port);

    // "127.0.0.1:<port>", "[::1]:<port>" or "localhost:<port>" (any letter case); without a port
    // only for port 80.
    static bool HostErlaubt(std::string_view host, std::uint16_t port);
    // "http://" followed by an allowed host with the port given explicitly or implied.
    static bool OriginErlaubt(std::string_view origin, std::uint16_t port);
};

}  // namespace orvane::helfer
