/*
 * Starts the HTTP server inside the test process and speaks to it in several ways: through the
 * library's client, over raw sockets, with curl and Python, and from child processes under other
 * accounts. The fixture offers a fixed set of routes for routing, framing, timeout and shutdown
 * tests. The account tests use a server that accepts its own account alone and records the bodies
 * its hook route received, so a request counts as without effect when its body is missing from
 * that record. Tests that need a second account skip themselves with the reason when it cannot be
 * used.
 */
#include "plattform/HttpDienst.h"

#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/FremdeAnfrage.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::plattform {
namespace {

// An empty `inhalt` leaves the request without a body, so an explicitly empty body cannot be sent
// this way. Error statuses such as 404 or 405 come back as ordinary answers, which the routing
// table below relies on.
HttpAntwort Frage(const Http& http, const std::string& methode, const std::string& pfad, std::string inhalt = {}) {
    HttpAnfrage anfrage;
    anfrage.Methode = methode;
    anfrage.Pfad = pfad;
    if (!inhalt.empty()) anfrage.Inhalt = std::move(inhalt);
    return http.Sende(anfrage);
}

// Whether a plain TCP connect to the address and port succeeds.
bool Erreichbar(const char* adresse, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A refused connect is a valid result, false; failing to get a socket at all says nothing
    // about the address and throws instead.
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ::inet_pton(AF_INET, adresse, &ziel.sin_addr);
    const bool verbunden = ::connect(fd, reinterpret_cast<const sockaddr*>(&ziel), sizeof(ziel)) == 0;
    ::close(fd);
    return verbunden;
}

// A plain TCP connection to the server, for what the HTTP client would never send.
class Roh {
public:
    // `lokalerPort` binds this end first; `familie` AF_INET6 connects to ::ffff:127.0.0.1.
    explicit Roh(std::uint16_t port, std::uint16_t lokalerPort = 0, int familie = AF_INET)
        : fd_(::socket(familie, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (fd_ < 0) throw std::runtime_error("socket failed");
        // Set before the bind, because a local port that an earlier connection has just used may
        // otherwise still be refused. The test that reuses one client port round after round
        // depends on this.
        int ja = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
        if (lokalerPort != 0) {
            // The address bound here is an IPv4 one, so a fixed local port goes together with
            // AF_INET.
            sockaddr_in hier{};
            hier.sin_family = AF_INET;
            hier.sin_port = htons(lokalerPort);
            hier.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&hier), sizeof hier) != 0)
                throw std::runtime_error("bind failed: " + std::to_string(errno));
        }
        int ok;
        if (familie == AF_INET6) {
            sockaddr_in6 ziel{};
            ziel.sin6_family = AF_INET6;
            ziel.sin6_port = htons(port);
            ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &ziel.sin6_addr);
            ok = ::connect(fd_, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel);
        } else {
            sockaddr_in ziel{};
            ziel.sin_family = AF_INET;
            ziel.sin_port = htons(port);
            ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ok = ::connect(fd_, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel);
        }
        if (ok != 0) throw std::runtime_error("connect failed: " + std::to_string(errno));
    }
    ~Roh() { ::close(fd_); }
    // The object owns its descriptor. A copy would close the same number twice, and by then it
    // might belong to another connection.
    Roh(const Roh&) = delete;
    Roh& operator=(const Roh&) = delete;

    void Sende(std::string_view text) const {
        // MSG_NOSIGNAL turns a write to a closed connection into an error rather than a SIGPIPE
        // that would end the test program. A partly sent text counts as a failure too.
        if (::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("send failed");
    }
    // What arrives until the server closes, or until `bis` is in it, or the time is up.
    std::string Lies(std::string_view bis = {}, std::chrono::milliseconds frist = std::chrono::seconds(10)) const {
        std::string gelesen;
        // The end is fixed once and each poll gets the time left, so a server that sends a little
        // now and then cannot stretch the wait.
        const auto ende = std::chrono::steady_clock::now() + frist;
        // With an empty `bis` the loop runs until the server closes or the time is up. The caller
        // gets whatever came in and cannot tell closing, an error and a timeout apart. The result
        // may also reach past `bis`, as whole pieces are appended.
        while (bis.empty() || gelesen.find(bis) == std::string::npos) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
            if (rest.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(rest.count())) <= 0) break;
            char stueck[4096];
            const auto n = ::recv(fd_, stueck, sizeof stueck, 0);
            if (n <= 0) break;
            gelesen.append(stueck, static_cast<std::size_t>(n));
        }
        return gelesen;
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

class HttpDienstTest : public ::testing::Test {
protected:
    // Routes have to be registered before the start, since Route throws once the server runs.
    void SetUp() override {
        // Makes a handler that answers with its own label followed by the path values, so an
        // answer shows which route was chosen and what it extracted. The path hook/codex/stop
        // gives "werkzeughook|ereignis=stop|werkzeug=codex": the values come in order of their
        // names, not of their place in the pattern.
        auto echo = [](std::string art) {
            return [art](const HttpDienstAnfrage& a) {
                std::string text = art;
                for (const auto& [name, wert] : a.Pfadwerte) text += "|" + name + "=" + wert;
                return HttpDienstAntwort::Json(text);
            };
        };
        dienst.Route("POST", "/hook/{ereignis}", echo("hook"));
        dienst.Route("POST", "/hook/{werkzeug}/{ereignis}", echo("werkzeughook"));
        // Registered ahead of the literal "/freigabe" that it also fits, so the routing test shows
        // that a literal wins over a value even when it was added later.
        dienst.Route("GET", "/{seite}", echo("seite"));
        dienst.Route("GET", "/freigabe", echo("freigabe"));
        dienst.Route("POST", "/freigabe", [](const HttpDienstAnfrage& a) {
            return HttpDienstAntwort::Text("bekommen:" + a.Inhalt + ":" + a.Kopfzeilen.Wert("X-Test").value_or(""));
        });
        dienst.Route("GET", "/dateien/{*rest}", echo("dateien"));
        dienst.Route(
            "GET", "/sitzung",
            [](const HttpDienstAnfrage& a) {
                // "ordner" is read without a check because the route names it as required: a
                // request without it is answered 400 before the handler runs. "art" is not named
                // there and needs its default.
                return HttpDienstAntwort::Text(*a.Parameter("ordner") + "|" + a.Parameter("art").value_or("claude"));
            },
            {"ordner"});
        dienst.Route("GET", "/zwei", echo("zwei"), {"erst", "dann"});
        dienst.Route("GET", "/kaputt", [](const HttpDienstAnfrage&) -> HttpDienstAntwort {
            throw std::runtime_error("innen");
        });
        // Throws an int, which no catch of std::exception would take. Together with the route
        // before it, this covers both kinds of throw.
        dienst.Route("GET", "/ganz-kaputt", [](const HttpDienstAnfrage&) -> HttpDienstAntwort { throw 42; });
        // The last argument is the route's body limit in bytes. Eight bytes are still accepted,
        // nine are answered with 413.
        dienst.Route("POST", "/klein", [](const HttpDienstAnfrage& a) { return HttpDienstAntwort::Text(a.Inhalt); }, {}, 8);
        // The limit of 4 MiB leaves room for the 2,000,000 bytes that curl uploads to this route.
        dienst.Route("POST", "/gross", [](const HttpDienstAnfrage& a) {
            return HttpDienstAntwort::Text(std::to_string(a.Inhalt.size()));
        }, {}, std::size_t{4} << 20);
        dienst.Starte();
    }

