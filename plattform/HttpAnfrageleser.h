#pragma once

// The HTTP/1.1 side of one connection of the loopback server (RFC 9112): it reads request heads
// and bodies from a connected socket and writes answers back, each step under a deadline, so a
// peer that sends slowly or stops reading is cut off instead of holding the connection's thread.
// Not part of the public surface; `HttpDienst` builds on it.
//
// What it takes: a request line "METHOD target HTTP/1.x", header lines "name: value" (no line
// folding), a body by Content-Length or chunked transfer coding, as curl and our own client send
// them, and requests that follow one another on the connection (keep-alive, also pipelined).
// Every wait also ends when the stop descriptor becomes readable.

#include "plattform/HttpKopfzeilen.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::plattform::intern {

struct HttpAnfragekopf {
    std::string Methode;
    // The request target as sent (path and query).
    std::string Ziel;
    HttpKopfzeilen Kopfzeilen;
    // By Content-Length; none with chunked coding or without a body.
    std::optional<std::size_t> Laenge;
    bool Stueckweise = false;
    // The client waits for "100 Continue" before it sends the body.
    bool WartetAufWeiter = false;
    // HTTP/1.0 or "Connection: close": the connection ends after the answer.
    bool Schliessen = false;

    bool HatInhalt() const { return Stueckweise || Laenge.value_or(0) > 0; }
};

class HttpAnfrageleser {
public:
    using Uhr = std::chrono::steady_clock;

    enum class Stand {
        Gelesen,
        Ende,       // the peer closed, or a stop was asked for, before a request began
        Abgelaufen, // a deadline passed
        Fehlerhaft, // not HTTP as it is taken here (answered 400)
        ZuGross,    // head or body beyond its limit (431, 413)
        Unbekannt,  // a transfer coding other than chunked (501)
    };

    // Neither descriptor is taken over.
    HttpAnfrageleser(int socket, int stopp) noexcept : socket_(socket), stopp_(stopp) {}

    // Waits until `erstesByte` for the next request to begin, then until `kopfEnde` for its head.
    Stand LiesKopf(HttpAnfragekopf& kopf, Uhr::time_point erstesByte, Uhr::time_point kopfEnde);
    // The body of the request whose head was read last, at most `grenze` bytes; sends
    // "100 Continue" first when the client waits for it.
    Stand LiesInhalt(const HttpAnfragekopf& kopf, std::size_t grenze, Uhr::time_point frist, std::string& inhalt);
    // Reads and drops a body of at most `grenze` bytes, so that the next request can follow.
    Stand UeberspringeInhalt(const HttpAnfragekopf& kopf, std::size_t grenze, Uhr::time_point frist);
    bool Schreibe(std::string_view daten, Uhr::time_point frist);
    // After the last answer of a connection: shuts down the sending side and reads away what the
    // client still sends (the rest of a refused body, say) until it closes, `grenze` bytes have
    // come or `frist` has passed. Closed with unread data, the connection would be reset, and the
    // client would lose the answer it has not read yet.
    void Klinge(std::size_t grenze, Uhr::time_point frist);

    static constexpr std::size_t HoechsterKopf = 64 * 1024;

private:
    enum class Warten { Bereit, Ende, Abgelaufen };
    // Appends what arrives to the buffer.
    Warten Mehr(Uhr::time_point frist);
    Warten Warte(short ereignis, Uhr::time_point frist);
    // Reads "\r\n"-terminated line from the buffer; false when more is needed.
    bool Zeile(std::string& zeile, std::size_t grenze, bool& zuLang);
    Stand Inhalt(const HttpAnfragekopf& kopf, std::size_t grenze, Uhr::time_point frist, std::string* ziel);

    int socket_;
    int stopp_;
    std::string puffer_;
    std::size_t gelesen_ = 0;  // consumed part of the buffer
};

}  // namespace orvane::plattform::intern
