/*
 * Checks reading and writing of the settings file against real files in temporary folders. The
 * tests put a file, or something that is no regular file, at the path, call Schreibe, Lies or
 * AusText, and compare raw bytes, permission bits or the parsed object. Bad input has two
 * outcomes: text that is not a strict JSON object counts as an empty object, while a path that
 * cannot be read as a file, or holds too much, ends in an exception. The tests share no state, as
 * each makes its own TempOrdner.
 */
#include "einrichtung/Einstellungsdatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/Json.h"
#include "tests/attrappen/Grenzlauf.h"
#include "tests/attrappen/Rechenzeit.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

// Gives the nine permission bits; the mask drops the file type, which st_mode also carries, so a
// private file compares equal to 0600. stat follows links. If it fails, the zeroed struct makes
// the result 0 and the expectation reports the failure without ending the test.
int Rechte(const fs::path& pfad) {
    struct stat info {};
    EXPECT_EQ(::stat(pfad.c_str(), &info), 0);
    return static_cast<int>(info.st_mode & 0777);
}

// Neither a nor b exists beforehand, so the write has to create both folders. The two nullopt
// lists add no member, and the text ends at the closing brace without a line break.
TEST(EinstellungsdateiTest, NeueDateiImNeuenOrdnerHaeltNurDieEigenenMitglieder) {
    TempOrdner ordner;
    const auto datei = ordner / "a" / "b" / "steuerhof.json";
    Einstellungsdatei::Schreibe(datei, "https://h", "k", "pc1", std::nullopt, std::nullopt, false);
    EXPECT_EQ(TempOrdner::Lies(datei), "{\n  \"dienst\": \"https://h\",\n  \"schluessel\": \"k\",\n  \"rechner\": \"pc1\"\n}");
    EXPECT_EQ(Rechte(datei), 0600);
    // The intermediate neighbour carries the key as well, so it must not stay behind after the
    // write.
    EXPECT_FALSE(fs::exists(ordner / "a" / "b" / "steuerhof.json.neu"));
}

TEST(EinstellungsdateiTest, FremdeMitgliederBleibenVorneUndEigeneWerdenAngehaengt) {
    TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json",
                                       R"({"port": 1, "Dienst": "alt", "werkzeuge": {"x": [1]}, "repos": {"z": "/z"}})");
    Einstellungsdatei::Schreibe(datei, "https://h", std::nullopt, "Büro <&'> PC",
                                Einstellungsdatei::Repos{{"a", "/Ä"}, {"B", std::nullopt}},
                                std::vector<std::string>{"x", "y"}, false);
    // Member names are matched with their case: Dienst stays as a foreign member and dienst is
    // appended. repos already exists, so it keeps its place while its value is replaced whole,
    // which drops z. B stands before a because the names come out in byte order, and a missing
    // path or key is written as null.
    EXPECT_EQ(TempOrdner::Lies(datei), R"({
  "port": 1,
  "Dienst": "alt",
  "werkzeuge": {
    "x": [
      1
    ]
  },
  "repos": {
    "B": null,
    "a": "/Ä"
  },
  "dienst": "https://h",
  "schluessel": null,
  "rechner": "Büro <&'> PC",
  "bauen": [
    "x",
    "y"
  ]
})");
}

TEST(EinstellungsdateiTest, LeereListenEntfernenNullLaesstStehenAlleGewinnt) {
    TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json", R"({"repos": {"p": "/p"}, "bauen": ["r"]})");
    // nullopt means leave as is: both members survive the write with their old values.
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::nullopt, false);
    auto objekt = Einstellungsdatei::Lies(datei);
    EXPECT_EQ(objekt["repos"], plattform::JsonWert::parse(R"({"p": "/p"})"));
    EXPECT_EQ(objekt["bauen"], plattform::JsonWert::parse(R"(["r"])"));

    // An empty Repos removes the member, and the last argument true writes the word alle although
    // a list is passed too.
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", Einstellungsdatei::Repos{}, std::vector<std::string>{"a"}, true);
    objekt = Einstellungsdatei::Lies(datei);
    EXPECT_FALSE(objekt.contains("repos"));
    EXPECT_EQ(objekt["bauen"], "alle");

    // An empty list removes bauen even when it held the word alle rather than an array.
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::vector<std::string>{}, false);
    EXPECT_FALSE(Einstellungsdatei::Lies(datei).contains("bauen"));
}

// A comment, a trailing comma and a valid value that is no object are treated alike: no exception,
// but an empty object. A caller of AusText therefore cannot tell broken text from an object
// without members.
TEST(EinstellungsdateiTest, NurStrengesJsonMitObjektZaehlt) {
    for (const char* text : {"// c\n{\"a\": 1}", "{\"a\": 1,}", "[1]", "\"x\"", "null", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Einstellungsdatei::AusText(text), plattform::JsonWert::object());
    }
    // The three bytes before the brace are the UTF-8 byte order mark, which is skipped rather than
    // counted as broken text.
    EXPECT_EQ(Einstellungsdatei::AusText("\xEF\xBB\xBF{\"a\": 1}")["a"], 1);
    TempOrdner ordner;
    EXPECT_EQ(Einstellungsdatei::Lies(ordner / "fehlt.json"), plattform::JsonWert::object());
}

