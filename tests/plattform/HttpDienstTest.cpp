#include "plattform/HttpDienst.h"

#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/FremdeAnfrage.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::plattform {
namespace {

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
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ::inet_pton(AF_INET, adresse, &ziel.sin_addr);
    const bool verbunden = ::connect(fd, reinterpret_cast<const sockaddr*>(&ziel), sizeof(ziel)) == 0;
    ::close(fd);
    return verbunden;
}

class HttpDienstTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto echo = [](std::string art) {
            return [art](const HttpDienstAnfrage& a) {
                std::string text = art;
                for (const auto& [name, wert] : a.Pfadwerte) text += "|" + name + "=" + wert;
                return HttpDienstAntwort::Json(text);
            };
        };
        dienst.Route("POST", "/hook/{ereignis}", echo("hook"));
        dienst.Route("POST", "/hook/{werkzeug}/{ereignis}", echo("werkzeughook"));
        dienst.Route("GET", "/{seite}", echo("seite"));
        dienst.Route("GET", "/freigabe", echo("freigabe"));
        dienst.Route("POST", "/freigabe", [](const HttpDienstAnfrage& a) {
            return HttpDienstAntwort::Text("bekommen:" + a.Inhalt + ":" + a.Kopfzeilen.Wert("X-Test").value_or(""));
        });
        dienst.Route("GET", "/dateien/{*rest}", echo("dateien"));
        dienst.Route(
            "GET", "/sitzung",
            [](const HttpDienstAnfrage& a) {
                return HttpDienstAntwort::Text(*a.Parameter("ordner") + "|" + a.Parameter("art").value_or("claude"));
            },
            {"ordner"});
        dienst.Route("GET", "/kaputt", [](const HttpDienstAnfrage&) -> HttpDienstAntwort {
            throw std::runtime_error("innen");
        });
        dienst.Route("GET", "/ganz-kaputt", [](const HttpDienstAnfrage&) -> HttpDienstAntwort { throw 42; });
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
        {"DELETE", "sitzung", 405, ""},
        {"GET", "", 404, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.methode + " " + fall.pfad);
        const auto antwort = Frage(http, fall.methode, fall.pfad);
        EXPECT_EQ(antwort.Status, fall.status);
        EXPECT_EQ(antwort.Inhalt, fall.inhalt);
    }
    const auto nichtErlaubt = Frage(http, "PUT", "freigabe");
    EXPECT_EQ(nichtErlaubt.Kopfzeilen.Wert("Allow"), "GET, POST");

    HttpAnfrage post;
    post.Methode = "POST";
    post.Pfad = "freigabe";
    post.Inhalt = R"({"x":1})";
    post.Inhaltstyp = "application/json";
    post.Kopfzeilen.Setze("X-Test", "ja");
    EXPECT_EQ(http.Sende(post).Inhalt, R"(bekommen:{"x":1}:ja)");

    HttpAnfrage kopf;
    kopf.Methode = "HEAD";
    kopf.Pfad = "freigabe";
    const auto nurKopf = http.Sende(kopf);
    EXPECT_EQ(nurKopf.Status, 200);
    EXPECT_EQ(nurKopf.Inhalt, "");
    EXPECT_EQ(nurKopf.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(HttpDienstTest, ThrowingHandlerAnswers500AndServerGoesOn) {
    Http http(dienst.Adresse());
    for (const char* pfad : {"kaputt", "ganz-kaputt", "kaputt"}) {
        const auto antwort = http.Hole(pfad);
        EXPECT_EQ(antwort.Status, 500);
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

    HttpDienst zweiter(dienst.Port());
    EXPECT_THROW(zweiter.Starte(), EinAusgabeFehler);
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
    dienst.Stoppe();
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
        if (PortVon(fd, false) != dienst.Port() && PortVon(fd, true) != dienst.Port()) continue;
        ++gesehen;
        if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0)
            ohne.push_back(std::to_string(fd) + (PortVon(fd, true) == dienst.Port() ? " (Client)" : " (Dienst)"));
    }
    EXPECT_GE(gesehen, 3);
    EXPECT_EQ(ohne, std::vector<std::string>{});
}

TEST(HttpDienst, ServesOnlyItsOwnAccountWhenAsked) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    HttpDienst dienst;
    std::atomic<int> aufrufe{0};
    dienst.Route("GET", "/zustand", [&](const HttpDienstAnfrage&) {
        ++aufrufe;
        return HttpDienstAntwort::Text("ok");
    });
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
        FAIL() << "bound a port another account holds";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_EQ(std::string(e.what()), "Der Port " + port + " auf 127.0.0.1 lässt sich nicht belegen. Port " + port +
                                             " gehört einem anderen Konto (uid " +
                                             std::to_string(attrappen::ZweitesKonto::Uid()) + ").");
    }
}

TEST(HttpDienst, RejectsMalformedPatterns) {
    HttpDienst dienst;
    const HttpDienstHandler leer = [](const HttpDienstAnfrage&) { return HttpDienstAntwort::Leer(200); };
    EXPECT_THROW(dienst.Route("GET", "ohne-strich", leer), ArgumentFehler);
    EXPECT_THROW(dienst.Route("GET", "/{*rest}/danach", leer), ArgumentFehler);
    EXPECT_THROW(dienst.Route("GET", "/x", nullptr), ArgumentFehler);
    dienst.Stoppe();  // never started: nothing to do
}

}  // namespace
}  // namespace orvane::plattform
