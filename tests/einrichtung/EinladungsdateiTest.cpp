/*
 * Checks how an invitation, a service address plus a code, is read from a small JSON file or a
 * pasted link, and how the file is found beside the program and deleted. File and link lead to the
 * same result type: an address without trailing slashes and a code, or nothing when any rule is
 * broken. Bad input therefore shows up as an empty optional, and just the search with an empty
 * folder throws. The last test also measures time and memory on extreme links.
 */
#include "einrichtung/Einladungsdatei.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/Grenzlauf.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using modell::EinladungDatei;

// The JSON of an invitation padded with blanks to exactly `laenge` bytes.
std::string Datei(std::string_view dienst, std::string_view code, std::size_t laenge = 0) {
    // The odd case of the keys is intended: the reader must match names regardless of case. The
    // values are inserted unescaped, so they must not contain quotes or backslashes.
    std::string text = "{\"Dienst\": \"" + std::string(dienst) + "\", \"CODE\": \"" + std::string(code) + "\"}";
    // The blanks go in before the closing brace, so the JSON stays valid and the size alone
    // decides. With the default of 0 nothing is added.
    if (text.size() < laenge) text.insert(text.size() - 1, laenge - text.size(), ' ');
    return text;
}

TEST(EinladungsdateiTest, LiestHoechstens4096BytesUndPrueftDieForm) {
    TempOrdner ordner;
    const auto lies = [&](std::string_view inhalt) { return Einladungsdatei::Lies(ordner.Schreibe("e.json", inhalt)); };
    // 4096 bytes is the largest size accepted; one more, as in the next line, gives nothing
    // although the JSON is still valid.
    EXPECT_EQ(lies(Datei(" https://h/p/ ", "c", 4096)), (EinladungDatei{.Dienst = "https://h/p", .Code = "c"}));
    EXPECT_EQ(lies(Datei("https://h", "c", 4097)), std::nullopt);
    // A UTF-8 byte order mark in front of the text is skipped.
    EXPECT_EQ(lies("\xEF\xBB\xBF" + Datei("https://h", "c")), (EinladungDatei{.Dienst = "https://h", .Code = "c"}));
    EXPECT_EQ(lies(Datei("https://h", std::string(100, 'x')))->Code.size(), 100u);
    // In order: a code of 101 characters where 100 still passes, an empty code, plain http to a
    // foreign host, an address with a user name, and broken JSON.
    for (const auto& schlecht : {Datei("https://h", std::string(101, 'x')), Datei("https://h", ""),
                                 Datei("http://example.org", "c"), Datei("https://u@h", "c"), std::string("{")}) {
        EXPECT_EQ(lies(schlecht), std::nullopt) << schlecht;
    }
    EXPECT_EQ(Einladungsdatei::Lies(ordner / "fehlt"), std::nullopt);
    EXPECT_EQ(Einladungsdatei::Lies(std::nullopt), std::nullopt);
    // Slashes are cut from the address, but the code keeps its blanks because it has to match
    // exactly.
    EXPECT_EQ(Einladungsdatei::Gueltig(EinladungDatei{.Dienst = "https://h//", .Code = " c "}),
              (EinladungDatei{.Dienst = "https://h", .Code = " c "}));
}

TEST(EinladungsdateiTest, FindetNebenDemProgrammUndNebenDemBuendel) {
    TempOrdner ordner;
    const auto innen = ordner / "X.app" / "Contents" / "MacOS";
    fs::create_directories(innen);
    // Three levels up from X.app/Contents/MacOS lies the folder that holds the bundle, where a
    // user would put the file. The trailing slashes must not shift that count.
    EXPECT_EQ(Einladungsdatei::Orte(innen.string() + "//"), (std::vector<fs::path>{innen, ordner.Pfad()}));
    EXPECT_EQ(Einladungsdatei::Orte(ordner.Pfad()), (std::vector<fs::path>{ordner.Pfad()}));
    EXPECT_EQ(Einladungsdatei::Finde(innen), std::nullopt);

    const auto aussen = ordner.Schreibe("einladung.json", Datei("https://h", "aussen"));
    EXPECT_EQ(Einladungsdatei::Finde(innen), aussen);
    const auto daneben = ordner.Schreibe("X.app/Contents/MacOS/einladung.json", Datei("https://h", "innen"));
    // Both files exist now, and the one right beside the program wins because its folder comes
    // first in Orte.
    EXPECT_EQ(Einladungsdatei::Finde(innen), daneben);
    EXPECT_THROW(Einladungsdatei::Finde(fs::path()), plattform::ArgumentFehler);

    Einladungsdatei::Loeschen(daneben);
    EXPECT_FALSE(fs::exists(daneben));
    // Deleting a second time must stay quiet, so callers need not check whether the file is still
    // there.
    EXPECT_NO_THROW(Einladungsdatei::Loeschen(daneben));
    EXPECT_NO_THROW(Einladungsdatei::Loeschen(std::nullopt));
}