    HttpDienst dienst;
};

TEST_F(HttpDienstTest, RoutesByMethodAndPatternWithPathValues) {
    Http http(dienst.Adresse());
    struct Fall {
        std::string methode;
        std::string pfad;
        int status;
        std::string inhalt;
    };
    // A path that fits a pattern of another method gives 405, one that fits none gives 404. So GET
    // hook/start is 405, as the hook route takes POST, while hook/a/b/c has one segment too many
    // for either hook pattern and is 404.
    const std::vector<Fall> faelle = {
        {"POST", "hook/SessionStart", 200, "hook|ereignis=SessionStart"},
        {"POST", "hook/codex/stop", 200, "werkzeughook|ereignis=stop|werkzeug=codex"},
        {"POST", "hook/a%2Fb", 200, "hook|ereignis=a/b"},  // an escaped slash stays inside its segment
        {"POST", "hook/", 405, ""},                        // no empty values; "/{seite}" fits for GET only
        {"POST", "hook/a/b/c", 404, ""},
        {"GET", "hook/start", 405, ""},
        {"PUT", "freigabe", 405, ""},
        {"GET", "freigabe", 200, "freigabe"},  // a literal beats a value
        {"GET", "FREIGABE/", 200, "freigabe"},
        {"GET", "zustand", 200, "seite|seite=zustand"},
        {"GET", "dateien/a/b%20c", 200, "dateien|rest=a/b c"},
        {"GET", "dateien", 200, "dateien|rest="},
        {"GET", "sitzung", 400, "Der Parameter „ordner“ fehlt."},
        {"GET", "sitzung?ordner=C%3A%5Cprojekt%2B+x&art=codex", 200, "C:\\projekt+ x|codex"},
        {"GET", "zwei", 400, "Der Parameter „erst“ fehlt."},  // the first one missing is named
        {"GET", "zwei?erst=1", 400, "Der Parameter „dann“ fehlt."},
        {"DELETE", "sitzung", 405, ""},
        {"GET", "", 404, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.methode + " " + fall.pfad);
        const auto antwort = Frage(http, fall.methode, fall.pfad);
        EXPECT_EQ(antwort.Status, fall.status);
        EXPECT_EQ(antwort.Inhalt, fall.inhalt);
    }
    // The path fits two GET routes, the literal and "/{seite}", and one POST route; the header
    // still names GET once.
    const auto nichtErlaubt = Frage(http, "PUT", "freigabe");
    EXPECT_EQ(nichtErlaubt.Kopfzeilen.Wert("Allow"), "GET, POST");

    HttpAnfrage post;
    post.Methode = "POST";
    post.Pfad = "freigabe";
    post.Inhalt = R"({"x":1})";
    post.Inhaltstyp = "application/json";
    post.Kopfzeilen.Setze("X-Test", "ja");
    EXPECT_EQ(http.Sende(post).Inhalt, R"(bekommen:{"x":1}:ja)");

    // No route is registered for HEAD. The GET route's status and headers come back, without the
    // body.
    HttpAnfrage kopf;
    kopf.Methode = "HEAD";
    kopf.Pfad = "freigabe";
    const auto nurKopf = http.Sende(kopf);
    EXPECT_EQ(nurKopf.Status, 200);
    EXPECT_EQ(nurKopf.Inhalt, "");
    EXPECT_EQ(nurKopf.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
}

// The status codes of the answers in what a connection received, in order.
std::vector<int> Stati(const std::string& empfangen) {
    std::vector<int> stati;
    // The status code starts nine characters after the match, behind "HTTP/1.1 ", and is three
    // digits long. Interim answers such as 100 are counted like final ones, and so would be a body
    // that contains the same text.
    for (auto i = empfangen.find("HTTP/1.1 "); i != std::string::npos; i = empfangen.find("HTTP/1.1 ", i + 1))
        stati.push_back(std::stoi(empfangen.substr(i + 9, 3)));
    return stati;
}

// Each row is one raw byte sequence on a connection of its own. Reading goes on until the server
// closes, so rows with a valid last request ask for the close or use HTTP/1.0; the others rely on
// the server closing after it refuses. A request that is left open would show up as a delay.
TEST_F(HttpDienstTest, ReadsRequestsAsClientsSendThemAndRefusesTheRest) {
    struct Fall {
        std::string name;
        std::string anfrage;
        std::vector<int> stati;
        std::string enthaelt;
    };
    // In the first row the chunks carry "ab\n" and "cd"; the extension "x=y" and the trailer line
    // must not get into the body. In the row with a body to no route, the three bytes "abc" have
    // to be consumed, or the next request on the connection would begin with "abcGET".
    const std::vector<Fall> faelle = {
        {"chunked", "POST /freigabe HTTP/1.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                    "3\r\nab\n\r\n2;x=y\r\ncd\r\n0\r\nSpur: 1\r\n\r\n", {200}, "bekommen:ab\ncd:"},
        {"pipelined", "GET /freigabe HTTP/1.1\r\n\r\nGET /zustand HTTP/1.1\r\nConnection: close\r\n\r\n", {200, 200},
         "seite|seite=zustand"},
        {"HTTP/1.0 ends the connection", "GET /freigabe HTTP/1.0\r\n\r\n", {200}, "Connection: close"},
        {"a small body to no route is read away", "POST /x/y/z HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"
                                                  "GET /freigabe HTTP/1.1\r\nConnection: close\r\n\r\n", {404, 200}, ""},
        {"missing parameter", "GET /sitzung HTTP/1.1\r\nConnection: close\r\n\r\n", {400}, "„ordner“ fehlt"},
        {"over the route's limit", "POST /klein HTTP/1.1\r\nContent-Length: 9\r\n\r\n123456789", {413}, "zu groß"},
        {"chunked over the limit", "POST /klein HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n0\r\n\r\n",
         {413}, "zu groß"},
        {"at the limit", "POST /klein HTTP/1.1\r\nContent-Length: 8\r\nConnection: close\r\n\r\n12345678", {200}, "12345678"},
        {"a GET takes no body", "GET /freigabe HTTP/1.1\r\nContent-Length: 2\r\n\r\nab", {413}, ""},
        {"no request line", "KAPUTT\r\n\r\n", {400}, "Die Anfrage ist fehlerhaft."},
        {"absolute target", "GET http://127.0.0.1/freigabe HTTP/1.1\r\n\r\n", {400}, ""},
        {"other version", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", {400}, ""},
        {"folded header line", "GET /freigabe HTTP/1.1\r\nX-Test: a\r\n b\r\n\r\n", {400}, ""},
        {"space before the colon", "GET /freigabe HTTP/1.1\r\nX-Test : a\r\n\r\n", {400}, ""},
        {"both framings", "POST /freigabe HTTP/1.1\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\nab", {400}, ""},
        {"two lengths", "POST /freigabe HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", {400}, ""},
        {"bad chunk size", "POST /freigabe HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", {400}, ""},
        {"other coding", "POST /freigabe HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", {501}, ""},
        {"head too large", "GET /freigabe HTTP/1.1\r\nX-Test: " + std::string(70'000, 'a') + "\r\n\r\n", {431}, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Roh roh(dienst.Port());
        roh.Sende(fall.anfrage);
        const auto empfangen = roh.Lies();
        EXPECT_EQ(Stati(empfangen), fall.stati) << empfangen.substr(0, 300);
        EXPECT_NE(empfangen.find(fall.enthaelt), std::string::npos) << empfangen.substr(0, 300);
    }
}

TEST_F(HttpDienstTest, AnswersExpectContinueBeforeTheBodyOnlyWhenItFits) {
    {
        Roh roh(dienst.Port());
        roh.Sende("POST /freigabe HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n");
        // Compared as a whole: nothing but the interim answer may arrive before the body has been
        // sent.
        EXPECT_EQ(roh.Lies("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
        roh.Sende("hallo");
        EXPECT_NE(roh.Lies().find("\r\n\r\nbekommen:hallo:"), std::string::npos);
    }
    {
        Roh roh(dienst.Port());
        roh.Sende("POST /klein HTTP/1.1\r\nContent-Length: 100\r\nExpect: 100-continue\r\n\r\n");
        // A single 413 and no 100 before it: the client learns that the body is too large without
        // sending any of it.
        EXPECT_EQ(Stati(roh.Lies()), std::vector<int>{413});
    }
    // curl asks for "100 Continue" for bodies above 1 MiB, and sends chunks when told to.
    for (const std::string art : {"", " -H 'Transfer-Encoding: chunked'"}) {
        // The route answers with the number of bytes it received and -w adds a space and the
        // status, so a full upload reads "2000000 200". The address already ends in a slash, so
        // the path is appended directly.
        const auto befehl = "head -c 2000000 /dev/zero | curl -s -m 10 -o - -w ' %{http_code}' --data-binary @-" + art +
                            " " + dienst.Adresse() + "gross";
        FILE* rohr = ::popen(befehl.c_str(), "r");
        ASSERT_NE(rohr, nullptr);
        std::string ausgabe;
        char puffer[256];
        while (const auto n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
        ::pclose(rohr);
        EXPECT_EQ(ausgabe, "2000000 200") << art;
    }
}

TEST_F(HttpDienstTest, ASlowSenderAndAnIdleConnectionAreCutOff) {
    // Runs one connection on its own thread, so the two waits overlap and the test takes as long
    // as the longer one. The clock starts after the connect, and the 15 seconds for reading lie
    // well above the limits checked below, so a missing cut-off shows as a failed bound.
    const auto bisZumEnde = [this](std::string anfrage) {
        return std::async(std::launch::async, [this, anfrage] {
            Roh roh(dienst.Port());
            const auto anfang = std::chrono::steady_clock::now();
            roh.Sende(anfrage);
            const auto empfangen = roh.Lies({}, std::chrono::seconds(15));
            return std::pair{std::chrono::steady_clock::now() - anfang, empfangen};
        });
    };
    // The header section never ends. The server is expected to close after about five seconds
    // without any answer.
    auto langsam = bisZumEnde("GET /freigabe HTTP/1.1\r\nX-Test: ");
    // A complete request without "Connection: close": it is answered, and the connection then
    // stays idle until the server closes it after about three seconds.
    auto ruhend = bisZumEnde("GET /freigabe HTTP/1.1\r\n\r\n");
    const auto [langsamDauer, langsamEmpfangen] = langsam.get();
    const auto [ruhendDauer, ruhendEmpfangen] = ruhend.get();
    EXPECT_EQ(langsamEmpfangen, "");
    EXPECT_GE(langsamDauer, std::chrono::milliseconds(4500));
    EXPECT_LT(langsamDauer, std::chrono::milliseconds(7000));
    EXPECT_EQ(Stati(ruhendEmpfangen), std::vector<int>{200});
    EXPECT_GE(ruhendDauer, std::chrono::milliseconds(2500));
    EXPECT_LT(ruhendDauer, std::chrono::milliseconds(4500));
}

TEST_F(HttpDienstTest, ThrowingHandlerAnswers500AndServerGoesOn) {
    Http http(dienst.Adresse());
    // The first path comes again at the end, to show that neither kind of exception has stopped
    // the server from answering.
    for (const char* pfad : {"kaputt", "ganz-kaputt", "kaputt"}) {
        const auto antwort = http.Hole(pfad);
        EXPECT_EQ(antwort.Status, 500);
        // The text of the exception must not reach the client.
        EXPECT_EQ(antwort.Inhalt.find("innen"), std::string::npos);
    }
    EXPECT_EQ(http.Hole("freigabe").Status, 200);
    EXPECT_TRUE(dienst.Laeuft());
}

TEST_F(HttpDienstTest, ListensOnLoopbackOnlyAndHoldsItsPort) {
    ASSERT_NE(dienst.Port(), 0);
    EXPECT_EQ(dienst.Adresse(), "http://127.0.0.1:" + std::to_string(dienst.Port()) + "/");
    EXPECT_TRUE(Erreichbar("127.0.0.1", dienst.Port()));
    // Every 127.x address reaches the loopback device; a socket bound to all addresses would
    // answer on this one too.
    EXPECT_FALSE(Erreichbar("127.0.0.2", dienst.Port()));

    // Taking an occupied port is not an error yet; the bind happens in Starte, which is where the
    // exception is expected.
    HttpDienst zweiter(dienst.Port());
    EXPECT_THROW(zweiter.Starte(), EinAusgabeFehler);
    // Both the route table and the start are closed to a running server.
    EXPECT_THROW(dienst.Route("GET", "/spaet", [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Leer(200); }),
                 UngueltigeOperation);
    EXPECT_THROW(dienst.Starte(), UngueltigeOperation);
}

TEST_F(HttpDienstTest, StopsCleanlyAndOnlyOnce) {
    Http http(dienst.Adresse());
    EXPECT_EQ(http.Hole("freigabe").Status, 200);  // leaves an idle pooled connection behind
    const auto port = dienst.Port();
    const auto anfang = std::chrono::steady_clock::now();
    dienst.Stoppe();
    // Not held up until the idle connection's keep-alive time (seconds) runs out.
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(1));
    EXPECT_FALSE(dienst.Laeuft());
    // A second stop must do nothing, neither throw nor hang.
    dienst.Stoppe();
    // The client still holds the pooled connection from its first request. That one is dead and a
    // new one is refused, so the call has to throw rather than return an answer.
    EXPECT_THROW(http.Hole("freigabe"), HttpFehler);

    // The port is free again at once.
    HttpDienst wieder(port);
    wieder.Route("GET", "/", [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Text("wieder"); });
    wieder.Starte();
    EXPECT_EQ(Http(wieder.Adresse()).Hole("").Inhalt, "wieder");
}

// The port of a socket's own end or of its peer; -1 when there is none.
int PortVon(int fd, bool gegenueber) {
    sockaddr_in adresse{};
    socklen_t laenge = sizeof(adresse);
    const int ok = gegenueber ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge)
                              : ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    // A descriptor that is no socket makes the call fail and gives -1. An IPv6 socket gives -1 as
    // well, because its family differs, even though it has a port.
    return ok == 0 && adresse.sin_family == AF_INET ? ntohs(adresse.sin_port) : -1;
}

TEST_F(HttpDienstTest, ItsSocketsAndTheClientsAreClosedOnExec) {
    // A connection the client keeps for the next request: its socket, the accepted one and the
    // listening one all stay open while a child might be started.
    Http http(dienst.Adresse());
    ASSERT_EQ(Frage(http, "GET", "freigabe").Status, 200);
    std::vector<std::string> ohne;
    int gesehen = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(eintrag.path().filename().string());
        // Looks at this server's port from both sides: as own port it marks the listening and the
        // accepted socket, as peer port the client's. Files, pipes and the directory's own
        // descriptor give -1 for both and are passed over.
        if (PortVon(fd, false) != dienst.Port() && PortVon(fd, true) != dienst.Port()) continue;
        ++gesehen;
        if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0)
            ohne.push_back(std::to_string(fd) + (PortVon(fd, true) == dienst.Port() ? " (Client)" : " (Dienst)"));
    }
    // The listening socket, the accepted one and the client's must have been found; without this
    // count an empty search would pass as a success.
    EXPECT_GE(gesehen, 3);
    EXPECT_EQ(ohne, std::vector<std::string>{});
}

// The sockets a program started now would inherit: `ls` run in a child lists its descriptors.
std::size_t GeerbteSockets() {
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) return 0;
    // Other threads may hold locks at the moment of the fork, so the child goes straight to dup2,
    // exec and _exit. dup2 leaves the new descriptor 1 without the close-on-exec flag, which is
    // how `ls` can write into the pipe.
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::dup2(rohr[1], 1);
        ::execl("/bin/ls", "ls", "-l", "/proc/self/fd", nullptr);
        ::_exit(127);
    }
    ::close(rohr[1]);
    std::string ausgabe;
    char puffer[4096];
    // The read ends once `ls` has exited, because this process has closed its own copy of the
    // write end. Reading comes before waitpid, so a long listing cannot block the child on a full
    // pipe.
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) ausgabe.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    if (kind > 0) ::waitpid(kind, &status, 0);
    std::size_t anzahl = 0;
    // `ls -l` shows the target of each descriptor link, and for a socket that target begins with
    // "socket:".
    for (auto i = ausgabe.find("socket:"); i != std::string::npos; i = ausgabe.find("socket:", i + 1)) ++anzahl;
    return anzahl;
}

TEST(HttpDienst, AProgramStartedWhileItStartsInheritsNoListeningSocket) {
    // Programs are started from other threads at any time, between any two steps of a start.
    std::atomic<bool> halt{false};
    std::atomic<std::size_t> geerbt{0};
    std::atomic<int> gestartet{0};
    // Forks without pause while the main thread starts servers. A listening socket that got its
    // close-on-exec flag in a second step would be open to inheritance between the two, and sooner
    // or later a fork would fall into that gap.
    std::thread starter([&] {
        while (!halt) {
            geerbt += GeerbteSockets();
            ++gestartet;
        }
    });
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Each pass creates, starts and destroys a server, so the forks meet it at many different
    // points of its start.
    while (std::chrono::steady_clock::now() < ende) {
        HttpDienst dienst;
        dienst.Starte();
    }
    halt = true;
    starter.join();
    // Without at least one started program the zero below would prove nothing.
    EXPECT_GT(gestartet.load(), 0);
    EXPECT_EQ(geerbt.load(), 0u);
}

TEST(HttpDienst, ServesOnlyItsOwnAccountWhenAsked) {
    // Hindernis gives the reason why a second account cannot be used here; an empty text means
    // that the test can run.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    HttpDienst dienst;
    std::atomic<int> aufrufe{0};
    dienst.Route("GET", "/zustand", [&](const HttpDienstAnfrage&) {
        ++aufrufe;
        return HttpDienstAntwort::Text("ok");
    });
    // Has to come before Starte: the same call on the running server throws, as checked two lines
    // further on.
    dienst.NurEigenesKonto();
    dienst.Starte();
    EXPECT_THROW(dienst.NurEigenesKonto(), UngueltigeOperation);
    Http http(dienst.Adresse());
    EXPECT_EQ(Frage(http, "GET", "zustand").Inhalt, "ok");

    // Another account is refused before routing: known and unknown paths alike, no handler runs.
    const auto basis = dienst.Adresse();
    for (const auto& [methode, pfad] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "zustand"}, {"POST", "zustand"}, {"GET", "unbekannt"}}) {
        const auto fremd = attrappen::FremdeAnfrage(basis + pfad, methode == "POST" ? std::optional<std::string>("{}")
                                                                                 : std::nullopt);
        EXPECT_EQ(fremd, "Nur für Programme dieses Kontos. 403") << methode << " " << pfad;
    }
    // The one call is this account's own request. The foreign GET to the same path would have made
    // it two.
    EXPECT_EQ(aufrufe.load(), 1);
    EXPECT_EQ(Frage(http, "GET", "zustand").Status, 200);
}

