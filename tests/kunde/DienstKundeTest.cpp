/*
 * Checks what the client's other calls rest on: address and key, time limit and stop token,
 * shutdown, escaping, error texts, and the bounds on what is read. Each test builds its own
 * client, since address, key and limit vary, and most checks run against a fake service that
 * records what it receives. ErreichbarAsync serves as the simplest probe of a full round trip, and
 * the build-order list stands for list reads in general. The escaping and error-text functions are
 * static and need no service.
 */
#include "kunde/DienstKunde.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "kunde/DienstKundeMcp.h"
#include "kunde/Dienstfehler.h"
#include "plattform/Fehler.h"
#include "plattform/Schwaerzung.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

// A port on which nothing listens: the stand-in's, after it stopped.
std::string TotesZiel() {
    DienstAttrappe weg;
    // The address has to be read before the stop, while the port is still bound.
    const auto adresse = weg.Adresse();
    weg.Stoppe();
    return adresse;
}

TEST(DienstKunde, SendsTheKeyBelowTheNormalisedAddress) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
    // 204 instead of 200 shows that reachability takes a success without a body as well.
    dienst.Antworte("GET", "/dienst/api/ich", Antwort::Leer(204));
    const auto wurzel = dienst.Adresse();  // "http://127.0.0.1:<port>/"
    // Cuts the closing slash, which gives the first spelling a user might enter.
    const auto ohne = wurzel.substr(0, wurzel.size() - 1);
    struct Fall {
        std::string adresse;
        std::string basis;
    };
    // The base address ends in exactly one slash, whether none, one or two were given. Relative
    // paths such as api/ich are put behind it, so a missing slash would lose or merge the last
    // level.
    for (const auto& fall : {Fall{ohne, wurzel}, Fall{wurzel, wurzel}, Fall{wurzel + "/", wurzel},
                             Fall{wurzel + "dienst", wurzel + "dienst/"}, Fall{wurzel + "dienst/", wurzel + "dienst/"},
                             Fall{wurzel + "dienst//", wurzel + "dienst/"}}) {
        // Clears the record, so the count of 1 below shows that a single probe sends a single
        // request.
        dienst.Vergiss();
        DienstKunde kunde(fall.adresse, "k");
        EXPECT_EQ(kunde.BasisAdresse(), fall.basis) << fall.adresse;
        EXPECT_TRUE(kunde.ErreichbarAsync()) << fall.adresse;
        ASSERT_EQ(dienst.Anzahl(), 1u);
        const auto anfrage = dienst.Anfragen()[0];
        EXPECT_EQ(anfrage.Methode, "GET");
        EXPECT_EQ(anfrage.Ziel, "/" + fall.basis.substr(wurzel.size()) + "api/ich") << fall.adresse;
        EXPECT_EQ(anfrage.Kopfzeilen.Wert("Authorization"), "Bearer k");
    }
    // An empty address, one without a scheme, a bare path and a scheme other than HTTP are refused
    // in the constructor, before any request could carry the key.
    for (const char* falsch : {"", "dienst.example", "/api", "ftp://x/"})
        EXPECT_THROW(DienstKunde(falsch, "k"), plattform::ArgumentFehler) << falsch;
}

// A refusal whose body repeats the Authorization header: the key never reaches an error text.
TEST(DienstKunde, ARefusalEchoingTheKeyLosesIt) {
    // The slash matters: JSON may write it as \/, so the key can come back in two spellings.
    const std::string kanarie = "KANARIE-dienst-51a7c0/e9";
    DienstAttrappe dienst;
    // The body holds the key once as it is and once with the escaped slash; both have to go. The
    // second raw string needs the delimiter x because its text contains a bracket followed by a
    // quote, which would end a plain one.
    const auto echo =
        Antwort::Json(R"({"detail":"abgelehnt: Bearer )" + kanarie + R"x( (JSON: KANARIE-dienst-51a7c0\/e9)"})x", 401);
    dienst.Antworte("POST", "/api/ablage/weitergaben", echo);
    dienst.Antworte("GET", "/api/ki-vorrang", echo);
    DienstKundeMcp kunde(dienst.Adresse(), kanarie);
    const auto weitergabe = kunde.WeitergabeAnfordernAsync("o/r", "k", "a.bin", "pc2", "pc1");
    ASSERT_TRUE(weitergabe.Fehler);
    // Through the tools' bare call client, as they read many answers.
    const auto roh = Dienstfehler::TextAsync(kunde.Aufrufclient().Hole("api/ki-vorrang"));
    for (const auto& text : {*weitergabe.Fehler, roh}) {
        // Searching for the beginning of the key also finds a leftover from a partial replacement.
        // The marker checked next shows that the text was redacted and not merely lost.
        EXPECT_EQ(text.find("KANARIE"), std::string::npos) << text;
        EXPECT_NE(text.find(plattform::Schwaerzung::Marke), std::string::npos) << text;
    }
}

