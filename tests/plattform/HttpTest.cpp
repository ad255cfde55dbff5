/*
 * Drives the Http client against real sockets on this computer: a scripted in-process service, a
 * bare listener, and listeners run under another account. A typical test scripts answers first,
 * sends requests through Http, then compares both the returned answer and the requests the service
 * recorded. The record grows until it is cleared, so a phase that counts requests clears it first
 * while the scripts stay in place. An HTTP failure status comes back as an ordinary answer;
 * broken, refused, stalled or stopped transfers arrive as exceptions. Downloads collect their
 * bytes in a sibling file ending in .teil, and the target changes only once the transfer is
 * complete and accepted.
 */
#include "plattform/Http.h"

#include "plattform/Fehler.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace orvane::plattform {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

// Sets just the standstill bound and leaves the other options at their defaults. The value is not
// checked here: a bound of zero gets through and is refused by the Http constructor.
HttpOptionen MitStillstand(std::chrono::milliseconds grenze) {
    HttpOptionen optionen;
    optionen.Stillstand = grenze;
    return optionen;
}

// The key becomes a default header of the client, sent with its requests unless a request sets the
// same name itself. A line break in the key is not caught here but when Http is constructed.
HttpOptionen MitSchluessel(std::string schluessel) {
    HttpOptionen optionen;
    optionen.Kopfzeilen.Setze("Authorization", "Bearer " + schluessel);
    return optionen;
}

// Builds reproducible binary data whose bytes depend on their position: index 0 gives 0, index 1
// gives 31, index 9 gives (279 + 1) % 256 = 24. The i / 7 term stretches the repeat from 256 to
// 896 bytes. The resume offsets used below, 1000 and 70,000, are not multiples of 896, so content
// continued from the wrong place does not compare equal.
std::string Muster(std::size_t laenge) {
    std::string text;
    for (std::size_t i = 0; i < laenge; ++i) text += static_cast<char>((i * 31 + i / 7) % 256);
    return text;
}

// GoogleTest builds a new fixture for each test, so scripts, recorded requests and files do not
// carry over. The service outlives the locals of a test body, so a handler that captures such
// locals by reference must not be reached by a request after the body ends.
class HttpTest : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    TempOrdner ordner;
};

TEST_F(HttpTest, SendsBearerHeaderBelowTheBasePath) {
    dienst.Antworte("GET", "/vorsatz/api/ich", Antwort::Json(R"({"ok":true})"));
    // The base's path stays in front of the relative path, with or without its trailing slash.
    for (const auto& basis : {dienst.Adresse() + "vorsatz/", dienst.Adresse() + "vorsatz"}) {
        // The base without a trailing slash gains one, so both rounds report the same BasisAdresse
        // and produce the same request.
        Http http(basis, MitSchluessel("k-123"));
        EXPECT_EQ(http.BasisAdresse(), dienst.Adresse() + "vorsatz/");
        const auto antwort = http.Hole("api/ich?name=a%20b&x=1");
        EXPECT_EQ(antwort.Status, 200);
        EXPECT_EQ(antwort.Inhalt, R"({"ok":true})");
        // The lower-case name finds the header whatever spelling the service sent, as header names
        // are compared without regard to case.
        EXPECT_EQ(antwort.Kopfzeilen.Wert("content-type"), "application/json; charset=utf-8");
    }
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    for (const auto& anfrage : anfragen) {
        EXPECT_EQ(anfrage.Pfad, "/vorsatz/api/ich");
        EXPECT_EQ(anfrage.Parameter("name"), "a b");
        // The query travels exactly as written, with %20 still encoded; the decoding to "a b" seen
        // in Parameter happens on the service's side.
        EXPECT_EQ(anfrage.Abfrage, "name=a%20b&x=1");
        EXPECT_EQ(anfrage.Kopfzeilen.Wert("Authorization"), "Bearer k-123");
        EXPECT_FALSE(anfrage.Kopfzeilen.Hat("Expect"));
    }
}

// Hole does not throw on a failure status. The caller has to look at Status or Erfolg, and gets
// the headers and the body as with a success.
TEST_F(HttpTest, FailureStatusIsAnAnswerWithItsHeadersAndBody) {
    dienst.Antworte("GET", "/api/x", Antwort::Text("kaputt", 503).MitKopfzeile("X-Sha256", "abc"));
    Http http(dienst.Adresse());
    const auto antwort = http.Hole("api/x");
    EXPECT_EQ(antwort.Status, 503);
    EXPECT_FALSE(antwort.Erfolg());
    EXPECT_EQ(antwort.Inhalt, "kaputt");
    EXPECT_EQ(antwort.Kopfzeilen.Wert("x-sha256"), "abc");
    // A path without a script is answered with 404 by the service, so a mistyped path shows as a
    // wrong status rather than as a hanging request.
    EXPECT_EQ(http.Hole("api/nicht-geskriptet").Status, 404);
}