TEST(HttpDienst, APortHeldByAnotherAccountIsNamed) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    HttpDienst dienst(fremd.Port());
    const auto port = std::to_string(fremd.Port());
    try {
        dienst.Starte();
        // Reached when the start succeeds by mistake. Without it the test would pass, since its
        // check sits in the catch block.
        FAIL() << "bound a port another account holds";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_EQ(std::string(e.what()), "Der Port " + port + " auf 127.0.0.1 lässt sich nicht belegen. Port " + port +
                                             " gehört einem anderen Konto (uid " +
                                             std::to_string(attrappen::ZweitesKonto::Uid()) + ").");
    }
}

// A server of this account's requests only, which keeps the bodies its hook route was given.
struct Kontodienst {
    HttpDienst dienst;
    // Guards `inhalte`: the handler appends on the server's side while a test may be reading, so
    // the tests take this lock before they compare.
    std::mutex sperre;
    std::vector<std::string> inhalte;

    Kontodienst() {
        // The limit of 64 MiB lets a body announced with 63 MiB through the size check, so the
        // test with large unfinished bodies is about the account and not about a 413.
        dienst.Route("POST", "/hook/{ereignis}", [this](const HttpDienstAnfrage& a) {
            std::lock_guard l(sperre);
            inhalte.push_back(a.Inhalt);
            return HttpDienstAntwort::Json("{}");
        }, {}, std::size_t{64} << 20);
        dienst.Route("GET", "/zustand", [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Text("ok"); });
        dienst.NurEigenesKonto();
        dienst.Starte();
    }
};