TEST(DienstKunde, UnreachableInEveryWayOfFailing) {
    DienstAttrappe dienst;
    DienstKunde kunde(dienst.Adresse(), "k", 150ms);
    // Reachable means accepted too: a 401 counts as unreachable although the service did answer.
    for (auto antwort : {Antwort::Leer(401), Antwort::Leer(500), Antwort::Verbindungsabbruch(),
                         Antwort::Leer(200).MitVerzoegerung(1s)}) {
        dienst.Antworte("GET", "/api/ich", antwort);
        const auto anfang = std::chrono::steady_clock::now();
        EXPECT_FALSE(kunde.ErreichbarAsync());
        // Below the 1s delay of the last case, so a client that waited for the late answer would
        // fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, 900ms);
    }
    EXPECT_FALSE(DienstKunde(TotesZiel(), "k").ErreichbarAsync());

    dienst.Antworte("GET", "/api/ich", Antwort::Leer(200));
    std::stop_source stop;
    // The stop is requested before the call begins. The call reports false without raising, and
    // the next one without a token succeeds, so a stopped call leaves the client usable.
    stop.request_stop();
    EXPECT_FALSE(kunde.ErreichbarAsync(stop.get_token()));
    EXPECT_TRUE(kunde.ErreichbarAsync());
}

TEST(DienstKunde, DisposeEndsPendingCallsAndRefusesNewOnes) {
    DienstAttrappe dienst;
    // Longer than the 2s waited below, so the call can end in time just through Dispose.
    dienst.Antworte("GET", "/api/ich", Antwort::Leer(200).MitVerzoegerung(5s));
    DienstKunde kunde(dienst.Adresse(), "k");
    // Declared after kunde on purpose of lifetime: the future from std::async waits in its
    // destructor, so even an early exit through ASSERT ends the thread before the client is gone.
    auto laeuft = std::async(std::launch::async, [&] { return kunde.ErreichbarAsync(); });
    // Without this wait Dispose could come before the request, and the call would be refused as
    // new instead of ended while pending.
    ASSERT_TRUE(dienst.WarteAuf(1));
    kunde.Dispose();
    ASSERT_EQ(laeuft.wait_for(2s), std::future_status::ready);
    // A call cut off by Dispose ends quietly with false; one made afterwards raises
    // ObjektEntsorgt.
    EXPECT_FALSE(laeuft.get());
    EXPECT_THROW(kunde.ErreichbarAsync(), plattform::ObjektEntsorgt);
    // These calls turn other failures into an empty list or none. Use after Dispose is an error of
    // the caller and must come through even here.
    EXPECT_THROW(kunde.BauauftraegeAsync("pc1"), plattform::ObjektEntsorgt);
    EXPECT_THROW(kunde.ErgebnisHolenAsync(1, "a", "/nirgends/a"), plattform::ObjektEntsorgt);
}

TEST(DienstKunde, ErrorText) {
    const std::string keinRecht = "Kein Recht „ausrollen“ (in /verwaltung je Schlüssel vergeben).";
    // For 404 the body is ignored and the missing right is named; other statuses give status,
    // colon and the body untrimmed.
    EXPECT_EQ(DienstKunde::Fehlertext(404, ""), keinRecht);
    EXPECT_EQ(DienstKunde::Fehlertext(404, "was auch immer"), keinRecht);
    EXPECT_EQ(DienstKunde::Fehlertext(409, ""), "409: ");
    EXPECT_EQ(DienstKunde::Fehlertext(500, " B\n"), "500:  B\n");
    // The secret transfers name their own right, whatever the body.
    EXPECT_EQ(DienstKunde::GeheimnisFehlertext(404, "was auch immer"),
              "Kein Recht „Geheimnisse“ (in /verwaltung je Schlüssel vergeben).");
    EXPECT_EQ(DienstKunde::GeheimnisFehlertext(500, "B"), "500: B");
}

TEST(DienstKunde, EscapedPathsAndValues) {
    struct Fall {
        std::string_view pfad;
        std::string_view erwartet;
    };
    // Pfad keeps slashes, even doubled, leading or closing ones, and escapes what lies between.
    // Non-ASCII text is escaped by its UTF-8 bytes, so ä becomes %C3%A4.
    for (const auto& fall : {Fall{"bin/app-1.0_x~y.zip", "bin/app-1.0_x~y.zip"}, Fall{"a b", "a%20b"},
                             Fall{"x#y/z?", "x%23y/z%3F"}, Fall{"a\\b/c", "a%5Cb/c"}, Fall{"a//b", "a//b"},
                             Fall{"/a/", "/a/"}, Fall{"", ""}, Fall{"Bericht ä%.txt", "Bericht%20%C3%A4%25.txt"}})
        EXPECT_EQ(DienstKunde::Pfad(fall.pfad), fall.erwartet) << fall.pfad;
    // Daten escapes the slash too, along with + & and =, which have a meaning of their own in a
    // query.
    EXPECT_EQ(DienstKunde::Daten("PC 1/ä+&="), "PC%201%2F%C3%A4%2B%26%3D");

    // A segment of only dots would be resolved away; every other value is escaped as data.
    for (const auto& fall : {Fall{".", "%2E"}, Fall{"..", "%2E%2E"}, Fall{"...", "..."}, Fall{".a", ".a"},
                             Fall{"a..", "a.."}, Fall{"pc 1/..", "pc%201%2F.."}, Fall{"", ""}})
        EXPECT_EQ(DienstKunde::Segment(fall.pfad), fall.erwartet) << fall.pfad;
}