TEST(EinstellungsdateiTest, UnlesbareDateiWirdVorDemUeberschreibenGesichert) {
    TempOrdner ordner;
    // The comment inside makes the whole text unreadable as strict JSON, so nothing of it can be
    // merged and port would be lost without the copy. The copy must match byte for byte and be
    // private, since the old text may hold a key.
    const std::string alt = "{\"port\": 5, // Kommentar\n \"schluessel\": \"geheim\"}";
    const auto datei = ordner.Schreibe("steuerhof.json", alt);
    Einstellungsdatei::Schreibe(datei, "d", "k", "r", std::nullopt, std::nullopt, false);
    const auto kopie = ordner / "steuerhof.json.unlesbar";
    EXPECT_EQ(TempOrdner::Lies(kopie), alt);
    EXPECT_EQ(Rechte(kopie), 0600);
    EXPECT_EQ(Einstellungsdatei::Lies(datei)["schluessel"], "k");
}

TEST(EinstellungsdateiTest, AlteNeuDateiWirdErsetztStattBeschrieben) {
    TempOrdner ordner;
    const auto datei = ordner / "steuerhof.json";
    // A stale neighbour that others may read, or a link planted in its place, must not receive the key.
    const auto fremd = ordner.Schreibe("fremd", "");
    // Opening the .neu name for plain writing would follow this link and put the key into fremd,
    // so the write has to make a new file under that name.
    fs::create_symlink(fremd, ordner / "steuerhof.json.neu");
    Einstellungsdatei::Schreibe(datei, "d", "geheim", "r", std::nullopt, std::nullopt, false);
    EXPECT_EQ(TempOrdner::Lies(fremd), "");
    EXPECT_EQ(Einstellungsdatei::Lies(datei)["schluessel"], "geheim");
    EXPECT_EQ(Rechte(datei), 0600);
}

// Binary mode and the length of the view keep each byte, a zero byte or broken UTF-8 included; an
// existing file is truncated.
void Lege(const fs::path& datei, std::string_view inhalt) {
    std::ofstream(datei, std::ios::binary) << inhalt;
}

std::string Gelesen(const fs::path& datei) { return plattform::Json::Schreibe(Einstellungsdatei::Lies(datei)); }

// symlink_status looks at the path itself, so a link that the write left in place yields the words
// for no file, which match no expected answer, even if its target is a good file.
std::string Geschrieben(const fs::path& datei) {
    Einstellungsdatei::Schreibe(datei, "https://h", "k", "pc", std::nullopt, std::nullopt, false);
    return fs::is_regular_file(fs::symlink_status(datei)) ? Gelesen(datei) : "keine Datei";
}