// Content-Length counts bytes, as size() does. "Connection: close" makes the server end the
// connection after its answer, so a reader that waits for the close does not sit through the
// keep-alive time.
std::string Post(std::string_view inhalt) {
    return "POST /hook/Stop HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(inhalt.size()) + "\r\nConnection: close\r\n\r\n" + std::string(inhalt);
}

TEST(HttpDienst, AnotherAccountsSplitRequestOnAPortTheOperatorTakesNextHasNoEffect) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    Kontodienst k;
    const auto port = k.dienst.Port();
    constexpr int Runden = 10;
    for (int runde = 0; runde < Runden; ++runde) {
        // One client port for both accounts in this round. With the server's address and port also
        // the same, the two connections cannot be told apart by their endpoints, and a decision
        // kept for the first must not be applied to the second.
        const auto eigenerPort = attrappen::FreierPort();
        // The other account sends head and body from the port and resets the connection at once.
        const int code = attrappen::ZweitesKonto::Laufe([&] {
            Roh fremd(port, eigenerPort);
            // Sent whether or not the server still listens.
            const auto sende = [&](std::string_view text) { (void)::send(fremd.Fd(), text.data(), text.size(), MSG_NOSIGNAL); };
            // Head and body go out in two parts with 20 ms between them, so the server can see the
            // head while the sender's socket still exists and the body shortly before it is gone.
            sende("POST /hook/Stop HTTP/1.1\r\nContent-Length: 22\r\n\r\n");
            ::usleep(20'000);
            sende(R"({"session_id":"fremd"})");
            // A linger time of zero makes the close send a reset and skip the usual waiting state.
            // This frees the port at once for the connection that follows.
            linger hart{.l_onoff = 1, .l_linger = 0};
            ::setsockopt(fremd.Fd(), SOL_SOCKET, SO_LINGER, &hart, sizeof hart);
            return 0;
        });
        ASSERT_EQ(code, 0);
        // The operator's next connection takes the same port and so the same four values.
        Roh eigen(port, eigenerPort);
        eigen.Sende(Post(R"({"session_id":"eigen"})"));
        EXPECT_EQ(Stati(eigen.Lies()), std::vector<int>{200});
    }
    std::lock_guard l(k.sperre);
    // Ten rounds leave exactly ten bodies, each from the operator.
    EXPECT_EQ(k.inhalte, std::vector<std::string>(Runden, R"({"session_id":"eigen"})"));
}