TEST_F(HttpTest, SendsBodiesMethodsAndHeadersAsGiven) {
    // The handler answers with the method it saw, so the body of the answer already proves which
    // method went over the wire.
    dienst.AntworteMit("*", "/api/*", [](const DienstAttrappe::Anfrage& a) { return Antwort::Text(a.Methode); });
    Http http(dienst.Adresse(), MitSchluessel("standard"));
    // The explicit length of 4 is needed: built from the literal alone, the string would end at
    // the zero byte and hold just "a".
    const std::string bytes("a\0b\xff", 4);

    // An absent inhalt means no body is given at all, and an empty typ means no content type is
    // given. An absent erwarteterTyp demands that the service saw no Content-Type header, which is
    // not the same as an empty one.
    struct Fall {
        std::string methode;
        std::optional<std::string> inhalt;
        std::string typ;
        std::optional<std::string> erwarteterTyp;
        std::string erwarteterInhalt;
    };
    const std::vector<Fall> faelle = {
        {"POST", std::string(R"({"a":1})"), "application/json; charset=utf-8", "application/json; charset=utf-8",
         R"({"a":1})"},
        // Raw bytes go without a content type, not as a form.
        {"PUT", bytes, "", std::nullopt, bytes},
        {"POST", std::nullopt, "", std::nullopt, ""},
        {"PATCH", std::string("p"), "text/plain", "text/plain", "p"},
        {"DELETE", std::nullopt, "", std::nullopt, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.methode);
        // Drops the recorded requests but not the script, so the count of exactly one below
        // belongs to this round alone.
        dienst.Vergiss();
        HttpAnfrage anfrage;
        anfrage.Methode = fall.methode;
        anfrage.Pfad = "api/ding";
        anfrage.Inhalt = fall.inhalt;
        anfrage.Inhaltstyp = fall.typ;
        // The value ends in an equals sign and must arrive unaltered.
        anfrage.Kopfzeilen.Setze("X-Notiz", "bm90aXo=");
        const auto antwort = http.Sende(anfrage);
        EXPECT_EQ(antwort.Inhalt, fall.methode);
        ASSERT_EQ(dienst.Anzahl(), 1u);
        const auto gesehen = dienst.Anfragen()[0];
        EXPECT_EQ(gesehen.Methode, fall.methode);
        EXPECT_EQ(gesehen.Inhalt, fall.erwarteterInhalt);
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("Content-Type"), fall.erwarteterTyp);
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("X-Notiz"), "bm90aXo=");
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("Authorization"), "Bearer standard");
    }

    // A header of the request replaces the default of the same name instead of doubling it.
    HttpAnfrage anders;
    anders.Pfad = "api/ding";
    // The name differs from the client's default in case only. Werte returns every value under
    // that name, so the comparison with a one-element list fails if both headers were sent.
    anders.Kopfzeilen.Setze("authorization", "Bearer anders");
    dienst.Vergiss();
    http.Sende(anders);
    EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Werte("Authorization"), std::vector<std::string>{"Bearer anders"});
}

