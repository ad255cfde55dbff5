#pragma once

// A small HTTP server on the loopback address: the helper's local interface for agent hooks, the
// MCP server, the watchdog and the operator's browser. It listens on 127.0.0.1 and nowhere else,
// so that only programs on the same computer reach it; where the computer has IPv6 loopback it
// also holds ::1 on the same port, which a client may try first for "localhost".
//
// Routes are registered before the start, by method and path pattern. A pattern is a path whose
// segments are literal text, `{name}` for exactly one non-empty segment, or `{*name}` as the last
// segment for the rest of the path (possibly empty). Literal segments compare without regard to
// ASCII letter case, and one trailing "/" of a request path is ignored. When several routes fit,
// the one with the more literal segments further left wins, then the one registered first.
//
// The routing layer answers on its own: 404 when no pattern fits the path, 405 (with Allow) when
// patterns fit but none for the method, 400 when a required query parameter is missing. A handler
// that throws is answered 500; the server goes on serving.
//
// Every account of the computer reaches 127.0.0.1. A server told `NurEigenesKonto` serves only
// connections whose other end belongs to the account it runs as. The account is decided once per
// connection, when it is accepted and before any of it is read: a connection of any other account
// (or one whose owner the socket table does not show, such as a client that closed its socket
// before it was accepted) is answered 403 and closed at once, so that no handler runs for it and
// it holds no thread.
//
// What a client can hold is bounded: connections served at once (further ones wait to be
// accepted), the time to send a head (5 s) and a body (30 s), an idle kept-alive connection
// (3 s), and each route's body size. A refusal that ends a connection before its request was read
// to the end is followed by reading away what the client still sends, up to 8 MiB for up to 2 s,
// so that the client gets to read it.

#include "plattform/HttpKopfzeilen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::plattform {

struct HttpDienstAnfrage {
    std::string Methode;
    // The path with percent escapes decoded, without the query.
    std::string Pfad;
    // The request target exactly as the client sent it (raw path and query).
    std::string Ziel;
    // The raw query without "?"; empty when there is none.
    std::string Abfrage;
    // The decoded query parameters in the order they came.
    std::vector<std::pair<std::string, std::string>> Abfrageparameter;
    // Values of the pattern's `{name}` segments, decoded.
    std::map<std::string, std::string> Pfadwerte;
    HttpKopfzeilen Kopfzeilen;
    std::string Inhalt;
    std::string EntfernteAdresse;
    int EntfernterPort = 0;

    // The first value of a query parameter.
    std::optional<std::string> Parameter(std::string_view name) const;
    std::optional<std::string> Pfadwert(std::string_view name) const;

    // Splits a raw query ("a=1&b=x%20y") into decoded pairs; "+" stands for a space.
    static std::vector<std::pair<std::string, std::string>> ZerlegeAbfrage(std::string_view abfrage);
    // Decodes percent escapes; malformed escapes stay as they are.
    static std::string Entschluesselt(std::string_view text, bool plusAlsLeerzeichen = false);
};

struct HttpDienstAntwort {
    int Status = 200;
    // Empty sends no Content-Type.
    std::string Inhaltstyp;
    std::string Inhalt;
    HttpKopfzeilen Kopfzeilen;

    static HttpDienstAntwort Text(std::string inhalt, int status = 200);
    static HttpDienstAntwort Json(std::string inhalt, int status = 200);
    static HttpDienstAntwort Leer(int status);
};

using HttpDienstHandler = std::function<HttpDienstAntwort(const HttpDienstAnfrage&)>;

class HttpDienst {
public:
    // Port 0 takes a free port, readable through `Port()` once started.
    explicit HttpDienst(std::uint16_t port = 0);
    // Stops the server.
    ~HttpDienst();
    HttpDienst(const HttpDienst&) = delete;
    HttpDienst& operator=(const HttpDienst&) = delete;

    // Only before `Starte`; later raises `UngueltigeOperation`. GET routes also serve HEAD.
    // `pflichtParameter` names query parameters without which the request is answered 400.
    // `hoechsterInhalt` is the largest body the route takes (a larger one is answered 413 and
    // not read); without it GET, HEAD, DELETE and OPTIONS take none, other methods 1 MiB.
    void Route(std::string_view methode, std::string_view muster, HttpDienstHandler handler,
               std::vector<std::string> pflichtParameter = {},
               std::optional<std::size_t> hoechsterInhalt = std::nullopt);

    // Only before `Starte`: refuse the requests of other accounts (see above).
    void NurEigenesKonto();

    // Binds 127.0.0.1 and serves in the background; returns when requests are being accepted.
    // A port that cannot be bound raises `EinAusgabeFehler`, naming the account that holds it
    // when that is another one. A server starts once.
    void Starte();
    // Stops accepting, waits for running handlers and ends the background thread. Idempotent.
    void Stoppe() noexcept;

    bool Laeuft() const;
    std::uint16_t Port() const;
    // After the start, when another account held ::1 on the port: one line that says so. The
    // server runs on 127.0.0.1 all the same.
    const std::optional<std::string>& Hinweis() const;
    // "http://127.0.0.1:<port>/"
    std::string Adresse() const;

    struct Zustand;

private:
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::plattform
