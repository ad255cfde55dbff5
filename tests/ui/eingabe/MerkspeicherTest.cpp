/*
 * Checks a store that keeps small texts under short keys, one text file per key. The static rules
 * for keys and values are tested first, then the folder chosen for an application, then writing,
 * reading and deleting. The last test puts files into the folder by hand, past the store's own
 * write path, to show what a read makes of foreign encodings, oversized content and entries that
 * are no regular files. Each file test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/eingabe/DateiMerkspeicher.h"
#include "ui/eingabe/Merkspeicher.h"

namespace orvane::ui {
namespace {

using attrappen::TempOrdner;

// Turns the outcome of the key check into a string that can be compared: the error text for a
// refused key, an empty string for an accepted one. On the way it also checks that the error names
// the right parameter.
std::string Meldung(const std::optional<std::string>& schluessel) {
    try {
        Merkspeicher::PruefeSchluessel(schluessel);
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "schluessel");
        return e.what();
    }
    return "";
}

TEST(MerkspeicherTest, Schluesselregel) {
    for (const std::string& gut : std::vector<std::string>{"a", "gpu.schnittstelle", "_x", "-", "A9.b_c-d", std::string(64, 'k')})
        EXPECT_EQ(Meldung(gut), "") << gut;
    // Keys become file names, so separators, a leading dot and a trailing line break are refused.
    // The length limit lies between the 64 characters accepted above and the 65 here.
    for (const std::string& schlecht : std::vector<std::string>{"", ".x", "a b", "\u00E4", std::string(65, 'k'), "a\n", "a/b", "..", "a\\b"})
        EXPECT_EQ(Meldung(schlecht), "„" + schlecht + "“ ist kein Merkschlüssel (1 bis 64 Zeichen aus A–Z, 0–9, . _ -).")
            << schlecht;
    // A missing key gives the same message as an empty one.
    EXPECT_EQ(Meldung(std::nullopt), "„“ ist kein Merkschlüssel (1 bis 64 Zeichen aus A–Z, 0–9, . _ -).");
    EXPECT_NO_THROW(Merkspeicher::PruefeWert(std::nullopt));
    try {
        Merkspeicher::PruefeWert(std::string(65537, 'w'));
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(std::string(e.what()), "Ein gemerkter Wert hat höchstens 65536 Zeichen.");
        EXPECT_EQ(e.Parameter(), "wert");
    }
}

TEST(MerkspeicherTest, AnwendungsspeicherLiegtUnterDenLokalenDaten) {
    TempOrdner t;
    // The redirection has to exist before FuerAnwendung, which derives its folder from the local
    // data path.
    plattform::Ordner::Umlenkung umlenkung({.LokaleDaten = t / "daten"});
    const auto speicher = DateiMerkspeicher::FuerAnwendung("Orvane.UI");
    EXPECT_EQ(speicher.Ordner(), t / "daten" / "Orvane" / "Orvane.UI" / "Merkspeicher");
    EXPECT_EQ(speicher.Pfad("gpu.schnittstelle"), speicher.Ordner() / "gpu.schnittstelle.txt");
    // Nothing has been written yet, and reading a missing value yields no value instead of an
    // error.
    EXPECT_EQ(speicher.Lies("gpu.schnittstelle"), std::nullopt);
    speicher.Schreibe("gpu.schnittstelle", "vulkan \u00E4");
    EXPECT_EQ(speicher.Lies("gpu.schnittstelle"), "vulkan \u00E4");
    EXPECT_EQ(TempOrdner::Lies(speicher.Pfad("gpu.schnittstelle")), "vulkan \u00E4");  // UTF-8, no mark
    EXPECT_THROW(DateiMerkspeicher::FuerAnwendung("../weg"), plattform::ArgumentFehler);
    EXPECT_THROW(DateiMerkspeicher(""), plattform::ArgumentFehler);
}

TEST(MerkspeicherTest, SchreibenLesenLoeschen) {
    TempOrdner t;
    const DateiMerkspeicher s(t / "neu" / "speicher");  // the folder is made by the first write
    // An empty text is a stored value, distinct from a missing one; writing nullopt further down
    // is what deletes.
    s.Schreibe("k", "");
    EXPECT_EQ(s.Lies("k"), "");
    s.Schreibe("k", std::string(65536, 'v'));
    EXPECT_EQ(s.Lies("k"), std::string(65536, 'v'));
    EXPECT_THROW(s.Schreibe("k", std::string(65537, 'v')), plattform::ArgumentFehler);
    EXPECT_EQ(s.Lies("k"), std::string(65536, 'v'));  // refused before anything was touched
    EXPECT_THROW(s.Schreibe(".x", "v"), plattform::ArgumentFehler);
    EXPECT_THROW(s.Lies(".x"), plattform::ArgumentFehler);
    s.Schreibe("k", std::nullopt);
    EXPECT_EQ(s.Lies("k"), std::nullopt);
    s.Schreibe("k", std::nullopt);  // nothing to delete
    // Only the value files remain: no temporary neighbour is left behind.
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(s.Ordner())) ++dateien;
    EXPECT_EQ(dateien, 0);
}

TEST(MerkspeicherTest, DateienVonHandUndFremdeDateiarten) {
    TempOrdner t;
    const DateiMerkspeicher s(t.Pfad());
    // One character over the limit. Writing such a value throws, but finding one on disk counts as
    // no value.
    t.Schreibe("lang.txt", std::string(65537, 'x'));
    EXPECT_EQ(s.Lies("lang"), std::nullopt);
    t.Schreibe("genau.txt", "\xEF\xBB\xBF" + std::string(65536, 'x'));
    EXPECT_EQ(s.Lies("genau"), std::string(65536, 'x'));  // the byte-order mark is honoured, not returned
    std::string dreibyte;
    // The euro sign takes three bytes in UTF-8, so 65536 of them make 196608 bytes, and the mark
    // adds three. The limit counts characters, so a bound of 65536 bytes would wrongly refuse this
    // file.
    for (int i = 0; i < 65536; ++i) dreibyte += "\u20AC";
    t.Schreibe("euro.txt", "\xEF\xBB\xBF" + dreibyte);  // 196611 bytes: the longest value there is
    EXPECT_EQ(s.Lies("euro"), dreibyte);
    t.Schreibe("zulang.txt", "\xEF\xBB\xBF" + dreibyte + "x");
    EXPECT_EQ(s.Lies("zulang"), std::nullopt);
    // The length is given because the text contains zero bytes, where a plain C string would end.
    // The literal is split so that the letter a is not read as a further hex digit of the escape
    // before it.
    t.Schreibe("utf16.txt", std::string("\xFF\xFE" "a\0\xE4\0", 6));
    EXPECT_EQ(s.Lies("utf16"), "a\u00E4");
    // A byte that is not valid UTF-8 becomes the replacement character, and the rest of the value
    // survives.
    t.Schreibe("kaputt.txt", "a\xFF");
    EXPECT_EQ(s.Lies("kaputt"), "a\uFFFD");

    {
        // The stream is a temporary, so the empty file is created and closed before it is resized.
        std::ofstream((t / "riesig.txt").string());
    }
    std::filesystem::resize_file(t / "riesig.txt", std::uintmax_t{1} << 32);  // sparse: 4 GiB not on disk
    EXPECT_EQ(s.Lies("riesig"), std::nullopt);  // read no further than the longest value
    std::filesystem::create_directory(t / "ordner.txt");
    EXPECT_EQ(s.Lies("ordner"), std::nullopt);
    ASSERT_EQ(::mkfifo((t / "rohr.txt").c_str(), 0600), 0);
    EXPECT_EQ(s.Lies("rohr"), std::nullopt);  // a pipe without writer would block a plain read
    std::filesystem::create_symlink("/dev/zero", t / "null.txt");
    EXPECT_EQ(s.Lies("null"), std::nullopt);  // an endless device is not read
    std::filesystem::create_symlink(t / "genau.txt", t / "verweis.txt");
    EXPECT_EQ(s.Lies("verweis"), std::string(65536, 'x'));  // a link to a regular file is read
}

}  // namespace
}  // namespace orvane::ui
