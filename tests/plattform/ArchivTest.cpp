/*
 * Exercises packing and unpacking of zip, tar and tar.gz archives, and plain gzip data, against a
 * temporary folder. Most tests run once per format and follow one pattern: Baue writes an archive
 * in memory, Speichere puts it on disk, Archiv::Entpacke unpacks it, and Meldung returns the text
 * of the refusal. They pin what may land on disk, namely no entry outside the target, nothing
 * written through a link and no write permission for others. Error types matter as much as texts:
 * invalid archive content, trouble with files on disk and failures in a caller's callback stay
 * apart.
 */
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace orvane::plattform {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

// Far above what the test archives need, so a refusal in a test that uses it never comes from
// these limits.
constexpr Entpackgrenzen Grosszuegig{.Eintraege = 1000, .Bytes = 1 << 20};

const char* FormatName(ArchivFormat f) {
    switch (f) {
        case ArchivFormat::Zip: return "zip";
        case ArchivFormat::Tar: return "tar";
        case ArchivFormat::TarGz: return "tar.gz";
    }
    return "?";
}

// The view over a literal ends before its terminating zero, so AlsByteVektor("ok") has two bytes.
Bytes AlsByteVektor(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Builds an archive in memory with the writer, one call per entry.
template <typename F>
Bytes Baue(ArchivFormat format, F&& eintraege) {
    // The writer's callback holds a reference to this vector, so it is declared first and outlives
    // the writer.
    Bytes archiv;
    ArchivSchreiber schreiber([&archiv](ByteSicht s) { archiv.insert(archiv.end(), s.begin(), s.end()); },
                              format);
    // Schliesse has to follow the last entry and come before the return, because the end of the
    // archive is only written then.
    eintraege(schreiber);
    schreiber.Schliesse();
    return archiv;
}

// Returns the full path, which can go straight into Entpacke.
fs::path Speichere(const TempOrdner& ordner, const std::string& name, const Bytes& daten) {
    return ordner.Schreibe(name, std::string(daten.begin(), daten.end()));
}

// Only UngueltigeDaten is caught; another exception leaves the function and fails the test.
// Without an exception the fixed text comes back, which matches no expected message.
std::string Meldung(const std::function<void()>& tat) {
    try {
        tat();
    } catch (const UngueltigeDaten& f) {
        return f.Meldung();
    }
    return "(keine UngueltigeDaten)";
}

// Each TEST_P of this suite runs once for every format listed in INSTANTIATE_TEST_SUITE_P below.
class ArchivFormate : public ::testing::TestWithParam<ArchivFormat> {};

TEST_P(ArchivFormate, FolderRoundTripKeepsContentModesAndEmptyFolders) {
    TempOrdner tmp;
    tmp.Schreibe("quelle/a.txt", "alpha");
    // The length is given because the content starts with a zero byte, where a plain literal would
    // end.
    tmp.Schreibe("quelle/unter/tiefer/b.bin", std::string("\0\1\2", 3));
    tmp.Schreibe("quelle/Grüße/ä.txt", "umlaut");
    auto werkzeug = tmp.Schreibe("quelle/bin/werkzeug", "#!/bin/sh\n");
    // This is mode 0744; the check after unpacking looks at the owner's execute bit only.
    fs::permissions(werkzeug, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(tmp / "quelle/leer");
    tmp.Schreibe("draussen.txt", "geheim");
    fs::create_symlink(tmp / "draussen.txt", tmp / "quelle/verweis");

    // The archive lies beside "quelle", not in it, so packing the folder cannot pick up its own
    // output.
    auto archiv = tmp / "paket.archiv";
    Archiv::PackeOrdner(tmp / "quelle", archiv, GetParam());
    EntpackErgebnis e = Archiv::Entpacke(archiv, tmp / "ziel", Grosszuegig);

    // Four regular files; the empty folder and the link are not counted.
    EXPECT_EQ(e.Dateien, 4u);
    // In order: "alpha", the three raw bytes, "umlaut" and the ten bytes of the script line.
    EXPECT_EQ(e.Bytes, 5u + 3u + 6u + 10u);
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/a.txt"), "alpha");
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/unter/tiefer/b.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/Grüße/ä.txt"), "umlaut");
    EXPECT_TRUE(fs::is_directory(tmp / "ziel/leer"));
    EXPECT_NE(fs::status(tmp / "ziel/bin/werkzeug").permissions() & fs::perms::owner_exec, fs::perms::none);
    // The link was neither followed nor stored.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "ziel/verweis")));
}

TEST_P(ArchivFormate, InMemoryEntriesRoundTrip) {
    // The modes differ so that a fixed default in the reader would show: 0600 has to come back as
    // 0600.
    std::vector<ArchivEintrag> eintraege{
        {.Name = "ordner/", .Inhalt = {}, .IstOrdner = true, .Modus = 0755},
        {.Name = "ordner/datei.json", .Inhalt = AlsByteVektor("{\"a\":1}"), .IstOrdner = false, .Modus = 0644},
        {.Name = "leer.txt", .Inhalt = {}, .IstOrdner = false, .Modus = 0600},
    };
    auto gelesen = Archiv::Lies(Archiv::Packe(eintraege, GetParam()), Grosszuegig);
    ASSERT_EQ(gelesen.size(), 3u);
    EXPECT_TRUE(gelesen[0].IstOrdner);
    EXPECT_EQ(gelesen[1].Name, "ordner/datei.json");
    EXPECT_EQ(gelesen[1].Inhalt, eintraege[1].Inhalt);
    EXPECT_EQ(gelesen[2].Name, "leer.txt");
    EXPECT_EQ(gelesen[2].Modus, 0600u);
}

TEST_P(ArchivFormate, NamesThatClimbOutAreRefused) {
    // The message shows the name with backslashes turned into slashes, as it was checked.
    struct Fall {
        std::string name, gezeigt;
    };
    std::vector<Fall> faelle{{"../x", "../x"},
                             {"/etc/x", "/etc/x"},
                             {"a/../../x", "a/../../x"},
                             {"C:x", "C:x"},
                             {"a\\..\\..\\x", "a/../../x"}};
    // The empty name is refused on reading as well, which only the tar formats can show.
    if (GetParam() != ArchivFormat::Zip) faelle.push_back({"", ""});  // zip cannot even store it
    for (const auto& [name, gezeigt] : faelle) {
        SCOPED_TRACE(name);
        TempOrdner tmp;
        // The good entry comes first to show that unpacking works entry by entry: a refusal stops
        // it but does not take back what was already written.
        Bytes archiv = Baue(GetParam(), [&](ArchivSchreiber& s) {
            s.Eintrag("gut.txt", AlsByteVektor("ok"));
            s.Eintrag(name, AlsByteVektor("boese"));
        });
        // The target lies two levels deep so that an escaping name would still end up inside the
        // temporary folder. From ziel/tief, "../x" and "a/../../x" would both give ziel/x, which
        // is checked below.
        EXPECT_EQ(Meldung([&] { Archiv::Entpacke(Speichere(tmp, "a", archiv), tmp / "ziel/tief", Grosszuegig); }),
                  "Unzulässiger Name im Archiv: " + gezeigt);
        EXPECT_TRUE(fs::exists(tmp / "ziel/tief/gut.txt"));  // written before the refusal
        EXPECT_FALSE(fs::exists(tmp / "ziel/x"));
        EXPECT_FALSE(fs::exists(tmp / "x"));
    }
}

TEST_P(ArchivFormate, LinksStayInsideAndNothingIsWrittenThroughThem) {
    TempOrdner tmp;
    // Neither lib/ nor bin/ has an entry of its own; unpacking has to create both folders.
    Bytes gut = Baue(GetParam(), [](ArchivSchreiber& s) {
        s.Eintrag("lib/werkzeug", AlsByteVektor("x"));
        s.Verweis("bin/werkzeug", "../lib/werkzeug");
    });
    Archiv::Entpacke(Speichere(tmp, "gut.archiv", gut), tmp / "gut", Grosszuegig);
    EXPECT_EQ(fs::read_symlink(tmp / "gut/bin/werkzeug"), "../lib/werkzeug");  // stays relative
    EXPECT_EQ(TempOrdner::Lies(tmp / "gut/bin/werkzeug"), "x");

    struct Fall {
        const char* verweis;
        const char* ziel;
        const char* danach;  // a file entry after the link, or nullptr
        std::string meldung;
    };
    // A link's target is resolved from the folder the link lies in. For a/l the first ".." of
    // "../.." reaches the unpack folder and the second leaves it. A link to "." does not leave it,
    // but pointing at the unpack folder itself is refused with the same message.
    const Fall faelle[] = {
        {"l", "../../etc", nullptr, "Verweis l zeigt aus dem Ziel hinaus."},
        {"a/l", "../..", nullptr, "Verweis a/l zeigt aus dem Ziel hinaus."},
        {"l", "/etc/passwd", nullptr, "Verweis l zeigt aus dem Ziel hinaus."},
        {"l", ".", nullptr, "Verweis l zeigt aus dem Ziel hinaus."},
        // The link itself is harmless; an entry below it could be led anywhere later.
        {"l", "unter", "l/x", "Eintrag l/x liegt hinter einem Verweis."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.verweis + std::string(" -> ") + f.ziel);
        Bytes archiv = Baue(GetParam(), [&](ArchivSchreiber& s) {
            s.Ordner("unter/");
            s.Verweis(f.verweis, f.ziel);
            if (f.danach) s.Eintrag(f.danach, AlsByteVektor("boese"));
        });
        EXPECT_EQ(Meldung([&] { Archiv::Entpacke(Speichere(tmp, "a", archiv), tmp / "ziel", Grosszuegig); }),
                  f.meldung);
        // Each case needs an empty target; the folder "unter" left by the previous one would
        // otherwise get in the way.
        fs::remove_all(tmp / "ziel");
    }

    // Each link looks inside on its own, but "m/c/.." is the folder above "unter", not "m": the
    // second link climbs through the first one out of the target. Refused in either order.
    for (bool erstDerWeg : {true, false}) {
        SCOPED_TRACE(erstDerWeg);
        Bytes archiv = Baue(GetParam(), [&](ArchivSchreiber& s) {
            s.Ordner("unter/");
            if (erstDerWeg) s.Verweis("m/c", "../unter");
            // Read as plain text, m/c/../../draussen stays inside as "draussen". Followed on disk,
            // m/c leads to ziel/unter, the first ".." to ziel and the second out of it.
            s.Verweis("b", "m/c/../../draussen");
            // In this order m/c does not exist yet when b is read, so looking at the disk at that
            // moment would not reveal where b leads.
            if (!erstDerWeg) s.Verweis("m/c", "../unter");
        });
        EXPECT_EQ(Meldung([&] { Archiv::Entpacke(Speichere(tmp, "a", archiv), tmp / "ziel", Grosszuegig); }),
                  "Verweis b zeigt aus dem Ziel hinaus.");
        fs::remove_all(tmp / "ziel");
    }

    // Without links allowed they are skipped, outside targets included.
    Bytes boese = Baue(GetParam(), [](ArchivSchreiber& s) { s.Verweis("l", "../../etc"); });
    // With links switched off the bad one is no error. The check below uses symlink_status because
    // exists would follow a dangling link and report it as absent anyway.
    Archiv::Entpacke(Speichere(tmp, "b", boese), tmp / "ohne", Grosszuegig, {.Verweise = false});
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "ohne/l")));
}