TEST(EinladungsdateiTest, LinkGibtAdresseVorEinladungUndDenEntschluesseltenCode) {
    struct Fall {
        const char* link;
        std::optional<EinladungDatei> einladung;
    };
    const auto e = [](const char* dienst, const char* code) { return EinladungDatei{.Dienst = dienst, .Code = code}; };
    // The query and the slash before it are dropped, and the fragment is decoded, so "a%20b"
    // becomes "a b". The word einladung is case-sensitive and the code must not be empty. Plain
    // http passes for localhost only, and addresses with a user part or a backslash are refused.
    for (const Fall& fall : std::vector<Fall>{
             {"https://h/p/einladung/?x#a%20b", e("https://h/p", "a b")},
             {" https://h:8443/einladung#c ", e("https://h:8443", "c")},
             {"http://localhost/einladung#c", e("http://localhost", "c")},
             {"https://h/p/Einladung#x", std::nullopt},
             {"https://h/p/einladung", std::nullopt},
             {"https://h/p/einladung#", std::nullopt},
             {"http://example.org/einladung#c", std::nullopt},
             {"https://u:p@h/einladung#c", std::nullopt},
             {"http://127.0.0.1\\@evil.example/einladung#c", std::nullopt},
             {"   ", std::nullopt},
         }) {
        EXPECT_EQ(Einladungsdatei::AusLink(fall.link), fall.einladung) << fall.link;
    }
}

// Hostile pastes end within 2 s and 200 MB with no invitation: an overlong link is refused before
// it is read, and an address that is no clean text (raw or percent-encoded) is not taken in.
TEST(EinladungsdateiTest, FeindlicheLinksEndenSchnellOhneEinladung) {
    const std::string gut = "https://h/p/einladung#c";
    // The literal is split after \x07 because a hex escape would otherwise take the following b as
    // a further digit. The zero byte is appended as a character, since a plain literal would end
    // there when turned into a string.
    const std::vector<std::pair<const char*, std::string>> faelle = {
        {"100 MB", "https://h/" + std::string(100 << 20, 'a') + "/einladung#c"},
        {"100 MB Code", "https://h/einladung#" + std::string(100 << 20, 'c')},
        {"knapp zu lang", "https://h/" + std::string(Einladungsdatei::GroessterLink, 'a') + "/einladung#c"},
        {"Steuerzeichen", "https://h/a\x07" "b/einladung#c"},
        {"kodiertes Steuerzeichen", "https://h/a%0Db/einladung#c"},
        {"ungültiges UTF-8", "https://h/\xC3(/einladung#c"},
        {"kodiert ungültiges UTF-8", "https://h/%E2%82/einladung#c"},
        {"Nullzeichen", std::string("https://h/a") + '\0' + "b/einladung#c"},
    };
    for (const auto& [name, link] : faelle) {
        SCOPED_TRACE(name);
        const auto lauf = attrappen::Grenzlauf::Starte([&] {
            const auto einladung = Einladungsdatei::AusLink(link);
            // The run hands back text, so "keine" stands for no invitation, and an accepted link
            // would show its address in the failure.
            return einladung ? einladung->Dienst : std::string("keine");
        });
        // Time and memory mean nothing for a run that was cut off, so this stops the test first.
        ASSERT_TRUE(lauf.Beendet);
        EXPECT_LT(lauf.Rechensekunden, 2.0);
        EXPECT_LT(lauf.Megabyte, 200.0 * attrappen::Grenzlauf::Speicherfaktor);
        EXPECT_EQ(lauf.Antwort, "keine");
    }
    // Counterpart to the table: an ordinary link of the same form is still accepted, so the
    // refusals do not come from the form itself.
    EXPECT_EQ(Einladungsdatei::AusLink(gut), (EinladungDatei{.Dienst = "https://h/p", .Code = "c"}));
    const std::string amRand = "https://h/" + std::string(Einladungsdatei::GroessterLink - 22, 'a') + "/einladung#c";
    ASSERT_EQ(amRand.size(), Einladungsdatei::GroessterLink);
    EXPECT_TRUE(Einladungsdatei::AusLink(amRand).has_value());
}

}  // namespace
}  // namespace orvane::einrichtung