TEST_F(HttpTest, RejectsBadAddressesAndPathsThatLeaveTheBase) {
    for (const char* basis : {"api/relativ", "ftp://127.0.0.1/", "", "http://", "http://127.0.0.1/\r\nX: y"}) {
        SCOPED_TRACE(basis);
        // The braces matter: Http(basis) as a statement would declare a variable named basis
        // instead of constructing a client from the address.
        EXPECT_THROW(Http{basis}, ArgumentFehler);
    }
    Http http(dienst.Adresse() + "basis/", MitSchluessel("geheim"));
    EXPECT_EQ(http.Adresse("api/a?b=c"), dienst.Adresse() + "basis/api/a?b=c");
    // A path that names its own host would carry the client's default Authorization header there.
    // The form without a scheme counts as well, and so does an absolute address on the same host
    // as the base.
    for (const char* pfad : {"http://example.org/api", "//example.org/api", "https://127.0.0.1/api"}) {
        SCOPED_TRACE(pfad);
        EXPECT_THROW(http.Adresse(pfad), ArgumentFehler);
        EXPECT_THROW(http.Hole(pfad), ArgumentFehler);
    }
    HttpAnfrage zeilenbruch;
    zeilenbruch.Pfad = "api/a";
    // Setting the header does not yet fail; the line break is refused when the request is sent.
    // For default headers the refusal comes earlier, in the constructor, and a lone \n is enough.
    zeilenbruch.Kopfzeilen.Setze("X-Notiz", "a\r\nX-Boese: 1");
    EXPECT_THROW(http.Sende(zeilenbruch), ArgumentFehler);
    EXPECT_THROW(Http(dienst.Adresse(), MitSchluessel("k\nX-Boese: 1")), ArgumentFehler);
    // Covers the whole test: building an address sends nothing, and the refusals above came before
    // any request reached the service.
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

// An answer above the limit is refused as soon as its length is announced; a request may set a
// limit of its own, in either direction, and the client serves on afterwards.
TEST_F(HttpTest, AnswersAboveTheLimitAreRefused) {
    dienst.Antworte("GET", "/gross", Antwort::Text(std::string(5000, 'g')));
    HttpOptionen optionen;
    // One byte below the size of the answer. Together with the request further down that allows
    // exactly 5000, this pins the limit as inclusive: a body as long as the limit passes, one byte
    // more does not.
    optionen.HoechsteAntwort = 4999;
    Http knapp(dienst.Adresse(), optionen);
    try {
        (void)knapp.Hole("gross");
        ADD_FAILURE() << "nicht abgelehnt";
    } catch (const HttpFehler& f) {
        EXPECT_NE(std::string(f.what()).find("größer als 4999 Bytes"), std::string::npos) << f.what();
    }
    HttpAnfrage anfrage;
    anfrage.Pfad = "gross";
    // The limit of the request wins over the client's 4999. That this succeeds on the same object
    // also shows that the refusal left the client usable.
    anfrage.HoechsteAntwort = 5000;
    EXPECT_EQ(knapp.Sende(anfrage).Inhalt, std::string(5000, 'g'));

    Http weit(dienst.Adresse());
    // Now the request's limit is the smaller one. It holds for that request alone: the following
    // Hole goes back to the client's default and receives all 5000 bytes.
    anfrage.HoechsteAntwort = 100;
    EXPECT_THROW((void)weit.Sende(anfrage), HttpFehler);
    EXPECT_EQ(weit.Hole("gross").Inhalt.size(), 5000u);
}

TEST_F(HttpTest, ClientTimeOutEndsAsTimeOut) {
    dienst.Antworte("GET", "/api/langsam", Antwort::Leer(200).MitVerzoegerung(5s));
    HttpOptionen optionen;
    // Far below the service's delay of 5 s, so an end within the 2 s checked below can only come
    // from the client's own limit.
    optionen.Zeitlimit = 200ms;
    Http http(dienst.Adresse(), optionen);
    const auto anfang = std::chrono::steady_clock::now();
    try {
        http.Hole("api/langsam");
        FAIL() << "no time-out";
    } catch (const AbbruchFehler& f) {
        // AbbruchFehler stands for a time-out as well as for a stop request; this flag is how a
        // caller tells them apart.
        EXPECT_TRUE(f.Zeitueberschreitung());
        EXPECT_NE(std::string(f.Meldung()).find("200 ms"), std::string::npos) << f.Meldung();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 2s);
}

// A peer that stops reading an upload, or stops sending an answer, ends the transfer once it
// moved nothing for the bound; the bytes of a download that came so far stay for the resume.
TEST_F(HttpTest, ATransferThatStandsStillEnds) {
    // The service stops reading a body under this path once it holds more than 1 MiB. A shorter
    // body is read to its end, which is why the small upload further down still gets its answer.
    dienst.StocktBeimLesen("/api/ablage/*", 1 << 20);
    // The answer promises 100,000 bytes and falls silent after 1000 without closing, so the client
    // sees neither an end nor an error and has just the standstill bound to go by.
    dienst.Antworte("GET", "/api/ablage/2/datei", Antwort::Text(Muster(100'000)).StocktNach(1000));
    Http http(dienst.Adresse(), MitStillstand(1s));
    // More than the socket buffers on both sides take in.
    const auto gross = ordner.Schreibe("gross.bin", std::string(std::size_t{64} << 20, 'x'));
    // Runs one transfer and expects it to end by the standstill bound. FAIL returns from the
    // lambda, not from the test, and requires that the lambda returns nothing.
    const auto pruefe = [&](const std::function<void()>& uebertragung) {
        const auto anfang = std::chrono::steady_clock::now();
        try {
            uebertragung();
            FAIL() << "keine Grenze";
        } catch (const HttpFehler& f) {
            EXPECT_EQ(f.Meldung(), "Die Übertragung mit 127.0.0.1:" + std::to_string(dienst.Port()) +
                                       " hat 1 s lang kein Byte bewegt und ist abgebrochen.");
        }
        const auto dauer = std::chrono::steady_clock::now() - anfang;
        // The lower bound shows that the client waited out the full second of silence; the upper
        // one leaves room for the bytes that moved before the silence began.
        EXPECT_GE(dauer, 1s);
        EXPECT_LT(dauer, 10s);
    };
    pruefe([&] { http.LadeHoch("PUT", "api/ablage/1/datei", gross); });
    // The service records the request although its body never became complete, with the bytes read
    // so far as its content.
    ASSERT_EQ(dienst.Anfragen("PUT", "/api/ablage/1/datei").size(), 1u);
    EXPECT_GT(dienst.Anfragen("PUT", "/api/ablage/1/datei")[0].Inhalt.size(), std::size_t{1} << 20);
    pruefe([&] { http.LadeHerunter("api/ablage/2/datei", ordner / "geholt.bin"); });
    // Exactly the 1000 bytes that were sent are kept, so a later call can ask for the rest from
    // there.
    EXPECT_EQ(std::filesystem::file_size(ordner / "geholt.bin.teil"), 1000u);
    EXPECT_FALSE(std::filesystem::exists(ordner / "geholt.bin"));

    // A small upload to the same place is read and answered as ever.
    dienst.Antworte("PUT", "/api/ablage/3/datei", Antwort::Leer(201));
    EXPECT_EQ(http.LadeHoch("PUT", "api/ablage/3/datei", ordner.Schreibe("klein.bin", "klein")).Status, 201);
    // Zero would leave no time for any byte to move, so it is refused at construction instead of
    // ending every transfer.
    EXPECT_THROW(Http(dienst.Adresse(), MitStillstand(0ms)), ArgumentFehler);
}

// A slow answer that keeps moving takes as long as it takes: the bound is on standing still, not
// on the whole transfer.
TEST_F(HttpTest, ASlowTransferThatKeepsMovingCompletes) {
    // A bare socket gives the test control over the moment each single byte leaves.
    const int lauscher = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(lauscher, 0);
    sockaddr_in adresse{};
    // The port stays 0 from the initialisation, so the system picks a free one. getsockname writes
    // the chosen port back into the same structure, where the client's address takes it from.
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof(adresse);
    ASSERT_EQ(::bind(lauscher, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    // Listening starts before the thread and the client do. A connection made before accept4 runs
    // therefore waits in the queue instead of being refused.
    ASSERT_EQ(::listen(lauscher, 1), 0);
    ASSERT_EQ(::getsockname(lauscher, reinterpret_cast<sockaddr*>(&adresse), &laenge), 0);
    const std::string inhalt = "langsam, aber stetig";
    // Serves a single connection. It uses lauscher and inhalt by reference; both are declared
    // earlier and so outlive the thread.
    std::jthread dienstfaden([&] {
        const int verbindung = ::accept4(lauscher, nullptr, nullptr, SOCK_CLOEXEC);
        if (verbindung < 0) return;
        std::string anfrage;
        char stueck[4096];
        // The request may arrive in several pieces, so reading goes on up to the blank line that
        // ends the headers. A GET has no body after it, and a closed connection or a read error
        // ends the loop too.
        while (anfrage.find("\r\n\r\n") == std::string::npos) {
            const auto n = ::read(verbindung, stueck, sizeof stueck);
            if (n <= 0) break;
            anfrage.append(stueck, static_cast<std::size_t>(n));
        }
        // With the length announced, here 20 bytes, the client knows the answer is complete at the
        // last byte and need not wait for the connection to close.
        const std::string kopf = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n";
        [[maybe_unused]] auto k = ::write(verbindung, kopf.data(), kopf.size());
        // One byte every 150 ms: three seconds in all, never half a second without a byte.
        for (char c : inhalt) {
            // Each pause stays well below the client's bound of 1 s, while the 20 pauses together
            // exceed it threefold.
            std::this_thread::sleep_for(150ms);
            [[maybe_unused]] auto b = ::write(verbindung, &c, 1);
        }
        ::close(verbindung);
    });
    Http http("http://127.0.0.1:" + std::to_string(ntohs(adresse.sin_port)) + "/", MitStillstand(1s));
    const auto anfang = std::chrono::steady_clock::now();
    const auto antwort = http.Hole("api/langsam");
    EXPECT_EQ(antwort.Status, 200);
    EXPECT_EQ(antwort.Inhalt, inhalt);
    // Proves that the transfer really outlasted the bound; otherwise the test would pass without
    // having exercised it.
    EXPECT_GT(std::chrono::steady_clock::now() - anfang, 2s);
    // The thread has to be finished before the listening socket is closed, because it works with
    // that descriptor.
    dienstfaden.join();
    ::close(lauscher);
}

TEST_F(HttpTest, StopRequestEndsHangingRequestAtOnce) {
    dienst.Antworte("GET", "/api/haengt", Antwort::Leer(200).MitVerzoegerung(10s));
    Http http(dienst.Adresse());
    std::stop_source stopp;
    std::chrono::steady_clock::time_point gestoppt;
    std::jthread ausloeser([&] {
        // Waits until the service has seen the request, so that the stop meets a request under way
        // and not one still to be sent.
        ASSERT_TRUE(dienst.WarteAuf(1));
        std::this_thread::sleep_for(50ms);  // let the request settle into waiting
        // The time is taken before the stop is requested, so it is already written when the main
        // thread reacts to the stop and reads it.
        gestoppt = std::chrono::steady_clock::now();
        stopp.request_stop();
    });
    try {
        http.Hole("api/haengt", stopp.get_token());
        FAIL() << "not stopped";
    } catch (const AbbruchFehler& f) {
        EXPECT_FALSE(f.Zeitueberschreitung());
    }
    const auto dauer = std::chrono::steady_clock::now() - gestoppt;
    // The service would answer after 10 s, so an end within 300 ms of the stop shows that the wait
    // itself was interrupted.
    EXPECT_LT(dauer, 300ms);
    ausloeser.join();

    // A token stopped before the call sends nothing.
    dienst.Vergiss();
    // A stop source cannot be reset, so its token is still in the stopped state here.
    EXPECT_THROW(http.Hole("api/haengt", stopp.get_token()), AbbruchFehler);
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(HttpTest, NoConnectionAndBrokenTransfersRaiseHttpFehlerWithoutStatus) {
    std::string verlassen;
    {
        // The service lives just for this block. Afterwards its address is well formed but nobody
        // listens there, which gives the case of a refused connection.
        DienstAttrappe weg;
        verlassen = weg.Adresse();
    }
    dienst.Antworte("GET", "/api/getrennt", Antwort::Verbindungsabbruch());
    // Announces 5000 bytes and drops the connection after 100 bytes of the body.
    dienst.Antworte("GET", "/api/halb", Antwort::Text(std::string(5000, 'x')).AbgebrochenNach(100));

    struct Fall {
        std::string basis;
        std::string pfad;
    };
    for (const auto& fall : {Fall{verlassen, "api/ich"}, Fall{dienst.Adresse(), "api/getrennt"},
                             Fall{dienst.Adresse(), "api/halb"}}) {
        SCOPED_TRACE(fall.pfad);
        Http http(fall.basis, MitSchluessel("geheim-1"));
        try {
            http.Hole(fall.pfad);
            FAIL() << "no error";
        } catch (const HttpFehler& f) {
            // No status is reported even for the half answer, although its status line had already
            // arrived: an answer that broke off does not count as one.
            EXPECT_FALSE(f.Status().has_value());
            // The message must name the host for whoever reads it, but must not contain the key
            // sent in the header.
            EXPECT_EQ(std::string(f.Meldung()).find("geheim-1"), std::string::npos);
            EXPECT_NE(std::string(f.Meldung()).find("127.0.0.1"), std::string::npos) << f.Meldung();
        }
    }
}

TEST_F(HttpTest, ReusesItsConnectionAndServesManyThreadsAtOnce) {
    dienst.AntworteMit("GET", "/api/echo",
                       [](const DienstAttrappe::Anfrage& a) { return Antwort::Text(a.Parameter("n").value_or("?")); });
    // One client object is shared by all threads below, without any locking on the caller's side.
    Http http(dienst.Adresse(), MitSchluessel("k"));

    for (int i = 0; i < 10; ++i) EXPECT_EQ(http.Hole("api/echo?n=" + std::to_string(i)).Inhalt, std::to_string(i));
    std::set<int> ports;
    // The port is the client's end of the connection. A newly opened connection would normally
    // show another one, so a single distinct port means that the ten requests shared a connection.
    for (const auto& a : dienst.Anfragen()) ports.insert(a.EntfernterPort);
    EXPECT_EQ(ports.size(), 1u) << "sequential requests should share one connection";

    dienst.Vergiss();
    constexpr int Faeden = 8;
    constexpr int JeFaden = 25;
    // One slot per thread, allocated up front: each thread writes to its own element, so the
    // counters need no lock.
    std::vector<int> fehler(Faeden, 0);
    {
        // The threads join when this vector is destroyed at the end of the inner block. Only after
        // that are the counters read and the requests counted.
        std::vector<std::jthread> faeden;
        for (int f = 0; f < Faeden; ++f) {
            // The loop variable f is captured by value because it moves on while the thread runs;
            // the rest is shared by reference.
            faeden.emplace_back([&, f] {
                for (int i = 0; i < JeFaden; ++i) {
                    // Gives each request a number of its own: thread 3 in round 7 asks for 3007.
                    // As JeFaden is below 1000 the ranges do not overlap, so an answer handed to
                    // the wrong thread is noticed.
                    const auto n = std::to_string(f * 1000 + i);
                    const auto antwort = http.Hole("api/echo?n=" + n);
                    if (antwort.Status != 200 || antwort.Inhalt != n) ++fehler[static_cast<std::size_t>(f)];
                }
            });
        }
    }
    for (int f = 0; f < Faeden; ++f) EXPECT_EQ(fehler[static_cast<std::size_t>(f)], 0) << "thread " << f;
    // 8 threads with 25 requests each make 200; a request sent twice or lost would change the
    // count.
    EXPECT_EQ(dienst.Anzahl(), static_cast<std::size_t>(Faeden * JeFaden));
}

TEST_F(HttpTest, AClientForItsOwnAccountSendsNothingToAnothersListener) {
    // Without a usable second account the test is skipped with the reason given, not failed.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    const auto adresse = "http://127.0.0.1:" + std::to_string(fremd.Port()) + "/";
    HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::seconds(5);
    optionen.NurEigenesKonto = true;
    Http http(adresse, optionen);
    // The second round makes sure that a connection refused once is not kept and then used without
    // a check.
    for (int i = 0; i < 2; ++i) {
        try {
            http.Hole("sitzung?ordner=/w/geheim");
            ADD_FAILURE() << "took the other account's answer";
        } catch (const FremdesKonto& e) {
            EXPECT_EQ(e.Uid(), attrappen::ZweitesKonto::Uid());
            EXPECT_EQ(std::string(e.what()), "Port " + std::to_string(fremd.Port()) + " gehört einem anderen Konto (uid " +
                                                 std::to_string(attrappen::ZweitesKonto::Uid()) + ").");
        }
    }
    // Ends the listener and returns its totals, so it belongs after the last request.
    const auto bilanz = fremd.Beende();
    // Connections are expected but no bytes: the client connects, finds out whose listener it is,
    // and gives up before sending the first byte of the request, path included.
    EXPECT_GE(bilanz.Verbindungen, 1u);
    EXPECT_EQ(bilanz.Bytes, 0u);

    // Without the check such a listener is believed, as the programs believed it before.
    attrappen::FremderLauscher zweiter;
    HttpOptionen offen;
    offen.Zeitlimit = std::chrono::seconds(5);
    EXPECT_EQ(Http("http://127.0.0.1:" + std::to_string(zweiter.Port()) + "/", offen).Hole("x").Inhalt,
              "fremde-sitzung");
    // Also the counterpart to the zero above: it shows that the listener does count bytes when a
    // client sends some.
    EXPECT_GT(zweiter.Beende().Bytes, 0u);
}

TEST_F(HttpTest, AClientForItsOwnAccountReachesItsOwnServer) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json("{}"));
    HttpOptionen optionen;
    // The service runs inside this process and so under the same account as the client, which lets
    // the check pass.
    optionen.NurEigenesKonto = true;
    Http http(dienst.Adresse(), optionen);
    // The second request reuses the connection and is checked again.
    EXPECT_EQ(http.Hole("api/ich").Status, 200);
    EXPECT_EQ(http.Hole("api/ich").Status, 200);
}

// A proxy variable for the duration of a test.
class MitProxy {
public:
    // The environment belongs to the whole process, so the object has to exist before the client
    // that should see the proxy is created. Existing values are overwritten.
    explicit MitProxy(const std::string& adresse) {
        for (const char* name : Namen) ::setenv(name, adresse.c_str(), 1);
    }
    ~MitProxy() {
        for (const char* name : Namen) ::unsetenv(name);
    }

private:
    // Programs differ in the spelling and the variable they read, so the proxy is offered under
    // several names.
    static constexpr const char* Namen[] = {"http_proxy", "HTTP_PROXY", "ALL_PROXY"};
};

// An IPv4 address of one of the computer's interfaces other than loopback, if it has one.
std::optional<std::string> EigeneAdresse() {
    ifaddrs* liste = nullptr;
    // A failure to list the interfaces is treated like having no such address; the caller then
    // simply runs one case fewer.
    if (::getifaddrs(&liste) != 0) return std::nullopt;
    std::optional<std::string> gefunden;
    for (const ifaddrs* a = liste; a != nullptr && !gefunden; a = a->ifa_next) {
        // An interface may have no address at all, so the null check has to come before the family
        // is read. The cast to sockaddr_in below relies on the family check.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        if (!std::string_view(text).starts_with("127.")) gefunden = text;
    }
    ::freeifaddrs(liste);
    // The result owns its text and does not point into the list released just before.
    return gefunden;
}

TEST_F(HttpTest, AListenerOfThisComputerIsReachedDirectlyNeverThroughAProxy) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // A proxy on loopback of a system account, which the listener check trusts: what goes
    // through it reaches whoever it forwards to.
    attrappen::FremderLauscher::Art systemkonto;
    systemkonto.Uid = 998;
    attrappen::FremderLauscher proxy(0, systemkonto);
    ASSERT_NE(proxy.Port(), 0);
    // Must outlive the requests below: the variables are removed when this object goes out of
    // scope at the end of the test.
    const MitProxy umweg("http://127.0.0.1:" + std::to_string(proxy.Port()));
    HttpOptionen optionen = MitSchluessel("geheim");
    optionen.Zeitlimit = std::chrono::seconds(5);
    // The listener check alone would not notice a detour here, as it accepts the proxy's account.
    // The byte count of the proxy at the end is what reveals one.
    optionen.SchleifeNurVertraut = true;

    struct Fall {
        std::string lauscht;  // where the listener is bound
        std::string ziel;     // the endpoint's host
        // True if the listener runs under the account of the test itself: the request must then
        // arrive. Otherwise it must be refused before a byte is sent.
        bool eigen;
    };
    std::vector<Fall> faelle{{"127.0.0.2", "127.0.0.2", false}, {"127.0.0.1", "0.0.0.0", false},
                             {"127.0.0.2", "127.0.0.2", true}};
    // An address of the computer's own network interface reaches its listeners as well.
    if (const auto eigene = EigeneAdresse()) faelle.push_back({*eigene, *eigene, false});
    for (const auto& fall : faelle) {
        attrappen::FremderLauscher::Art art;
        art.Adresse = fall.lauscht;
        // Without this the listener runs under the second account, whose uid the refusal below has
        // to report.
        if (fall.eigen) art.Uid = ::geteuid();
        attrappen::FremderLauscher lauscher(0, art);
        ASSERT_NE(lauscher.Port(), 0) << fall.lauscht;
        Http http("http://" + fall.ziel + ":" + std::to_string(lauscher.Port()) + "/v1/", optionen);
        if (fall.eigen) {
            EXPECT_EQ(http.Hole("chat/completions").Inhalt, "fremde-sitzung");
            EXPECT_GT(lauscher.Beende().Bytes, 0u);
        } else {
            try {
                http.Hole("chat/completions");
                ADD_FAILURE() << fall.ziel << ": the request went out";
            } catch (const FremdesKonto& e) {
                EXPECT_EQ(e.Uid(), attrappen::ZweitesKonto::Uid()) << fall.ziel;
            }
            EXPECT_EQ(lauscher.Beende().Bytes, 0u) << fall.ziel;
        }
    }
    // Checked after all cases, so it covers the permitted requests as well as the refused ones:
    // none took the way through the proxy.
    EXPECT_EQ(proxy.Beende().Bytes, 0u);
}

TEST_F(HttpTest, UploadsFileWithItsLength) {
    dienst.AntworteMit("*", "/api/ablage/*", [](const DienstAttrappe::Anfrage&) { return Antwort::Leer(201); });
    const std::string inhalt = Muster(300'000);
    const auto datei = ordner.Schreibe("ergebnis.bin", inhalt);
    Http http(dienst.Adresse(), MitSchluessel("k"));

    for (const std::string methode : {"PUT", "POST"}) {
        SCOPED_TRACE(methode);
        dienst.Vergiss();
        const auto antwort = http.LadeHoch(methode, "api/ablage/1/datei", datei, {{"X-Sha256", "abc"}});
        EXPECT_EQ(antwort.Status, 201);
        ASSERT_EQ(dienst.Anzahl(), 1u);
        const auto gesehen = dienst.Anfragen()[0];
        EXPECT_EQ(gesehen.Methode, methode);
        // The length is known from the file before sending, so the body goes out with
        // Content-Length and not in chunks.
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("Content-Length"), "300000");
        EXPECT_FALSE(gesehen.Kopfzeilen.Hat("Transfer-Encoding"));
        EXPECT_FALSE(gesehen.Kopfzeilen.Hat("Content-Type"));
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("X-Sha256"), "abc");
        EXPECT_EQ(gesehen.Kopfzeilen.Wert("Authorization"), "Bearer k");
        // Comparing inside EXPECT_TRUE keeps a failure from printing 300,000 binary bytes.
        EXPECT_TRUE(gesehen.Inhalt == inhalt);
    }

    dienst.Vergiss();
    // The missing file is noticed before anything is sent, so the service sees no request that
    // would lack its body.
    EXPECT_THROW(http.LadeHoch("PUT", "api/ablage/1/datei", ordner / "fehlt.bin"), EinAusgabeFehler);
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

// The service's side of a resumable download: a scripted status per request, with the body
// following the Range header the way the case asks.
struct DownloadFall {
    const char* name;
    std::optional<std::size_t> teil;  // length of the partial file before the call, none = absent
    int status;                       // 200 full body, 206 the rest from the Range offset, else failure
    // The Range header the service must see; none means the header must be absent.
    std::optional<std::string> erwarteterBereich;
    bool ziel;  // the target exists afterwards with the full content
    // Whether the received bytes were added to the partial file. It is false when the download
    // started over, even if a partial file was there.
    bool angehaengt;
};

TEST_F(HttpTest, ResumesDownloadsFromThePartialFile) {
    const std::string voll = Muster(2500);
    // Note the difference between the two last full answers: a partial file of 1000 bytes leads to
    // a Range request that the service ignores, while an empty one has nothing to continue and
    // leads to a plain request.
    const std::vector<DownloadFall> faelle = {
        {"frisch", std::nullopt, 200, std::nullopt, true, false},
        {"angehaengt", 1000, 206, "bytes=1000-", true, true},
        {"neu-begonnen", 1000, 200, "bytes=1000-", true, false},
        {"leerer-teil", 0, 200, std::nullopt, true, false},
        {"fehler", 1000, 404, "bytes=1000-", false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto ziel = ordner / (std::string("unter/") + fall.name + ".bin");
        auto teil = ziel;
        // The += operator appends to the file name, giving "frisch.bin.teil" for the first case;
        // /= would have made it a file in a subdirectory.
        teil += ".teil";
        std::filesystem::create_directories(ziel.parent_path());
        if (fall.teil) ordner.Schreibe(std::string("unter/") + fall.name + ".bin.teil", voll.substr(0, *fall.teil));
        // A 200 after a partial file replaces it, so make its stale bytes differ from the real ones.
        if (fall.teil && fall.status == 200 && *fall.teil > 0)
            ordner.Schreibe(std::string("unter/") + fall.name + ".bin.teil", std::string(*fall.teil, '#'));
        dienst.Vergiss();
        // The script of each round takes the place of the previous one for the same path. It
        // refers to the current fall, so it has to be set anew before the round's request.
        dienst.AntworteMit("GET", "/api/datei", [&](const DienstAttrappe::Anfrage&) {
            if (fall.status == 206) {
                const auto rest = voll.substr(*fall.teil);
                // For 1000 bytes already present the header reads "bytes 1000-2499/2500" and the
                // body holds the remaining 1500 bytes. The last position is inclusive, hence the
                // size minus one.
                return Antwort::Text(rest, 206).MitKopfzeile(
                    "Content-Range", "bytes " + std::to_string(*fall.teil) + "-" + std::to_string(voll.size() - 1) +
                                         "/" + std::to_string(voll.size()));
            }
            if (fall.status == 200) return Antwort::Text(voll).MitKopfzeile("X-Sha256", "digest");
            return Antwort::Text("nicht da", fall.status);
        });

        Http http(dienst.Adresse());
        const auto antwort = http.LadeHerunter("api/datei", ziel);
        EXPECT_EQ(antwort.Status, fall.status);
        EXPECT_EQ(antwort.Angehaengt, fall.angehaengt);
        // Versatz is the length of the partial file found at the start, not the position written
        // to: in the case "neu-begonnen" it is 1000 although the file was written from the
        // beginning.
        EXPECT_EQ(antwort.Versatz, fall.teil.value_or(0));
        ASSERT_EQ(dienst.Anzahl(), 1u);
        EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Range"), fall.erwarteterBereich);
        if (fall.ziel) {
            EXPECT_TRUE(TempOrdner::Lies(ziel) == voll);
            EXPECT_FALSE(std::filesystem::exists(teil));
            // Counts the bytes of this transfer only: 1500 when appending to 1000, and 2500 for a
            // full answer.
            EXPECT_EQ(antwort.Empfangen, voll.size() - (fall.angehaengt ? *fall.teil : 0));
        } else {
            EXPECT_FALSE(std::filesystem::exists(ziel));
            EXPECT_EQ(antwort.Inhalt, "nicht da");
            // The text of the error answer goes to Inhalt and must not end up in the partial file,
            // which stays as it was for a later attempt.
            EXPECT_TRUE(TempOrdner::Lies(teil) == voll.substr(0, *fall.teil));
        }
    }

    // A success without a single body byte still replaces the target.
    const auto leer = ordner.Schreibe("leer.bin", "alt");
    dienst.Antworte("GET", "/api/leer", Antwort::Leer(200));
    EXPECT_EQ(Http(dienst.Adresse()).LadeHerunter("api/leer", leer).Empfangen, 0u);
    EXPECT_EQ(TempOrdner::Lies(leer), "");
}

TEST_F(HttpTest, CutDownloadResumesWithRangeAndReplacesTheTarget) {
    const std::string voll = Muster(200'000);
    const auto ziel = ordner.Schreibe("ergebnis.zip", "alte Fassung");
    auto teil = ziel;
    teil += ".teil";
    // Honours Range the way a real service would, but cuts the first transfer short.
    std::atomic<int> runde{0};
    dienst.AntworteMit("GET", "/api/ergebnis", [&](const DienstAttrappe::Anfrage& a) {
        // The first request gets 70,000 of the 200,000 bytes before the connection drops. The
        // counter is atomic because the handler runs on the service's side while the test goes on
        // in its own thread.
        if (runde++ == 0) return Antwort::Text(voll).AbgebrochenNach(70'000);
        const auto bereich = a.Kopfzeilen.Wert("Range").value_or("");
        // Skips the six characters of "bytes=". From "bytes=70000-" this leaves "70000-", and
        // stoul stops at the hyphen, giving 70000.
        const std::size_t von = std::stoul(bereich.substr(6));
        return Antwort::Text(voll.substr(von), 206)
            .MitKopfzeile("Content-Range", "bytes " + std::to_string(von) + "-" + std::to_string(voll.size() - 1) + "/" +
                                               std::to_string(voll.size()));
    });
    Http http(dienst.Adresse());

    EXPECT_THROW(http.LadeHerunter("api/ergebnis", ziel), HttpFehler);
    // The broken transfer must leave the old target readable; the new bytes are in the partial
    // file alone.
    EXPECT_EQ(TempOrdner::Lies(ziel), "alte Fassung");
    ASSERT_TRUE(std::filesystem::exists(teil));
    const auto geholt = std::filesystem::file_size(teil);
    EXPECT_EQ(geholt, 70'000u);

    const auto antwort = http.LadeHerunter("api/ergebnis", ziel);
    EXPECT_EQ(antwort.Status, 206);
    EXPECT_TRUE(antwort.Angehaengt);
    // 200,000 - 70,000 = 130,000 bytes in the second transfer; more would mean that the beginning
    // was fetched again.
    EXPECT_EQ(antwort.Empfangen, voll.size() - geholt);
    ASSERT_EQ(dienst.Anzahl(), 2u);
    EXPECT_EQ(dienst.Anfragen()[1].Kopfzeilen.Wert("Range"), "bytes=" + std::to_string(geholt) + "-");
    EXPECT_TRUE(TempOrdner::Lies(ziel) == voll);
    EXPECT_FALSE(std::filesystem::exists(teil));
}

TEST_F(HttpTest, PartialAnswerFromTheWrongOffsetLeavesThePartialFileAlone) {
    const auto ziel = ordner / "d.bin";
    ordner.Schreibe("d.bin.teil", "0123456789");
    // The client holds 10 bytes and asks from offset 10, but this answer claims to start at 0.
    // Appending it would give the mixture "0123456789xyz", so the client compares the offset first
    // and raises an error.
    dienst.Antworte("GET", "/api/d", Antwort::Text("xyz", 206).MitKopfzeile("Content-Range", "bytes 0-2/3"));
    Http http(dienst.Adresse());
    EXPECT_THROW(http.LadeHerunter("api/d", ziel), HttpFehler);
    EXPECT_EQ(TempOrdner::Lies(ordner / "d.bin.teil"), "0123456789");
    EXPECT_FALSE(std::filesystem::exists(ziel));
}

TEST_F(HttpTest, CheckOnTheFinishedPartialFileMayKeepTheTarget) {
    const auto ziel = ordner.Schreibe("e.bin", "vorher");
    auto teil = ziel;
    teil += ".teil";
    dienst.Antworte("GET", "/api/e", Antwort::Text("neu").MitKopfzeile("X-Sha256", "abc"));
    Http http(dienst.Adresse());
    std::string gesehen;
    std::optional<std::string> kopf;
    // Records what the check is given: the finished partial file and the headers of the answer,
    // which together allow a digest to be compared before the target is touched.
    const auto nein = [&](const std::filesystem::path& datei, const HttpKopfzeilen& k) {
        gesehen = TempOrdner::Lies(datei);
        kopf = k.Wert("X-Sha256");
        return false;
    };

    const auto verworfen = http.LadeHerunter("api/e", ziel, {}, nein);
    EXPECT_TRUE(verworfen.Verworfen);
    EXPECT_EQ(verworfen.Status, 200);
    EXPECT_EQ(gesehen, "neu");
    EXPECT_EQ(kopf, "abc");
    EXPECT_EQ(TempOrdner::Lies(ziel), "vorher");
    // A rejected download is not deleted; it stays beside the unchanged target.
    EXPECT_EQ(TempOrdner::Lies(teil), "neu");

    // The call starts with the rejected "neu" still in the partial file. The service answers 200
    // with the full content, so the file is written afresh; appending would have left "neuneu".
    const auto angenommen =
        http.LadeHerunter("api/e", ziel, {}, [](const std::filesystem::path&, const HttpKopfzeilen&) { return true; });
    EXPECT_FALSE(angenommen.Verworfen);
    EXPECT_EQ(TempOrdner::Lies(ziel), "neu");
    EXPECT_FALSE(std::filesystem::exists(teil));

    // A failure status never asks the check.
    dienst.Antworte("GET", "/api/e", Antwort::Leer(404));
    bool gefragt = false;
    // With a failure status there is no finished file to judge, so even a check that would say yes
    // is not called.
    http.LadeHerunter("api/e", ziel, {}, [&](const std::filesystem::path&, const HttpKopfzeilen&) {
        gefragt = true;
        return true;
    });
    EXPECT_FALSE(gefragt);
}

TEST_F(HttpTest, AsksForAByteRange) {
    dienst.AntworteMit("GET", "/api/stueck", [](const DienstAttrappe::Anfrage& a) {
        // The status depends on whether the header arrived, so a 206 below already shows that the
        // range was sent.
        return Antwort::Text("2345", a.Kopfzeilen.Hat("Range") ? 206 : 200);
    });
    Http http(dienst.Adresse());
    struct Fall {
        // Both ends are inclusive, as in the header itself: {2, 5} means the four bytes 2 to 5. A
        // missing end asks for everything from the start position on.
        HttpBereich bereich;
        std::string kopf;
    };
    for (const auto& fall : {Fall{{2, 5}, "bytes=2-5"}, Fall{{7, std::nullopt}, "bytes=7-"}}) {
        dienst.Vergiss();
        HttpAnfrage anfrage;
        anfrage.Pfad = "api/stueck";
        anfrage.Bereich = fall.bereich;
        EXPECT_EQ(http.Sende(anfrage).Status, 206);
        EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Range"), fall.kopf);
    }
}

TEST(DienstAttrappe, ScriptsAnswerInTurnByBestMatch) {
    // Uses a service of its own instead of the fixture's, since the test stops it at the end.
    DienstAttrappe dienst;
    dienst.AntworteNacheinander("POST", "/api/lage", {Antwort::Leer(503), Antwort::Text("eins"), Antwort::Text("zwei")});
    dienst.Antworte("*", "/api/*", Antwort::Text("praefix"));
    // Overlaps with the script above on purpose: the longer pattern wins, so "bauauftraege" gets
    // this answer while a GET on "/api/lage" falls back to the shorter one. The exact script for
    // that path does not apply there, being for POST.
    dienst.Antworte("GET", "/api/bau*", Antwort::Text("laenger"));
    Http http(dienst.Adresse());
    HttpAnfrage post;
    post.Methode = "POST";
    post.Pfad = "api/lage";
    EXPECT_EQ(http.Sende(post).Status, 503);
    EXPECT_EQ(http.Sende(post).Inhalt, "eins");
    EXPECT_EQ(http.Sende(post).Inhalt, "zwei");
    EXPECT_EQ(http.Sende(post).Inhalt, "zwei");  // the last answer stays
    EXPECT_EQ(http.Hole("api/bauauftraege").Inhalt, "laenger");
    EXPECT_EQ(http.Hole("api/lage").Inhalt, "praefix");
    EXPECT_EQ(http.Hole("anderswo").Status, 404);
    // Four POST and three GET requests make seven, the one answered with 404 included. Waiting for
    // an eighth returns false after the given time instead of blocking.
    EXPECT_TRUE(dienst.WarteAuf(7, 10ms));
    EXPECT_FALSE(dienst.WarteAuf(8, 10ms));
    EXPECT_EQ(dienst.Anfragen("POST", "/api/lage").size(), 4u);

    // The client still holds an idle connection; the stop does not wait for it to time out.
    const auto anfang = std::chrono::steady_clock::now();
    dienst.Stoppe();
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 1s);
}

}  // namespace
}  // namespace orvane::plattform