TEST_P(ArchivFormate, EntryCountAndSizeLimitsAreRefused) {
    TempOrdner tmp;
    // Five entries of four bytes make 20 bytes, the number the limits below are placed around.
    Bytes fuenf = Baue(GetParam(), [](ArchivSchreiber& s) {
        for (const char* name : {"d0", "d1", "d2", "d3", "d4"}) s.Eintrag(name, AlsByteVektor("1234"));
    });
    auto datei = Speichere(tmp, "fuenf", fuenf);
    EXPECT_EQ(Meldung([&] { Archiv::Entpacke(datei, tmp / "z1", {.Eintraege = 4, .Bytes = 1000}); }),
              "Das Archiv hat mehr als 4 Einträge.");
    // Both limits are inclusive: exactly 5 entries and exactly 20 bytes pass, while 4 entries or
    // 19 bytes do not.
    EXPECT_EQ(Archiv::Entpacke(datei, tmp / "z2", {.Eintraege = 5, .Bytes = 20}).Bytes, 20u);
    EXPECT_EQ(Meldung([&] { Archiv::Entpacke(datei, tmp / "z3", {.Eintraege = 5, .Bytes = 19}); }),
              "Das Archiv ist ausgepackt grösser als 19 Bytes.");
    // Reading into memory keeps to the same limit as unpacking to disk.
    EXPECT_EQ(Meldung([&] { Archiv::Lies(fuenf, {.Eintraege = 5, .Bytes = 19}); }),
              "Das Archiv ist ausgepackt grösser als 19 Bytes.");

    // Read as a stream, a zip does not state sizes up front; the bytes are counted as they come.
    ByteSicht rest = fuenf;
    // Hands out at most 7 bytes per call, so headers and contents arrive in pieces. Once the rest
    // is used up it returns 0, which marks the end of the source.
    ArchivLeser strom([&rest](std::span<std::uint8_t> ziel) {
        std::size_t n = std::min<std::size_t>({ziel.size(), rest.size(), 7});
        std::copy_n(rest.begin(), n, ziel.begin());
        rest = rest.subspan(n);
        return n;
    });
    // d0 and d1 take 8 of the 10 bytes; d2 would bring the sum to 12, so the limit strikes in the
    // middle of that file.
    EXPECT_EQ(Meldung([&] { Archiv::Entpacke(strom, tmp / "z4", {.Eintraege = 5, .Bytes = 10}); }),
              "Das Archiv ist ausgepackt grösser als 10 Bytes.");
    EXPECT_FALSE(fs::exists(tmp / "z4/d2"));  // the partial file is removed
}

