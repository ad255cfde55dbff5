#pragma once

// The stand-in for the central service: a real HTTP server on 127.0.0.1 with a free port. It
// records every request it gets and answers what the test scripted for the request's method and
// path. Unscripted requests are answered 404 with an empty body.
//
//     DienstAttrappe dienst;
//     dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
//     dienst.AntworteNacheinander("POST", "/api/lage", {Antwort::Leer(503), Antwort::Leer(200)});
//     dienst.AntworteMit("PUT", "/api/bauauftraege/*", [](const auto& anfrage) { ... });
//     ... the code under test talks to dienst.Adresse() ...
//     ASSERT_TRUE(dienst.WarteAuf(2));
//     EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
//
// Paths are matched after percent decoding and without the query. A script path ending in "*"
// matches every path that starts with what precedes it; an exact path wins over a prefix, a
// longer prefix over a shorter one. The method "*" matches every method; a script for the exact
// method wins. A new script for the same method and path replaces the old one.
//
// Beware that curl sends a request a second time, on a fresh connection, when a reused
// connection closes without an answer; a test of `Trennen` sees two requests with a client that
// sent before.

#include "plattform/HttpDienst.h"
#include "plattform/HttpKopfzeilen.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::attrappen {

class DienstAttrappe {
public:
    // Method, decoded path, raw target and query, decoded parameters, headers and body.
    using Anfrage = plattform::HttpDienstAnfrage;

    struct Antwort {
        int Status = 200;
        std::string Inhalt;
        // Empty sends no Content-Type.
        std::string Inhaltstyp;
        plattform::HttpKopfzeilen Kopfzeilen;
        // Waited before answering; a stop of the stand-in ends the wait.
        std::chrono::milliseconds Verzoegerung{0};
        // Closes the connection without sending anything.
        bool Trennen = false;
        // Sends the status, the headers (with the full Content-Length) and only this many bytes
        // of the body, then closes the connection: a transfer cut in the middle.
        std::optional<std::size_t> AbbruchNach;
        // With `AbbruchNach`: the connection stays open after those bytes and nothing more is
        // sent, until the stand-in stops: a transfer that stalls.
        bool Stocken = false;

        static Antwort Json(std::string json, int status = 200);
        static Antwort Text(std::string text, int status = 200);
        static Antwort Leer(int status);
        static Antwort Verbindungsabbruch();

        Antwort MitKopfzeile(std::string_view name, std::string_view wert) &&;
        Antwort MitVerzoegerung(std::chrono::milliseconds dauer) &&;
        Antwort AbgebrochenNach(std::size_t bytes) &&;
        Antwort StocktNach(std::size_t bytes) &&;
    };

    using Rueckruf = std::function<Antwort(const Anfrage&)>;

    // Starts at once on a free port, or on `port` (std::runtime_error when it is taken), for a test
    // whose case lies in the digits of the address.
    DienstAttrappe();
    explicit DienstAttrappe(std::uint16_t port);
    ~DienstAttrappe();
    DienstAttrappe(const DienstAttrappe&) = delete;
    DienstAttrappe& operator=(const DienstAttrappe&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string Adresse() const;
    std::uint16_t Port() const;

    // The same answer to every matching request.
    void Antworte(std::string_view methode, std::string_view pfad, Antwort antwort);
    // The answers in turn; the last one stays once the others are used up.
    void AntworteNacheinander(std::string_view methode, std::string_view pfad, std::vector<Antwort> antworten);
    // Asks the callback; it may run on several server threads at once.
    void AntworteMit(std::string_view methode, std::string_view pfad, Rueckruf rueckruf);

    // Copies of the requests received so far, in the order they arrived.
    std::vector<Anfrage> Anfragen() const;
    std::vector<Anfrage> Anfragen(std::string_view methode, std::string_view pfad) const;
    std::size_t Anzahl() const;
    // Waits until at least `anzahl` requests have arrived; false when the time ran out first.
    bool WarteAuf(std::size_t anzahl, std::chrono::milliseconds frist = std::chrono::seconds(2)) const;
    // Forgets the requests recorded so far; scripts stay.
    void Vergiss();

    // An upload (PUT) to a path that matches `pfad` (as scripts match) and carries more than
    // `nach` bytes: the stand-in reads about `nach` bytes of its body, records the request with
    // them, and then reads nothing more and never answers, until it stops: a service that stops
    // reading in the middle of an upload. Smaller uploads go to the scripts as usual.
    void StocktBeimLesen(std::string_view pfad, std::size_t nach);

    // Ends waiting answers and stops the server; the destructor does it too.
    void Stoppe();

    struct Zustand;

private:
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::attrappen
