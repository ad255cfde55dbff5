// The mailbox against the stand-in service: baselines, fetch rounds, hand-over and formatting.

#include "helfer/Postfach.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using modell::Nachricht;
using plattform::DatumZeit;
using namespace std::chrono_literals;

// Clock and messages share this fixed time, so the ages in the tests are exact and do not depend
// on when they run.
const DatumZeit Mittag = DatumZeit::Aus(2030, 1, 1, 12);

// The defaults describe a direct message to chat s1, sent at noon. The tests look for the sender
// ab12cd34 and the word "hallo" in the output, so changing a default changes their expected texts.
Nachricht N(std::int64_t nr, std::string text = "hallo", std::string an = "chat:s1", DatumZeit zeit = Mittag) {
    return Nachricht{.Nr = nr, .Projekt = "p", .Von = "ab12cd34", .An = std::move(an), .Text = std::move(text),
                     .Zeit = zeit};
}

// A service whose message list grows as the test adds to it; answers those after `nach`.
class PostfachTest : public ::testing::Test {
protected:
    // The order of the members matters: the mailbox is built from the address of the service and a
    // pointer to the clock, so both must be declared before it.
    DienstAttrappe dienst;
    TestUhr uhr{Mittag};
    // Guards `alle`, which the service's answer reads while a test may add to it through Schreibe.
    std::mutex mutex;
    std::vector<Nachricht> alle;
    Postfach postfach{std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms), &uhr};

    void SetUp() override {
        dienst.AntworteMit("GET", "/api/nachrichten", [this](const DienstAttrappe::Anfrage& a) {
            // Without the parameter the number is 0 and the whole list is returned. With nach=40
            // only message 41 and later ones are.
            const auto nach = std::stoll(a.Parameter("nach").value_or("0"));
            plattform::JsonWert liste = plattform::JsonWert::array();
            std::lock_guard sperre(mutex);
            for (const auto& n : alle)
                if (n.Nr > nach) liste.push_back(plattform::Json::Lies(modell::ModellJson::Schreibe(n)));
            return DienstAttrappe::Antwort::Json(plattform::Json::Schreibe(liste));
        });
    }
    void Schreibe(Nachricht n) {
        std::lock_guard sperre(mutex);
        alle.push_back(std::move(n));
    }
};

TEST_F(PostfachTest, StartingChatSkipsHistoryAndGetsLaterMessagesOnce) {
    for (int i = 1; i <= 40; ++i) Schreibe(N(i));
    postfach.Lebt("s1", "p");
    // Sets the baseline at the newest message, number 40. Without this step the fetch would go by
    // the age of the messages, and all 40 carry the current time of the clock.
    postfach.MerkeAsync("s1", "p");
    postfach.AbholenAsync();
    EXPECT_EQ(postfach.Hole("s1"), std::nullopt);

    Schreibe(N(41, "neu"));
    EXPECT_EQ(postfach.Hole("s1"), std::nullopt);  // not before the fetch
    postfach.AbholenAsync();
    const auto text = postfach.Hole("s1");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("ab12cd34 → chat:s1: neu"), std::string::npos);
    EXPECT_EQ(text->find("hallo"), std::string::npos);
    // Number 41 was handed over already, so a further fetch must not bring it back.
    postfach.AbholenAsync();
    EXPECT_EQ(postfach.Hole("s1"), std::nullopt);
    EXPECT_EQ(postfach.Hole("unbekannt"), std::nullopt);
}

TEST_F(PostfachTest, EntryWithoutBaselineCountsOnlyTheLastThreeMinutesAndIsForgottenAfterHalfAnHour) {
    // 600,000,000 ticks of 100 ns are one minute. This message is therefore four minutes old and
    // outside the window of three, while the next one is one minute old and inside.
    Schreibe(N(1, "alt", "chat:s1", Mittag - plattform::Dauer::AusTicks(4 * 600'000'000LL)));
    Schreibe(N(2, "frisch", "chat:s1", Mittag - plattform::Dauer::AusTicks(1 * 600'000'000LL)));
    postfach.Lebt("s1", "p");  // the helper started while the chat ran
    postfach.AbholenAsync();
    auto text = postfach.Hole("s1");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("frisch"), std::string::npos);
    EXPECT_EQ(text->find("alt"), std::string::npos);

    // The entry was last reported alive at noon, so at 31 minutes it is past the half hour.
    uhr.Setze(Mittag + plattform::Dauer::AusTicks(31 * 600'000'000LL));
    postfach.AbholenAsync();  // forgets the entry
    // Sent at noon, the message is now 31 minutes old. An entry that had been kept would deliver
    // it, since its number is higher than 2; only a new entry treats it as read. That is how the
    // test sees the forgetting.
    Schreibe(N(3, "danach", "chat:s1", Mittag));
    postfach.Lebt("s1", "p");
    postfach.AbholenAsync();  // a new entry: everything older than 3 minutes counts as read
    EXPECT_EQ(postfach.Hole("s1"), std::nullopt);
}