// Connects to the port, sends the whole request and closes the socket at once, as a hook
// command that does not wait for the answer; system calls only, for a child of another account.
void SendeUndSchliesse(std::uint16_t port, const std::string& anfrage) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect or send is dropped without a word. The callers judge by what reached the
    // hook route, not by how many requests got through.
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel) == 0)
        (void)::send(fd, anfrage.data(), anfrage.size(), MSG_NOSIGNAL);
    if (fd >= 0) ::close(fd);
}

TEST(HttpDienst, AnotherAccountsSendThenCloseRequestsHaveNoEffect) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // Once the client has closed, the server's table holds only the kernel's record of its end,
    // which shows uid 0: the account of a server run as root.
    Kontodienst k;
    const auto port = k.dienst.Port();
    // Built before the children start, so that they find the finished text and need no more than
    // system calls.
    const auto fremd = Post(R"({"session_id":"fremd"})");
    std::vector<std::thread> prozesse;
    // Four processes with 500 requests each, 2,000 connections that are closed without waiting for
    // an answer.
    for (int i = 0; i < 4; ++i)
        prozesse.emplace_back([&] {
            attrappen::ZweitesKonto::Laufe([&] {
                for (int n = 0; n < 500; ++n) SendeUndSchliesse(port, fremd);
                return 0;
            });
        });
    for (auto& p : prozesse) p.join();

    // The operator's own client that shut down its sending side after the request still holds
    // its socket and is served; it is taken after all of the above.
    Roh eigen(port);
    eigen.Sende(Post(R"({"session_id":"eigen"})"));
    ::shutdown(eigen.Fd(), SHUT_WR);
    EXPECT_EQ(Stati(eigen.Lies()), std::vector<int>{200});
    // Leaves a handler that is still running time to record its body, so a late foreign request
    // would be seen in the comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::lock_guard l(k.sperre);
    EXPECT_EQ(k.inhalte, std::vector<std::string>{R"({"session_id":"eigen"})"});
}