// What a user may find at the path, on the real file kinds: each read and each write ends within
// 2 s and 200 MB, with an error that names the path or with the object read or written. A write
// replaces what is no regular file unread, and leaves a file too large to read as it was.
TEST(EinstellungsdateiTest, FeindlicheDateienEndenSchnellMitFehlerOderObjekt) {
    TempOrdner ordner;
    const std::string geschrieben = R"({"dienst":"https://h","schluessel":"k","rechner":"pc"})";
    struct Fall {
        const char* name;
        std::function<void(const fs::path&)> anlegen;
        std::function<std::string(const fs::path&)> aufruf;
        std::string erwartet;  // the answer begins with it
    };
    // Opening a FIFO for reading blocks until a writer comes, unless it is opened in non-blocking
    // mode, so a plain read would hang here.
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const auto nullgeraet = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
    // ftruncate sets the size to 100 << 20 = 104,857,600 bytes without writing any data, so the
    // case is quick to set up.
    const auto riesig = [](const fs::path& p) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);
        ::close(fd);
    };
    // The string alone is as long as the limit, and the wrapping adds 8 bytes (6 before, 2 after),
    // so the file is just over it.
    const auto gross = [](const fs::path& p) {
        std::string text = "{\"a\":\"" + std::string(Einstellungsdatei::GroessteDatei, 'x') + "\"}";
        Lege(p, text);
    };
    // The folder inside keeps this one from being empty, so a rename over it or a plain remove
    // fails, and the write is expected to end in an error.
    const auto ordnerDa = [](const fs::path& p) { fs::create_directories(p / "innen"); };
    // The link names itself, so following it fails with too many levels instead of reaching a
    // file.
    const auto schleife = [](const fs::path& p) { fs::create_symlink(p.filename(), p); };
    const auto text = [](std::string inhalt) {
        return [inhalt](const fs::path& p) { Lege(p, inhalt); };
    };
    const std::string nicht = "Ausnahme: Die Einstellungen lassen sich nicht lesen: ";
    // The expected text is a prefix, so the errors need not spell out the path or the system's
    // reason. The row with the zero byte passes the length 9: 7 characters of a good object, the
    // zero and one brace. Without the length the string would end at the zero and the file would
    // be valid.
    const std::vector<Fall> faelle = {
        {"FIFO ohne Schreiber", fifo, Gelesen, nicht},
        {"über einen FIFO", fifo, Geschrieben, geschrieben},
        {"Verweis auf /dev/zero", nullgeraet, Gelesen, nicht},
        {"über den Verweis", nullgeraet, Geschrieben, geschrieben},
        {"100 MB", riesig, Gelesen, nicht},
        {"über 100 MB", riesig, Geschrieben, nicht},
        {"eine Zeichenkette über der Grenze", gross, Gelesen, nicht},
        {"ein Ordner", ordnerDa, Gelesen, nicht},
        {"über einen Ordner", ordnerDa, Geschrieben, "Ausnahme: Die Einstellungen lassen sich nicht schreiben: "},
        {"Verweisschleife", schleife, Gelesen, nicht},
        {"über die Schleife", schleife, Geschrieben, geschrieben},
        {"tief verschachtelt", text(std::string(100000, '[')), Gelesen, "{}"},
        {"ungültiges UTF-8", text("{\"a\":\"\xFF\xFE\"}"), Gelesen, "{}"},
        {"Nullzeichen", text(std::string("{\"a\":1}\0{", 9)), Gelesen, "{}"},
    };
    // Each case gets a numbered folder of its own, starting at fall1. The check after the loop
    // relies on the sixth row being the write over 100 MB, so a row added before it shifts that
    // number.
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto pfad = ordner / ("fall" + std::to_string(++nummer)) / "steuerhof.json";
        fs::create_directories(pfad.parent_path());
        fall.anlegen(pfad);
        const auto lauf = attrappen::Grenzlauf::Starte([&] { return fall.aufruf(pfad); });
        // A call that did not end stops the whole test, as its time, memory and answer would mean
        // nothing.
        ASSERT_TRUE(lauf.Beendet);
        EXPECT_LT(lauf.Rechensekunden, 2.0);
        EXPECT_LT(lauf.Megabyte, 200.0 * attrappen::Grenzlauf::Speicherfaktor);
        EXPECT_EQ(lauf.Antwort.substr(0, fall.erwartet.size()), fall.erwartet) << lauf.Antwort;
    }
    // The write refused the large file rather than replace what it could not keep.
    EXPECT_EQ(fs::file_size(ordner / "fall6" / "steuerhof.json"), std::uintmax_t{100} << 20);
}

// Every prefix of a good file is either the whole object or an empty one, never an error.
TEST(EinstellungsdateiTest, JederAnfangEinerGutenDateiIstObjektOderLeer) {
    TempOrdner ordner;
    const auto datei = ordner / "steuerhof.json";
    // The file holds a nested object, strings and the word alle, so that the cuts fall inside
    // different kinds of values.
    Einstellungsdatei::Schreibe(datei, "https://h", "k", "pc", Einstellungsdatei::Repos{{"p", "/r"}}, std::nullopt, true);
    const std::string gut = TempOrdner::Lies(datei);
    const auto ganz = Einstellungsdatei::Lies(datei);
    for (std::size_t n = 0; n < gut.size(); ++n) {
        const auto teil = ordner.Schreibe("teil.json", gut.substr(0, n));
        const auto gelesen = Einstellungsdatei::Lies(teil);
        // A cut that took nothing but trailing white space would still leave the whole object,
        // hence the second alternative.
        EXPECT_TRUE(gelesen == plattform::JsonWert::object() || gelesen == ganz) << n;
    }
}

namespace {

double SekundenJeMitglied(const fs::path& datei, int mitglieder) {
    std::string text = "{";
    // For 2 members the text is {"m0":0,"m1":1}; the names differ, so the count below equals
    // mitglieder. With 50,000 members it has 727,781 bytes, and it must stay within GroessteDatei
    // or the read would throw.
    for (int i = 0; i < mitglieder; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    Lege(datei, text + "}");
    // The size is checked inside the timed call, since a read that gave up early with an empty
    // object would look fast.
    return attrappen::KuerzesteRechenzeit(5, [&] {
               EXPECT_EQ(Einstellungsdatei::Lies(datei).size(), static_cast<std::size_t>(mitglieder));
           }) /
           mitglieder;
}

}  // namespace

// A lookup that walks the members makes 25 times the members take about 30 times as long per
// member.
// Read in linear time, the larger object costs at most three times as much per member even on a
// busy machine (its caches), far below the bound: CPU time leaves out the waits for a core.
TEST(EinstellungsdateiTest, VieleMitgliederLesenSichInLinearerZeit) {
    TempOrdner ordner;
    const double klein = SekundenJeMitglied(ordner / "klein.json", 2000);
    const double gross = SekundenJeMitglied(ordner / "gross.json", 50000);
    EXPECT_LT(gross, 10 * klein);
}

}  // namespace
}  // namespace orvane::einrichtung