INSTANTIATE_TEST_SUITE_P(Alle, ArchivFormate,
                         ::testing::Values(ArchivFormat::Zip, ArchivFormat::Tar, ArchivFormat::TarGz),
                         [](const auto& info) {
                             std::string n = FormatName(info.param);
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "tar.gz" becomes "targz".
                             n.erase(std::remove(n.begin(), n.end(), '.'), n.end());
                             return n;
                         });

// Archives for someone else's computer: no name that lands outside the folder they are unpacked
// into on any system, and modes that let nobody but the owner write, whatever the sources had.
TEST_P(ArchivFormate, PackingRulesRefuseClimbingNamesAndNormaliseModes) {
    const Packregeln regeln{.SichereNamen = true, .NormaleModi = true};
    // The backslash counts as a separator because it is one on Windows, so "a\b" is refused even
    // without a "..". "a/.." does not climb out but names the folder itself, and that is refused
    // too.
    for (const char* name : {"..\\..\\tmp\\x", "a\\b", "/etc/x", "C:x", "c:/x", "../x", "a/../../x", "a/..", ""}) {
        SCOPED_TRACE(name);
        Bytes archiv;
        // A fresh writer for each name, so that a refused entry cannot influence the next case.
        ArchivSchreiber s([&archiv](ByteSicht t) { archiv.insert(archiv.end(), t.begin(), t.end()); }, GetParam(),
                          regeln);
        EXPECT_THROW(s.Eintrag(name, AlsByteVektor("x")), UngueltigeDaten);
        EXPECT_FALSE(Archiv::SichererName(name));
    }
    // Dots matter only as a whole path part: "..a" and "a..b" are ordinary names. "ab:c" passes
    // because a drive prefix has a single letter before the colon.
    for (const char* name : {"a", "a/b.txt", "..a", "a..b/c", "ab:c", "./a"})
        EXPECT_TRUE(Archiv::SichererName(name)) << name;

    TempOrdner tmp;
    auto offen = tmp.Schreibe("offen", "o");
    auto programm = tmp.Schreibe("programm", "p");
    // This leaves 0666, while the program below gets 0777; both are open to everyone before
    // packing.
    fs::permissions(offen, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(programm, fs::perms::all);
    Bytes archiv;
    {
        ArchivSchreiber s([&archiv](ByteSicht t) { archiv.insert(archiv.end(), t.begin(), t.end()); }, GetParam(),
                          regeln);
        s.Ordner("d/");
        s.Datei("d/offen", offen);
        s.Datei("d/programm", programm);
        s.Eintrag("d/text", AlsByteVektor("t"), 0777);
        s.Schliesse();
    }
    ArchivLeser leser(archiv);
    std::map<std::string, std::uint32_t> modi;
    while (auto kopf = leser.Naechster()) modi[kopf->Name] = kopf->Modus;
    // Of the source's mode only the question of execution survives: 0666 becomes 0644, and 0777
    // becomes 0755. The mode passed with d/text goes through the same rule as those read from
    // disk.
    EXPECT_EQ(modi, (std::map<std::string, std::uint32_t>{
                        {"d/", 0755}, {"d/offen", 0644}, {"d/programm", 0755}, {"d/text", 0755}}));
}

TEST(Archiv, ExistingFilesAndPlantedLinksAreNeverWrittenThrough) {
    TempOrdner tmp;
    Bytes archiv = Archiv::Packe({{.Name = "a.txt", .Inhalt = AlsByteVektor("neu"), .IstOrdner = false, .Modus = 0644}},
                                 ArchivFormat::Zip);
    auto datei = Speichere(tmp, "a.zip", archiv);
    tmp.Schreibe("ziel/a.txt", "alt");
    // The file in the way was there before and did not come from the archive, hence
    // EinAusgabeFehler and not UngueltigeDaten. The old content must survive the failed attempt.
    EXPECT_THROW(Archiv::Entpacke(datei, tmp / "ziel", Grosszuegig), EinAusgabeFehler);
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/a.txt"), "alt");
    Archiv::Entpacke(datei, tmp / "ziel", Grosszuegig, {.Ueberschreiben = true});
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/a.txt"), "neu");

    // A link standing where the file goes is replaced, its target left alone.
    tmp.Schreibe("draussen.txt", "unberuehrt");
    fs::create_directories(tmp / "z2");
    fs::create_symlink(tmp / "draussen.txt", tmp / "z2/a.txt");
    // Overwriting has to remove the link first; opening a.txt for writing would follow it and
    // change draussen.txt.
    Archiv::Entpacke(datei, tmp / "z2", Grosszuegig, {.Ueberschreiben = true});
    EXPECT_FALSE(fs::is_symlink(tmp / "z2/a.txt"));
    EXPECT_EQ(TempOrdner::Lies(tmp / "z2/a.txt"), "neu");
    EXPECT_EQ(TempOrdner::Lies(tmp / "draussen.txt"), "unberuehrt");
}

TEST_P(ArchivFormate, UnpackedEntriesAreNeverWritableByOthersWhateverTheUmask) {
    // A release's programs come out of an archive: under umask 000 its 0777 entries must not
    // stay open for another account to swap.
    TempOrdner tmp;
    // o/p has no entry of its own, so its mode does not come from the archive but from the
    // unpacking code, as with ziel/tief.
    Bytes archiv = Archiv::Packe({{.Name = "o/", .Inhalt = {}, .IstOrdner = true, .Modus = 0777},
                                  {.Name = "o/p/programm", .Inhalt = AlsByteVektor("p"), .IstOrdner = false, .Modus = 0777},
                                  {.Name = "o/text", .Inhalt = AlsByteVektor("t"), .IstOrdner = false, .Modus = 0666}},
                                 GetParam());
    auto datei = Speichere(tmp, "a.paket", archiv);
    // Set only after the archive is on disk and right before unpacking. With umask 0 the system
    // removes no bits, so the unpacking code alone has to keep others from writing.
    attrappen::Umaske umaske(0);
    Archiv::Entpacke(datei, tmp / "ziel/tief", Grosszuegig);
    EXPECT_EQ(attrappen::Rechtebestand::FremdSchreibbar(tmp / "ziel"), std::vector<std::string>{});
    // Taking away write permission must not cost the program its execute bits, for owner, group
    // and others alike.
    EXPECT_EQ(attrappen::Rechtebestand::Modus(tmp / "ziel/tief/o/p/programm") & 0111, 0111u);
}

TEST_P(ArchivFormate, EntriesThatCollideWithEarlierEntriesAreInvalidData) {
    // The target starts empty each time: every collision comes from the archive itself.
    struct Fall {
        std::string erster, zweiter;
        bool ordner, ueberschreiben;
        std::string meldung;
    };
    // "./a.txt" and "a.txt" are the same file, so names are compared after tidying, while the
    // message shows them as stored. In the last three cases a file and a folder claim the same
    // place, and allowing overwriting does not help there. "d/x" already makes d a folder, so the
    // later file d counts as a repeat.
    const std::vector<Fall> faelle{
        {"a.txt", "a.txt", false, false, "Eintrag a.txt steht mehrfach im Archiv."},
        {"a.txt", "./a.txt", false, false, "Eintrag ./a.txt steht mehrfach im Archiv."},
        {"a", "a/b.txt", false, true, "Eintrag a/b.txt liegt unter einer Datei des Archivs."},
        {"d/x", "d", false, true, "Eintrag d steht mehrfach im Archiv."},
        {"d", "d", true, true, "Eintrag d/ steht mehrfach im Archiv."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zweiter);
        TempOrdner tmp;
        Bytes archiv = Baue(GetParam(), [&](ArchivSchreiber& s) {
            s.Eintrag(f.erster, AlsByteVektor("eins"));
            // Ordner adds the closing slash itself: "d" goes in, and the message speaks of "d/".
            if (f.ordner) s.Ordner(f.zweiter);
            else s.Eintrag(f.zweiter, AlsByteVektor("zwei"));
        });
        EXPECT_EQ(Meldung([&] {
                      Archiv::Entpacke(Speichere(tmp, "a", archiv), tmp / "ziel", Grosszuegig,
                                       {.Ueberschreiben = f.ueberschreiben});
                  }),
                  f.meldung);
    }

    // With overwriting, a later file of the same name wins, as an appended archive means it.
    TempOrdner tmp;
    // The same pair of names is an error in the first case above; only the overwrite option makes
    // the difference.
    Bytes archiv = Baue(GetParam(), [](ArchivSchreiber& s) {
        s.Eintrag("a.txt", AlsByteVektor("alt"));
        s.Eintrag("a.txt", AlsByteVektor("neu"));
    });
    Archiv::Entpacke(Speichere(tmp, "a", archiv), tmp / "ziel", Grosszuegig, {.Ueberschreiben = true});
    EXPECT_EQ(TempOrdner::Lies(tmp / "ziel/a.txt"), "neu");
}

TEST(Archiv, DamagedArchivesAreInvalidData) {
    TempOrdner tmp;
    Bytes zip = Archiv::Packe({{.Name = "a.txt", .Inhalt = Bytes(5000, 'a'), .IstOrdner = false, .Modus = 0644}},
                              ArchivFormat::TarGz);
    // The first half still begins like a proper tar.gz, so the damage shows only while reading on.
    Bytes halb(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(zip.size() / 2));
    EXPECT_THROW(Archiv::Lies(halb, Grosszuegig), UngueltigeDaten);
    EXPECT_THROW(Archiv::Lies(AlsByteVektor("das ist kein Archiv, nur Text, und zwar etwas mehr davon"), Grosszuegig),
                 UngueltigeDaten);
    // An archive that does not exist is reported as invalid data too, not as EinAusgabeFehler.
    EXPECT_THROW(Archiv::Entpacke(tmp / "fehlt.zip", tmp / "z", Grosszuegig), UngueltigeDaten);
}

TEST(Archiv, WriterRefusesLinksAndLeavesNoHalfArchive) {
    TempOrdner tmp;
    auto echt = tmp.Schreibe("echt.txt", "x");
    fs::create_symlink(echt, tmp / "verweis.txt");
    auto ziel = tmp / "halb.zip";
    {
        ArchivSchreiber schreiber(ziel, ArchivFormat::Zip);
        // The refused link does not end the writer; the next file is still accepted.
        EXPECT_THROW(schreiber.Datei("v", tmp / "verweis.txt"), EinAusgabeFehler);
        // The block ends without Schliesse, so the destructor removes the unfinished file, even
        // though this entry went in without trouble.
        schreiber.Datei("e", echt);
    }
    EXPECT_FALSE(fs::exists(ziel));
    // A FIFO in a file's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((tmp / "rohr").c_str(), 0644), 0);
    {
        ArchivSchreiber schreiber(ziel, ArchivFormat::TarGz);
        EXPECT_THROW(schreiber.Datei("rohr", tmp / "rohr"), EinAusgabeFehler);
    }
    // The format follows from the ending, whatever its case.
    EXPECT_EQ(Archiv::FormatAusName("x.ZIP"), ArchivFormat::Zip);
    EXPECT_EQ(Archiv::FormatAusName("x.tar"), ArchivFormat::Tar);
    EXPECT_EQ(Archiv::FormatAusName("x.tar.gz"), ArchivFormat::TarGz);
}

TEST(Archiv, CallbackFailuresReachTheCallerUnchanged) {
    for (ArchivFormat format : {ArchivFormat::Zip, ArchivFormat::TarGz}) {
        SCOPED_TRACE(FormatName(format));
        auto schreiben = [format] {
            // The sink fails with a type that the archive code does not use for its own errors in
            // these tests, so a wrapped or replaced exception would be noticed.
            ArchivSchreiber s([](ByteSicht) { throw ZugriffVerweigert("Ziel voll."); }, format);
            // Buffering decides whether the failure appears here or in Schliesse, so both calls
            // lie within the checked lambda.
            s.Eintrag("a", Bytes(100'000, 'a'));
            s.Schliesse();
        };
        EXPECT_THROW(schreiben(), ZugriffVerweigert);

        Bytes archiv = Archiv::Packe({{.Name = "a", .Inhalt = Bytes(100'000, 'a'), .IstOrdner = false, .Modus = 0644}},
                                     format);
        auto lesen = [&] {
            std::size_t geliefert = 0;
            // The first call delivers no more than half the archive and the second throws, so
            // reading has begun properly when the source breaks off.
            ArchivLeser leser([&](std::span<std::uint8_t> ziel) -> std::size_t {
                if (geliefert > 0) throw ZugriffVerweigert("Quelle weg.");
                geliefert = std::min(ziel.size(), archiv.size() / 2);
                std::copy_n(archiv.begin(), geliefert, ziel.begin());
                return geliefert;
            });
            // The contents are read as well, because the headers alone might not need the second
            // call to the source.
            while (leser.Naechster()) {
                std::uint8_t puffer[4096];
                while (leser.Lies(puffer) > 0) {
                }
            }
        };
        EXPECT_THROW(lesen(), ZugriffVerweigert);
    }
}

TEST(Gzip, RoundTripMembersAndRefusals) {
    Bytes daten(300'000);
    // The pattern repeats after 251 bytes, so it compresses well, yet a shifted or missing piece
    // would be noticed.
    for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(i * 7 % 251);
    Bytes gepackt = Gzip::Packe(daten);
    ASSERT_GE(gepackt.size(), 2u);
    EXPECT_EQ(gepackt[0], 0x1f);
    // A limit equal to the unpacked size is enough, and for empty data that limit may be 0.
    EXPECT_EQ(Gzip::Entpacke(gepackt, daten.size()), daten);
    EXPECT_EQ(Gzip::Entpacke(Gzip::Packe({}), 0), Bytes());

    // RFC 1952 members one after another read as one stream.
    Bytes zwei = Gzip::Packe(AlsByteVektor("eins "));
    Bytes b = Gzip::Packe(AlsByteVektor("zwei"));
    zwei.insert(zwei.end(), b.begin(), b.end());
    EXPECT_EQ(Gzip::Entpacke(zwei, 100), AlsByteVektor("eins zwei"));

    Bytes angehaengt = gepackt;
    // A single byte after the end is refused: what follows must be another gzip member, as in the
    // joined case above.
    angehaengt.push_back('x');
    EXPECT_EQ(Meldung([&] { Gzip::Entpacke(angehaengt, daten.size()); }), "Hinter den gzip-Daten stehen weitere Daten.");
    // A gzip member ends with eight bytes, the checksum and the length. Cutting four of them
    // leaves the compressed data complete, so the end of the data alone must not count as success.
    Bytes abgeschnitten(gepackt.begin(), gepackt.end() - 4);
    EXPECT_EQ(Meldung([&] { Gzip::Entpacke(abgeschnitten, daten.size()); }), "Die gzip-Daten sind abgeschnitten.");
    EXPECT_EQ(Meldung([&] { Gzip::Entpacke(gepackt, daten.size() - 1); }),
              "Die gzip-Daten sind ausgepackt grösser als 299999 Bytes.");
    EXPECT_THROW(Gzip::Entpacke(AlsByteVektor("kein gzip"), 100), UngueltigeDaten);

    TempOrdner tmp;
    auto quelle = Speichere(tmp, "q.bin", daten);
    Gzip::PackeDatei(quelle, tmp / "q.bin.gz");
    // The return value is the number of unpacked bytes.
    EXPECT_EQ(Gzip::EntpackeDatei(tmp / "q.bin.gz", tmp / "wieder.bin", daten.size()), daten.size());
    EXPECT_EQ(TempOrdner::Lies(tmp / "wieder.bin"), std::string(daten.begin(), daten.end()));
    // The limit of 10 bytes is passed during writing; the half-written target must be gone
    // afterwards.
    EXPECT_THROW(Gzip::EntpackeDatei(tmp / "q.bin.gz", tmp / "klein.bin", 10), UngueltigeDaten);
    EXPECT_FALSE(fs::exists(tmp / "klein.bin"));
}

}  // namespace
}  // namespace orvane::plattform