// The server of the test below, in the test program started again inside a rootless user
// namespace: it names its port, waits for the word to go on, serves the operator's own
// half-closed client and names what its hook route was given.
constexpr const char* Namensraumdienst = "ORVANE_TEST_NAMENSRAUMDIENST";

// The prefix DISABLED_ keeps this out of normal runs, and the environment variable skips it when
// someone runs the disabled tests as well. The next test starts it with the variable, a filter and
// the flag for disabled tests.
TEST(HttpDienstImNamensraum, DISABLED_Dienst) {
    if (std::getenv(Namensraumdienst) == nullptr) GTEST_SKIP() << "Nur als Dienst des Namensraumtests.";
    Kontodienst k;
    // std::endl flushes. Output to a pipe is buffered, and the parent would otherwise wait for a
    // port that is still held back here.
    std::cout << "port " << k.dienst.Port() << std::endl;
    std::string weiter;
    // Blocks until the parent has finished its foreign requests and writes a line. If the parent
    // closes the pipe instead, the read ends as well and the process does not stay behind.
    std::getline(std::cin, weiter);
    Roh eigen(k.dienst.Port());
    eigen.Sende(Post(R"({"session_id":"eigen"})"));
    ::shutdown(eigen.Fd(), SHUT_WR);
    const auto stati = Stati(eigen.Lies());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::lock_guard l(k.sperre);
    // One line with three values: foreign bodies, own bodies, and whether the own client got a
    // single 200. The expected outcome is "ergebnis 0 1 200".
    std::cout << "ergebnis " << std::count(k.inhalte.begin(), k.inhalte.end(), R"({"session_id":"fremd"})") << " "
              << std::count(k.inhalte.begin(), k.inhalte.end(), R"({"session_id":"eigen"})") << " "
              << (stati == std::vector<int>{200} ? "200" : "anders") << std::endl;
}