TEST(PostfachText, ShowsTheLastFiveCutsLongBroadcastsAndKeepsOneLinePerMessage) {
    std::vector<Nachricht> sieben;
    for (int i = 1; i <= 7; ++i) sieben.push_back(N(i, "n" + std::to_string(i)));
    const auto text = Postfach::Text(sieben);
    const auto lokal = Mittag.Lokal();
    // Room for "HH:MM" and the closing zero. The time is taken from the local form of noon,
    // because Text prints local time and the test must pass in any time zone.
    char uhrzeit[6];
    std::snprintf(uhrzeit, sizeof uhrzeit, "%02d:%02d", lokal.Stunde(), lokal.Minute());
    std::string erwartet = "Steuerhof – neue Nachrichten (antworten mit dem MCP-Werkzeug nachricht):";
    // Of seven messages the last five, 3 to 7, are shown in order, and the remaining two are only
    // counted in the line below.
    for (int i = 3; i <= 7; ++i) erwartet += "\n- " + std::string(uhrzeit) + " ab12cd34 → chat:s1: n" + std::to_string(i);
    erwartet += "\n(+2 ältere, siehe Tafel)";
    EXPECT_EQ(text, erwartet);

    const std::string lang(500, 'x');
    // Only a message to "alle" is cut at 300 characters. The same 500 characters sent to one chat
    // stay whole, as the next check shows.
    const auto alle = Postfach::Text({N(1, lang, "alle")});
    EXPECT_TRUE(alle.ends_with(": " + std::string(300, 'x') + "… (ganz: nachrichten)"));
    EXPECT_TRUE(Postfach::Text({N(1, lang)}).ends_with(": " + lang));
    // A carriage return with a line feed becomes one blank, not two, so each message stays on one
    // line.
    EXPECT_TRUE(Postfach::Text({N(1, "a\r\nb\nc")}).ends_with(": a b c"));
}

TEST(PostfachText, KeepsOnlyTheShortLineOfTheLatestStateMessage) {
    const auto stand = [](std::int64_t nr, std::string commit) {
        return N(nr,
                 "Neuer Stand auf main: " + commit + " „x“ (gepusht von Chat 11111111 auf pc2; geändert: src, web). "
                 "Bitte nachführen",
                 "alle");
    };
    EXPECT_TRUE(Postfach::IstStand(stand(1, "a")));
    // The same beginning sent to a single chat is an ordinary message and keeps its normal line.
    EXPECT_FALSE(Postfach::IstStand(N(1, "Neuer Stand auf main: (gepusht von Chat 1", "chat:s1")));
    const auto text = Postfach::Text({stand(1, "aaaaaaaaa"), N(2, "normal"), stand(3, "bbbbbbbbb")});
    // Message 1 disappears because message 3 reports a later state. The short line keeps commit,
    // sender and changed folders and has no time of day.
    EXPECT_NE(text.find("chat:s1: normal\n- Neuer Stand auf main: bbbbbbbbb (von ab12cd34, geändert: src, web). "
                        "Vor Commit oder Merge nachführen."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("aaaaaaaaa"), std::string::npos);
    // A text without the expected parts must not fail: it is used whole as the heading, the place
    // of the commit stays empty, which gives the two blanks, and the part about changes is left
    // out.
    EXPECT_EQ(Postfach::StandZeile(N(1, "ohne Doppelpunkt")), "ohne Doppelpunkt:  (von ab12cd34). Vor Commit oder Merge nachführen.");
}

}  // namespace
}  // namespace orvane::helfer
