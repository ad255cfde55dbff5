#pragma once

// The HTTP(S) client every program uses to reach the central service, vendors' download hosts
// and AI providers. One client has one base address and a fixed set of options; requests name a
// path relative to that address. A client is meant to live long: it keeps its connections open
// between requests, and any number of threads may send through one client at the same time.
//
// A request that got an answer returns it, whatever its status: a 404 or a 500 is an answer, not
// an exception. Exceptions are for requests that got none: no connection or a broken transfer
// (`HttpFehler` without status), the client's time-out (`AbbruchFehler` with
// `Zeitueberschreitung()`), or the caller's stop token (`AbbruchFehler`), which ends a request at
// once, in whatever phase it is.

#include "plattform/Fehler.h"
#include "plattform/HttpKopfzeilen.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

struct HttpOptionen {
    // Sent with every request, for example "Authorization: Bearer <key>". A header of the same
    // name in a request replaces the default one for that request.
    HttpKopfzeilen Kopfzeilen;
    // Limit for a whole request, from connecting to the last byte of the answer; none = no limit.
    std::optional<std::chrono::milliseconds> Zeitlimit;
    // A transfer that moves no byte, in either direction, for this long ends as `HttpFehler`,
    // however long it has run before; none = it may wait for ever. For clients without a
    // `Zeitlimit`, whose large transfers take as long as they take but must not hang.
    std::optional<std::chrono::milliseconds> Stillstand;
    // Answers read into memory may not be larger; a larger one ends as `HttpFehler` as soon as
    // its Content-Length or its bytes pass the limit, without reading the rest. Streamed
    // downloads into a file are not limited.
    std::size_t HoechsteAntwort = std::size_t{1} << 30;
    // For tests only: a PEM file of certificates trusted in addition to the system's, and
    // connection redirects in curl's CONNECT_TO form ("host:port:address:port"), so that a
    // stand-in on 127.0.0.1 answers for a vendor's name and port. Either one also bypasses
    // proxies.
    std::optional<std::filesystem::path> ZusatzCa;
    std::vector<std::string> VerbindeZu;
    // For a server on this computer (the helper's local interface), which any account of the
    // computer could be listening as: when a connection is made, before a byte goes out on it,
    // the socket at its other end must belong to this process's account. Otherwise not a byte is
    // sent and the request raises `FremdesKonto`. A connection is judged once; the requests
    // that reuse it are not judged again.
    bool NurEigenesKonto = false;
    // For servers on this computer that the operator may run under a service account (local
    // model servers, endpoints on a loopback address): when a connection to an address of this
    // computer is made, that end's socket must belong to an account `Kontovertrauen` trusts.
    // Otherwise not a byte is sent and the request raises `FremdesKonto`. Connections to other
    // addresses are not checked.
    //
    // A request of a client with either check never goes to a listener of this computer through
    // a proxy. Where a proxy is set, each request first looks its host name up, within its limit
    // and its stop: any address of this computer among the answers sends it directly to those
    // addresses alone; a name that leads elsewhere goes through the proxy. Where the proxy may be
    // on this computer, the request waits for the local answer; where it is elsewhere, for at
    // most 0.5 s, and not at all while an earlier look-up of the name still goes unanswered (a
    // name the local resolver does not answer in time goes through the proxy).
    //
    // Whatever the options: a connection to a proxy on this computer is judged as with this
    // check before the proxy gets a byte (its credentials included).
    bool SchleifeNurVertraut = false;
};

// A request of a client with `NurEigenesKonto` or `SchleifeNurVertraut` found an account it may
// not talk to at the other end (its uid when the socket table shows it) on that end's port, and
// sent nothing.
class FremdesKonto : public HttpFehler {
public:
    FremdesKonto(const std::string& meldung, std::optional<std::uint32_t> uid, int port = 0)
        : HttpFehler(meldung), uid_(uid), port_(port) {}
    std::optional<std::uint32_t> Uid() const noexcept { return uid_; }
    int Port() const noexcept { return port_; }

private:
    std::optional<std::uint32_t> uid_;
    int port_ = 0;
};

// A byte range as the Range header counts it: from `Von` to `Bis` inclusive, or to the end.
struct HttpBereich {
    std::uint64_t Von = 0;
    std::optional<std::uint64_t> Bis;
};