TEST(HttpDienst, AnotherAccountsSendThenCloseRequestsHaveNoEffectOnAServerInAUserNamespace) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // The server runs as the second account, as root of a user namespace of its own that shares
    // the computer's network (`unshare -r`); a third account sends and closes.
    char programm[4096] = {};
    // readlink writes no terminating zero. The zeroed buffer and the one byte held back keep the
    // path a valid string.
    ASSERT_GT(::readlink("/proc/self/exe", programm, sizeof programm - 1), 0);
    // `hin` becomes the child's standard input, `her` takes its output and its errors. Both are
    // close-on-exec; the copies made by dup2 are what the started program keeps.
    int hin[2], her[2];
    ASSERT_EQ(::pipe2(hin, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(her, O_CLOEXEC), 0);
    const auto konto = attrappen::ZweitesKonto::Uid();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::dup2(hin[0], 0);
        ::dup2(her[1], 1);
        ::dup2(her[1], 2);
        // The order matters: groups and group id go first, because after the change of user id the
        // process no longer has the right to change them. A failure ends the child with 125 before
        // anything is started under the wrong account.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(konto, konto, konto) != 0 ||
            ::setresuid(konto, konto, konto) != 0 || ::chdir("/") != 0)
            ::_exit(125);
        ::setenv(Namensraumdienst, "1", 1);
        ::execlp("unshare", "unshare", "-r", programm, "--gtest_filter=HttpDienstImNamensraum.DISABLED_Dienst",
                 "--gtest_also_run_disabled_tests", nullptr);
        ::_exit(127);
    }
    ::close(hin[0]);
    ::close(her[1]);
    std::string gelesen;
    // Waits for a complete line that begins with `anfang` and returns the rest of it: "port 4711"
    // gives "4711". The match must stand at the start of a line and be followed by a newline, as
    // the test framework's own output comes through the same pipe. `gelesen` is kept between
    // calls, so a line that arrived early is still found later.
    const auto zeile = [&](std::string_view anfang) -> std::optional<std::string> {
        for (;;) {
            for (std::size_t i = 0; (i = gelesen.find(anfang, i)) != std::string::npos; ++i) {
                const auto ende = gelesen.find('\n', i);
                if ((i == 0 || gelesen[i - 1] == '\n') && ende != std::string::npos)
                    return gelesen.substr(i + anfang.size(), ende - i - anfang.size());
            }
            pollfd warte{her[0], POLLIN, 0};
            char stueck[4096];
            ssize_t n = 0;
            // The 30 seconds apply to each wait for more output, not to the whole search. A
            // timeout, an error and the end of the output all give no value.
            if (::poll(&warte, 1, 30'000) != 1 || (n = ::read(her[0], stueck, sizeof stueck)) <= 0) return std::nullopt;
            gelesen.append(stueck, static_cast<std::size_t>(n));
        }
    };
    // Closing the write end comes first: a child still waiting for its line then reads the end of
    // its input and can finish, so waitpid returns.
    const auto beende = [&] {
        ::close(hin[1]);
        ::close(her[0]);
        int status = 0;
        ::waitpid(kind, &status, 0);
    };
    const auto port = zeile("port ");
    // No port line means that the namespace or the server in it could not be set up. That is a
    // property of the computer, so the test skips and shows what the child printed.
    if (!port) {
        beende();
        GTEST_SKIP() << "Ein Dienst in einem eigenen Benutzernamensraum (unshare -r) lässt sich hier nicht starten: "
                     << gelesen;
    }
    const auto fremd = Post(R"({"session_id":"fremd"})");
    const auto dienstport = static_cast<std::uint16_t>(std::stoi(*port));
    std::vector<std::thread> prozesse;
    for (int i = 0; i < 4; ++i)
        prozesse.emplace_back([&] {
            // The senders run as `konto + 2`, because `konto` is the account the server itself
            // runs under.
            attrappen::ZweitesKonto::Laufe([&] {
                for (int n = 0; n < 500; ++n) SendeUndSchliesse(dienstport, fremd);
                return 0;
            }, konto + 2);
        });
    for (auto& p : prozesse) p.join();
    // Releases the child's getline. It comes after the joins, so the operator's request is sent
    // behind the foreign ones.
    ASSERT_EQ(::write(hin[1], "weiter\n", 7), 7);
    const auto ergebnis = zeile("ergebnis ");
    beende();
    // None of the other account's requests; the operator's own, answered 200.
    EXPECT_EQ(ergebnis, "0 1 200") << gelesen;
}

// A POST of 2 MB to a route that takes 64 KiB, as Python's urllib and curl send it; what each saw.
std::string GrosserPost(const std::string& programm, const std::string& adresse) {
    // The Python script prints the status, or the name of the exception type when no answer came
    // through. A connection that is reset before the client has read its 413 therefore appears as
    // text instead of a number.
    const std::string befehl =
        programm == "python3"
            ? "python3 -c 'import sys, urllib.request, urllib.error\n"
              "try:\n"
              "    urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=b\"x\" * 2000000), timeout=10)\n"
              "    print(200)\n"
              "except urllib.error.HTTPError as e:\n"
              "    print(e.code)\n"
              "except Exception as e:\n"
              "    print(type(e).__name__)' "
            : programm;
    // Proxy settings would send the request for the loopback address elsewhere, so they are
    // removed for this command.
    std::string ganz = "env -u http_proxy -u HTTP_PROXY -u ALL_PROXY -u all_proxy ";
    if (programm == "python3") {
        // Cuts "python3 -c " off again and hands the script, still in its single quotes, to
        // printf. Its output becomes one argument of python3, and the address follows as
        // sys.argv[1].
        ganz += "python3 -c \"$(printf '%b' " + befehl.substr(std::string("python3 -c ").size()) + ")\" " + adresse;
    } else {
        // The address is the first argument after the script of `sh -c`, which the shell knows as
        // $0. The body of the answer is thrown away, so the status is what remains.
        ganz += "sh -c 'head -c 2000000 /dev/zero | " + programm + " -s -o /dev/null -w %{http_code} -m 10 --data-binary @- \"$0\"' " + adresse;
    }
    std::FILE* rohr = ::popen((ganz + " 2>&1").c_str(), "r");
    // No status equals this word, so the caller's comparison fails and shows the cause.
    if (rohr == nullptr) return "popen";
    std::string ausgabe;
    char puffer[256];
    while (std::fgets(puffer, sizeof puffer, rohr) != nullptr) ausgabe += puffer;
    ::pclose(rohr);
    while (!ausgabe.empty() && (ausgabe.back() == '\n' || ausgabe.back() == ' ')) ausgabe.pop_back();
    return ausgabe;
}

// A server that closes while body bytes are still unread can cause a reset that destroys its
// answer on the way. Whether this happens depends on timing, hence six tries for each client and
// path: 36 uploads in all.
TEST(HttpDienst, ARefusedLargeBodyStillGetsItsAnswer) {
    if (std::system("command -v python3 >/dev/null && command -v curl >/dev/null") != 0)
        GTEST_SKIP() << "python3 oder curl fehlen.";
    HttpDienst dienst;
    dienst.Route("POST", "/freigabe", [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Text("ok"); }, {},
                 64 * 1024);
    dienst.NurEigenesKonto();
    dienst.Starte();
    // curl waits for "100 Continue" before a body this large, unless told not to. A path the
    // routing layer answers on its own reads away no body of that size either.
    for (const auto& [pfad, status] : {std::pair{"freigabe", "413"}, std::pair{"unbekannt", "404"}})
        for (const std::string programm : {"python3", "curl", "curl -H Expect:"})
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(GrosserPost(programm, dienst.Adresse() + pfad), status) << programm << " " << pfad << ", " << i;
}

TEST(HttpDienst, HoldsIpv6LoopbackOnItsPortAndSaysWhenAnotherAccountHasIt) {
    HttpDienst dienst;
    dienst.Route("GET", "/zustand", [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Text("ok"); });
    dienst.NurEigenesKonto();
    dienst.Starte();
    // One socket serves two purposes: bound to ::1 with port 0 it shows whether the address
    // exists, and then it connects from there to the server's port.
    const int v6 = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 ziel{};
    ziel.sin6_family = AF_INET6;
    ziel.sin6_addr = in6addr_loopback;
    // Whether this computer has IPv6 loopback at all: then a socket can be bound there.
    const bool mitV6 = v6 >= 0 && ::bind(v6, reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel) == 0;
    ziel.sin6_port = htons(dienst.Port());
    if (mitV6) {
        ASSERT_EQ(::connect(v6, reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel), 0);
        const std::string anfrage = "GET /zustand HTTP/1.1\r\nConnection: close\r\n\r\n";
        ASSERT_EQ(::send(v6, anfrage.data(), anfrage.size(), MSG_NOSIGNAL), static_cast<ssize_t>(anfrage.size()));
        char puffer[512] = {};
        // MSG_WAITALL collects until the buffer is full or the server closes, which the request
        // asks for. The last byte stays zero, so the buffer can be read as a string.
        EXPECT_GT(::recv(v6, puffer, sizeof puffer - 1, MSG_WAITALL), 0);
        EXPECT_EQ(Stati(puffer), std::vector<int>{200});
    }
    ::close(v6);
    // Without another account on the port there is nothing to report, and this holds on a computer
    // without IPv6 too.
    EXPECT_EQ(dienst.Hinweis(), std::nullopt);
    if (!mitV6) GTEST_SKIP() << "Dieser Rechner hat kein IPv6-Loopback.";

    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::FremderLauscher::Art art;
    art.V6 = true;
    // The other account holds the port on ::1, not on 127.0.0.1. The server can therefore start,
    // and reports the matter as a note instead of an exception.
    attrappen::FremderLauscher fremd(0, art);
    ASSERT_NE(fremd.Port(), 0);
    HttpDienst zweiter(fremd.Port());
    zweiter.Starte();
    EXPECT_EQ(zweiter.Hinweis(), "Port " + std::to_string(fremd.Port()) + " auf ::1 gehört einem anderen Konto (uid " +
                                     std::to_string(attrappen::ZweitesKonto::Uid()) +
                                     "); wer „localhost“ über IPv6 anspricht, erreicht dort nicht diesen Dienst.");
}

std::size_t Eintraege(const char* ordner) {
    // For /proc/self/fd the count includes the descriptor of the iterator itself. It is there in
    // each measurement, so differences between two counts are not affected.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(ordner), {}));
}

std::size_t BelegtKb() {
    // Resident memory in kilobytes, read from the VmRSS line; 0 when there is no such line.
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with("VmRSS:")) return std::stoul(zeile.substr(6));
    return 0;
}