// The generic list read, through the build-order list.
TEST(DienstKunde, ListReadGivesAnEmptyListForEveryFailure) {
    DienstAttrappe dienst;
    DienstKunde kunde(dienst.Adresse(), "k", 150ms);
    // A refusal counts even with a good body. A single unreadable record, "sieben" as a number,
    // empties the whole list instead of giving a partial one.
    for (auto antwort : {Antwort::Json(R"([{"nr":7}])", 500), Antwort::Json(R"({"nr":7})"), Antwort::Json("null"),
                         Antwort::Json("[{\"nr\":"), Antwort::Json(R"([{"nr":"sieben"}])"), Antwort::Verbindungsabbruch(),
                         Antwort::Json("[]").MitVerzoegerung(1s)}) {
        dienst.Antworte("GET", "/api/bauauftraege", antwort);
        EXPECT_TRUE(kunde.BauauftraegeAsync("pc1").empty()) << antwort.Inhalt;
    }
    EXPECT_TRUE(DienstKunde(TotesZiel(), "k").BauauftraegeAsync("pc1").empty());

    // Property names match regardless of case, and a number may arrive as a string: "Nr":"8" is
    // read as 8.
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json(R"([{"nr":7,"vorschrift":"web"},{"Nr":"8"}])"));
    // The calls above are recorded too; clearing them makes index 0 the request made next.
    dienst.Vergiss();
    const auto liste = kunde.BauauftraegeAsync("PC 1/ä");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Nr, 7);
    EXPECT_EQ(liste[0].Vorschrift, "web");
    EXPECT_EQ(liste[1].Nr, 8);
    EXPECT_EQ(dienst.Anfragen()[0].Abfrage, "rechner=PC%201%2F%C3%A4");
}

// What a round reads whole is bounded by what the service sends: a list is refused above its
// size or its count of records, a package may be larger.
TEST(DienstKunde, AnswersAreBoundedByWhatTheServiceSends) {
    DienstAttrappe dienst;
    DienstKunde kunde(dienst.Adresse(), "k");
    const auto liste = [](std::size_t anzahl, std::string_view element) {
        std::string text = "[";
        for (std::size_t i = 0; i < anzahl; ++i) {
            if (i > 0) text.push_back(',');
            text += element;
        }
        return text + "]";
    };
    // One record is 1023 bytes long, 1024 with its comma.
    const std::string gross = R"({"nr":1,"protokoll":")" + std::string(1000, 'p') + R"("})";
    // Rounding down and adding one gives the smallest count whose records alone exceed the limit.
    // A hundred fewer leave room for the commas and brackets.
    const std::size_t ueberGrenze = DienstKunde::HoechsteAntwort / gross.size() + 1;
    struct Fall {
        std::string Inhalt;
        std::size_t Erwartet;
    };
    // The two bounds are tried apart. The large records break the size limit; the tiny ones break
    // the count: 20,000 times "{}" is 60,001 bytes and passes, one more adds three bytes and is
    // refused. Refused means an empty list, not a shortened one.
    for (const auto& fall : {Fall{liste(ueberGrenze - 100, gross), ueberGrenze - 100}, Fall{liste(ueberGrenze, gross), 0},
                             Fall{liste(20'000, "{}"), 20'000}, Fall{liste(20'001, "{}"), 0}}) {
        dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json(fall.Inhalt));
        EXPECT_EQ(kunde.BauauftraegeAsync("pc1").size(), fall.Erwartet) << fall.Inhalt.size();
    }

    // An image 1000 bytes above the list limit still arrives whole, because packages are read
    // under a larger bound.
    const std::string bild(DienstKunde::HoechsteAntwort + 1000, 'b');
    dienst.Antworte("GET", "/api/auftraege/bilder/3", Antwort::Text(bild));
    const auto geholt = kunde.AuftragsbildAsync("p", 3);
    ASSERT_TRUE(geholt);
    EXPECT_EQ(geholt->size(), bild.size());
}

}  // namespace
}  // namespace orvane::kunde