struct HttpAnfrage {
    std::string Methode = "GET";
    // Relative to the base address ("api/ich"); the base's own path is kept in front of it.
    std::string Pfad;
    // The body; POST, PUT and PATCH without one send an empty body.
    std::optional<std::string> Inhalt;
    // Content type of the body; empty sends none.
    std::string Inhaltstyp;
    HttpKopfzeilen Kopfzeilen;
    std::optional<HttpBereich> Bereich;
    // The largest answer this request reads into memory, in place of the client's
    // `HoechsteAntwort`; none: the client's.
    std::optional<std::size_t> HoechsteAntwort;
};

struct HttpAntwort {
    int Status = 0;
    HttpKopfzeilen Kopfzeilen;
    std::string Inhalt;

    bool Erfolg() const { return Status >= 200 && Status <= 299; }
};

// The outcome of a download into a file. On a failure status `Inhalt` holds the answer's body and
// neither the partial file nor the target was touched.
struct HttpDateiAntwort : HttpAntwort {
    // Where the download resumed: the length of the partial file it found (0 for a fresh start).
    std::uint64_t Versatz = 0;
    // True when the answer was 206 and its bytes were appended to the partial file.
    bool Angehaengt = false;
    // Body bytes written to the file by this call.
    std::uint64_t Empfangen = 0;
    // True when the check refused the finished partial file: it was not moved onto the target.
    bool Verworfen = false;
};

// Asked with the finished partial file (complete and flushed to disk) and the answer's headers
// before it replaces the target, for example to compare a digest the answer carries. False leaves
// the target and the partial file as they are. The partial file is still held against a second
// download while the check runs.
using HttpDateiPruefung =
    std::function<bool(const std::filesystem::path& teil, const HttpKopfzeilen& kopfzeilen)>;

class Http {
public:
    // `basisAdresse` must be an absolute http or https address; otherwise `ArgumentFehler`.
    // A path that does not end in "/" gets one, so that relative paths land below it.
    explicit Http(std::string_view basisAdresse, HttpOptionen optionen = {});
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    const std::string& BasisAdresse() const;
    const HttpOptionen& Optionen() const;

    // The absolute address of a relative path. Paths that would leave the base's scheme, host or
    // port raise `ArgumentFehler`, so that the default headers (the access key) never go to
    // another server.
    std::string Adresse(std::string_view pfad) const;

    // Sends a request and reads the whole answer into memory.
    HttpAntwort Sende(const HttpAnfrage& anfrage, std::stop_token stop = {}) const;
    HttpAntwort Hole(std::string_view pfad, std::stop_token stop = {}) const;
    // A GET whose success body goes to `empfaenger` piece by piece as it arrives, never held
    // whole; the body of any other status is kept in `Inhalt` (up to 1 MiB). Exceptions of
    // `empfaenger` end the transfer and reach the caller.
    HttpAntwort HoleStrom(std::string_view pfad, const std::function<void(std::string_view)>& empfaenger,
                          std::stop_token stop = {}) const;

    // Streams a file as the body (PUT or POST) with its length as Content-Length, without reading
    // it into memory. A file that cannot be opened raises `EinAusgabeFehler` before anything is
    // sent.
    HttpAntwort LadeHoch(std::string_view methode, std::string_view pfad,
                         const std::filesystem::path& datei, const HttpKopfzeilen& kopfzeilen = {},
                         std::stop_token stop = {}) const;

    // Streams a GET answer into `<ziel>.teil` and moves it onto `ziel` when complete. When the
    // partial file exists with N > 0 bytes, the request asks for "Range: bytes=N-"; an answer 206
    // is appended, any other success status starts the file over. A broken or stopped transfer
    // leaves the bytes received so far in the partial file for the next call to resume from.
    HttpDateiAntwort LadeHerunter(std::string_view pfad, const std::filesystem::path& ziel,
                                  const HttpKopfzeilen& kopfzeilen = {},
                                  std::stop_token stop = {}) const;
    // The same, with a check that may refuse the finished partial file.
    HttpDateiAntwort LadeHerunter(std::string_view pfad, const std::filesystem::path& ziel,
                                  const HttpKopfzeilen& kopfzeilen, const HttpDateiPruefung& pruefung,
                                  std::stop_token stop = {}) const;

    struct Zustand;

private:
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::plattform