TEST(HttpDienst, AnotherAccountsIdleConnectionsAndLargeBodiesCostNothing) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // The other account's process holds 1,500 connections and more; it inherits this limit.
    rlimit grenze{};
    ::getrlimit(RLIMIT_NOFILE, &grenze);
    const auto vorher = grenze;
    // Raises the soft limit to 4096 where the hard limit allows it, and never lowers it. With a
    // soft limit of 1024 and a hard limit of 2048 the result is 2048.
    grenze.rlim_cur = std::max<rlim_t>(grenze.rlim_cur, std::min<rlim_t>(grenze.rlim_max, 4096));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &grenze), 0);
    ASSERT_GE(grenze.rlim_cur, 1600u) << "the hard limit of descriptors is too low for the test";

    Kontodienst k;
    const auto port = k.dienst.Port();
    Http http(k.dienst.Adresse());
    // Comes before the measurements, so that whatever a first request sets up is already part of
    // the starting values.
    ASSERT_EQ(Frage(http, "GET", "zustand").Status, 200);
    const auto faeden = Eintraege("/proc/self/task");
    const auto deskriptoren = Eintraege("/proc/self/fd");
    const auto speicher = BelegtKb();

    // Two pipes order the processes: through `bereit` the child reports how many connections it
    // holds, and `weiter` keeps it holding them until this side closes its end.
    int bereit[2];
    int weiter[2];
    ASSERT_EQ(::pipe2(bereit, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(weiter, O_CLOEXEC), 0);
    std::thread fremd([&] {
        attrappen::ZweitesKonto::Laufe([&] {
            ::close(bereit[0]);
            ::close(weiter[1]);
            // Owns the connections and so keeps them open until the function returns. Connects
            // that fail are passed over and show in the reported number.
            std::vector<std::unique_ptr<Roh>> offen;
            for (int i = 0; i < 1500; ++i) {
                try {
                    offen.push_back(std::make_unique<Roh>(port));
                    (void)::send(offen.back()->Fd(), "G", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                } catch (const std::exception&) {
                }
            }
            // Four unfinished bodies of 63 MB, as much of each as the connection takes.
            const std::string stueck(1 << 20, 'x');
            for (int i = 0; i < 4; ++i) {
                try {
                    offen.push_back(std::make_unique<Roh>(port));
                    const int fd = offen.back()->Fd();
                    const std::string kopf = "POST /hook/Stop HTTP/1.1\r\nContent-Length: 66060288\r\n\r\n";
                    (void)::send(fd, kopf.data(), kopf.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    // At most 32 MiB are offered of the 63 MiB announced, so the body can never be
                    // complete. The send does not wait, and the loop ends as soon as the
                    // connection takes no more.
                    for (int mb = 0; mb < 32; ++mb)
                        if (::send(fd, stueck.data(), stueck.size(), MSG_NOSIGNAL | MSG_DONTWAIT) <= 0) break;
                } catch (const std::exception&) {
                }
            }
            const std::string anzahl = std::to_string(offen.size());
            (void)!::write(bereit[1], anzahl.data(), anzahl.size());
            ::close(bereit[1]);
            // Nothing is ever written to this pipe; the read returns when its write end is closed.
            // The child closed its own copy at the beginning, as it would otherwise wait for
            // itself.
            char c;
            (void)!::read(weiter[0], &c, 1);
            return 0;
        });
    });
    // The pipe's ends stay open here until the child has forked off.
    char anzahl[16] = {};
    pollfd warte{bereit[0], POLLIN, 0};
    // Waits up to a minute for the number, so the measurements below happen while the connections
    // are open.
    ASSERT_EQ(::poll(&warte, 1, 60'000), 1);
    (void)!::read(bereit[0], anzahl, sizeof anzahl - 1);
    EXPECT_GE(std::atoi(anzahl), 1500);

    // Its connections are open on its side while the operator is served as before.
    for (int i = 0; i < 5; ++i) {
        const auto anfang = std::chrono::steady_clock::now();
        // A new client in each round, so that a fresh connection has to be accepted next to the
        // waiting ones and no pooled one hides a delay.
        Http neu(k.dienst.Adresse());
        EXPECT_EQ(Frage(neu, "POST", "hook/Stop", R"({"session_id":"eigen"})").Status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(1));
    }
    // The allowances are small beside 1,500 connections: a thread or a descriptor for each would
    // go far beyond 8 and 16. The memory bound is 32 MiB, half of what a single body may have on
    // this route.
    EXPECT_LE(Eintraege("/proc/self/task"), faeden + 8);
    EXPECT_LE(Eintraege("/proc/self/fd"), deskriptoren + 16);
    EXPECT_LE(BelegtKb(), speicher + 32 * 1024);
    // Its plain requests are still refused.
    EXPECT_EQ(attrappen::FremdeAnfrage(k.dienst.Adresse() + "zustand"), "Nur für Programme dieses Kontos. 403");

    ::close(weiter[1]);
    // Possible after the write end of `weiter` has been closed: the child then leaves its read and
    // ends. That end is missing from the list below because it is already closed.
    fremd.join();
    for (const int fd : {bereit[0], bereit[1], weiter[0]}) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &vorher);
    std::lock_guard l(k.sperre);
    // Five rounds, five bodies, none of them from the unfinished uploads.
    EXPECT_EQ(k.inhalte, std::vector<std::string>(5, R"({"session_id":"eigen"})"));
}

TEST(HttpDienst, OwnClientsOnTheMappedAddressAndManyAtOnceAreServed) {
    Kontodienst k;
    {
        // The client's socket is an IPv6 one although the connection arrives at the server as
        // IPv4. It must still be recognised as belonging to this account.
        Roh v6(k.dienst.Port(), 0, AF_INET6);
        v6.Sende("GET /zustand HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(Stati(v6.Lies()), std::vector<int>{200});
    }
    constexpr int Anzahl = 200;
    std::vector<std::future<int>> kunden;
    // Every request has its own thread and its own client, so no connection is shared and the
    // server has to determine the account for many new connections at about the same time.
    for (int i = 0; i < Anzahl; ++i)
        kunden.push_back(std::async(std::launch::async, [&k] {
            Http http(k.dienst.Adresse());
            return Frage(http, "POST", "hook/Stop", "{}").Status;
        }));
    std::vector<int> stati;
    for (auto& kunde : kunden) stati.push_back(kunde.get());
    EXPECT_EQ(stati, std::vector<int>(Anzahl, 200));
}

TEST(HttpDienst, RejectsMalformedPatterns) {
    HttpDienst dienst;
    // A valid handler, so that the first two calls can fail because of the pattern alone: one
    // lacks the leading slash, the other has a segment after the part that takes the whole rest.
    const HttpDienstHandler leer = [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Leer(200); };
    EXPECT_THROW(dienst.Route("GET", "ohne-strich", leer), ArgumentFehler);
    EXPECT_THROW(dienst.Route("GET", "/{*rest}/danach", leer), ArgumentFehler);
    EXPECT_THROW(dienst.Route("GET", "/x", nullptr), ArgumentFehler);
    dienst.Stoppe();  // never started: nothing to do
}

}  // namespace
}  // namespace orvane::plattform
