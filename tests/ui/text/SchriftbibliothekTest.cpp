// The font library: system font folders, font matching, folder scans with their caps and
// messages, file reading (mapped only when safe) and fallback per code point.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plattform/Fehler.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/text/Schriftabgleich.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/Systemschriftordner.h"

namespace orvane::ui {
namespace {

namespace fs = std::filesystem;
using namespace orvane::attrappen;
using Liste = std::vector<std::string>;

Systemschriftordner::Umgebung Umgebung(std::map<std::string, std::string> werte) {
    return [werte](const std::string& name) -> std::optional<std::string> {
        const auto it = werte.find(name);
        return it == werte.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(Systemschriftordner, FoldersPerSystemKind) {
    struct Fall {
        std::int32_t Art;
        std::map<std::string, std::string> Werte;
        std::string Heim;
        Liste Ordner;
    };
    // Kind 2 puts the data home first, then the XDG_DATA_DIRS entries, then .fonts in the home
    // folder. From "/opt/x/:relative::/usr/share" the relative and the empty entry drop out, and
    // the closing slash is trimmed before "/fonts" is added. A relative data home gives way to
    // .local/share, a blank list to the two default folders, and an empty home drops the folders
    // built from it. Duplicates merge after trimming, for kind 1 also without regard to case. Kind
    // 6 gives an empty list even with a variable set.
    const Fall faelle[] = {
        {2, {{"XDG_DATA_DIRS", "/opt/x/:relative::/usr/share"}}, "/home/h",
         {"/home/h/.local/share/fonts", "/opt/x/fonts", "/usr/share/fonts", "/home/h/.fonts"}},
        {2, {{"XDG_DATA_HOME", "rel/data"}}, "/home/a",
         {"/home/a/.local/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts", "/home/a/.fonts"}},
        {2, {{"XDG_DATA_HOME", "/d/"}, {"XDG_DATA_DIRS", " "}}, "", {"/d/fonts", "/usr/local/share/fonts", "/usr/share/fonts"}},
        {2, {{"XDG_DATA_DIRS", "/usr/share:/usr/share/"}}, "", {"/usr/share/fonts"}},
        {1, {{"WINDIR", "C:\\Windows\\"}, {"LOCALAPPDATA", "C:\\Users\\a\\AppData\\Local"}}, "",
         {"C:\\Windows\\Fonts", "C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows\\Fonts"}},
        {1, {{"WINDIR", "C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows"}, {"LOCALAPPDATA", "c:\\users\\a\\appdata\\local"}}, "",
         {"C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows\\Fonts"}},
        {3, {}, "/Users/u",
         {"/System/Library/Fonts", "/Library/Fonts", "/Users/u/Library/Fonts",
          "/System/Library/AssetsV2/com_apple_MobileAsset_Font7/"}},
        {4, {}, "/h", {"/System/Library/Fonts"}},
        {5, {}, "/h", {"/system/fonts"}},
        {6, {{"XDG_DATA_DIRS", "/usr/share"}}, "/h", {}},
    };
    // Of the three names only the first has the full font asset prefix; the second is one letter
    // short and the third is another folder, so a looser prefix test would show up in the kind 3
    // result. The kept name enters the list as it came, slash included and with no "/fonts" added.
    const auto lister = [](const std::string&) {
        return Liste{"/System/Library/AssetsV2/com_apple_MobileAsset_Font7/", "/System/Library/AssetsV2/com_apple_MobileAsset_Fon",
                     "/System/Library/AssetsV2/other"};
    };
    for (const auto& f : faelle) EXPECT_EQ(Systemschriftordner::Fuer(f.Art, Umgebung(f.Werte), f.Heim, lister), f.Ordner) << f.Art;
    EXPECT_EQ(Systemschriftordner::Fuer(3, Umgebung({}), "", nullptr), (Liste{"/System/Library/Fonts", "/Library/Fonts"}));
    const auto parameter = [](auto&& f) {
        try {
            f();
        } catch (const plattform::ArgumentFehler& e) {
            return e.Parameter();
        }
        return std::string();
    };
    EXPECT_EQ(parameter([] { Systemschriftordner::Fuer(2, nullptr, "/h", nullptr); }), "umgebung");
    // An absent home is an error, while the empty home in the cases above is valid and means that
    // there is none.
    EXPECT_EQ(parameter([] { Systemschriftordner::Fuer(2, Umgebung({}), std::nullopt, nullptr); }), "heim");
    EXPECT_EQ(Systemschriftordner::Aktuelle(), 2);
    EXPECT_TRUE(Schriftbibliothek::Standardersatzkette(6).empty());
    EXPECT_EQ(Schriftbibliothek::Standardersatzkette(2).front(), "Noto Sans");
}

TEST(Schriftabgleich, WidthThenStyleThenWeight) {
    struct Fall {
        std::vector<std::tuple<std::int32_t, std::int32_t, bool>> Flaechen;  // weight, width, italic
        std::int32_t Gewicht, Breite;
        bool Kursiv;
        std::size_t Gewaehlt;
    };
    // For weight 450 the heavier faces up to 500 come first, so {300, 500} gives 500; with {300,
    // 400, 600} the lighter 400 beats 600. For 600 the search goes heavier first: 800 wins over
    // 400 though both are 200 away. For 300 nothing lighter exists, so the nearest heavier face,
    // 400, is taken. Widths 3 and 7 go to their nearest neighbours, 4 and 6. When italic is
    // wanted, italic 700 beats upright 400, so style comes before weight. Among equal faces the
    // first one wins.
    const Fall faelle[] = {
        {{{300, 5, false}, {400, 5, false}, {600, 5, false}}, 450, 5, false, 1},
        {{{300, 5, false}, {500, 5, false}}, 450, 5, false, 1},
        {{{400, 5, false}, {800, 5, false}}, 600, 5, false, 1},
        {{{400, 5, false}, {500, 5, false}}, 300, 5, false, 0},
        {{{400, 4, false}, {400, 6, false}}, 400, 3, false, 0},
        {{{400, 4, false}, {400, 6, false}}, 400, 7, false, 1},
        {{{400, 5, false}, {700, 5, true}}, 400, 5, true, 1},
        {{{400, 5, false}}, 400, 5, true, 0},
        {{{400, 5, true}, {400, 5, false}, {400, 5, false}}, 400, 5, false, 1},
    };
    for (const auto& f : faelle) {
        std::vector<SchriftEintrag> eintraege;
        for (auto [g, b, k] : f.Flaechen) {
            SchriftEintrag e;
            e.Gewicht = g, e.Breitenklasse = b, e.Kursiv = k;
            eintraege.push_back(e);
        }
        // Pointers are taken in a second loop, once the vector has stopped growing; push_back
        // could move the entries and leave earlier pointers dangling. The check compares
        // addresses, which tells equal faces apart.
        Schriftabgleich::Liste liste;
        for (const auto& e : eintraege) liste.push_back(&e);
        EXPECT_EQ(Schriftabgleich::Waehle(liste, f.Gewicht, f.Breite, f.Kursiv), &eintraege[f.Gewaehlt]) << f.Gewicht << " " << f.Breite;
    }
    EXPECT_EQ(Schriftabgleich::Waehle({}, 400, 5, false), nullptr);
}

TEST(Schriftbibliothek, StaticTables) {
    EXPECT_FALSE(Schriftbibliothek::IstEmojiDarstellung(0x2764));
    EXPECT_TRUE(Schriftbibliothek::IstEmojiDarstellung(0x2705));
    EXPECT_TRUE(Schriftbibliothek::IstEmojiDarstellung(0x1F600));
    for (const char* n : {"a.TTF", "b.otc", "c.Woff2", "d.woff"}) EXPECT_TRUE(Schriftbibliothek::IstSchriftdatei(n)) << n;
    for (const char* n : {"ttf", "a.ttf.bak", "a.txt"}) EXPECT_FALSE(Schriftbibliothek::IstSchriftdatei(n)) << n;
}

// One scan of the installed Debian fonts serves the tests that need real families.
Schriftbibliothek& Systembibliothek() {
    // The arguments are, in order, the most bytes read into memory (128 MiB), the file cap, the
    // face cap, the size that makes a file a candidate for mapping (8 MiB), the most bytes mapped
    // (1 GiB) and the function that gives the folders to scan. Later tests lower some of them to
    // reach a single limit with small files.
    static Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return Liste{"/usr/share/fonts"}; });
    static const bool gescannt = b.DurchsucheSystemschriften() > 0;
    EXPECT_TRUE(gescannt);
    return b;
}

TEST(Schriftbibliothek, RealScanFindsFallsBackAndMapsLargeCollections) {
    auto& b = Systembibliothek();
    const auto fett = b.Finde("DejaVu Sans", 700, 5, false);
    ASSERT_TRUE(fett);
    EXPECT_EQ(fett->Stil, "Bold");
    EXPECT_EQ(b.Finde("dejavu sans", 700, 5, false), fett);
    // Wishes out of range are clamped, not refused: weight 5000 counts as 1000 and width class 12
    // as 9.
    EXPECT_EQ(b.Finde("DejaVu Sans", 5000, 12, false), b.Finde("DejaVu Sans", 1000, 9, false));
    EXPECT_EQ(b.Finde("Keine Solche Familie", 400, 5, false), nullptr);
    const auto rueck = b.Rueckfall(400, 5, false);
    ASSERT_TRUE(rueck);
    EXPECT_EQ(rueck->Familie, "Noto Sans");
    const auto dejavu = b.Finde("DejaVu Sans", 400, 5, false);
    ASSERT_TRUE(dejavu);
    EXPECT_EQ(b.FuerZeichen('A', dejavu), dejavu);
    const auto cjk = b.FuerZeichen(0x4E2D, dejavu);
    EXPECT_EQ(cjk->Familie, "Noto Sans CJK SC");
    // The 19 MB collection is root-owned and read-only for others: it is mapped, not read.
    EXPECT_GE(b.AbgebildeteDateien(), 1);
    // U+10FFFD is a private use code point. When no face supplies a character the base face comes
    // back, so the caller gets a face and not null.
    EXPECT_EQ(b.FuerZeichen(0x10FFFD, dejavu), dejavu);
    EXPECT_EQ(b.Kette(dejavu), b.Kette(dejavu));
    EXPECT_THROW(b.FuerZeichen('A', nullptr), plattform::ArgumentFehler);
}

TEST(Schriftbibliothek, OwnFacesWinOverSystemFaces) {
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return Liste{}; });
    EXPECT_EQ(b.HinzufuegenDatei((kFonts / "dejavu/DejaVuSans-Bold.ttf").string(), SchriftHerkunft::System), 1);
    const auto s = TempOrdner::Lies(kDejaVu);
    const Bytes bytes(s.begin(), s.end());
    EXPECT_EQ(b.Registriere(bytes, "eingebettet", SchriftHerkunft::Eigen, true), (std::pair<std::int32_t, std::int32_t>{1, 1}));
    const auto f = b.Finde("DejaVu Sans", 700, 5, false);
    ASSERT_TRUE(f);
    // The wish was 700 and a system Bold exists, yet the own face with weight 400 is taken: origin
    // is settled before weight.
    EXPECT_EQ(f->Gewicht, 400);
    // Five bytes hold the collection tag and one byte more, short of the 12-byte header.
    // Registering reports this as a message under the given source name and returns zeros; it does
    // not throw.
    EXPECT_EQ(b.Registriere(Bytes{'t', 't', 'c', 'f', 0}, "kaputt", SchriftHerkunft::Eigen, true),
              (std::pair<std::int32_t, std::int32_t>{0, 0}));
    EXPECT_EQ(b.Meldungen().back(), (SchriftMeldung{"kaputt", "Der Kopf der Schriftsammlung ist abgeschnitten."}));
}

TEST(Schriftbibliothek, ScanSkipsLinksHiddenDevicesAndDeepFolders) {
    TempOrdner ordner;
    const auto wurzel = ordner.Pfad();
    fs::copy_file(kDejaVu, wurzel / "a.ttf");
    fs::copy_file(kDejaVu, wurzel / ".versteckt.ttf");
    fs::create_directory_symlink(wurzel, wurzel / "zurueck");
    // Opening a pipe for reading normally blocks until a writer appears, so a scan that opened
    // this file like a plain one would hang here.
    ASSERT_EQ(::mkfifo((wurzel / "rohr.ttf").c_str(), 0644), 0);
    std::ofstream(wurzel / "kaputt.otf") << "kein Font";
    auto tief = wurzel;
    for (int i = 1; i <= 20; ++i) {
        tief /= "e" + std::to_string(i);
        fs::create_directory(tief);
        if (i == 16 || i == 17) fs::copy_file(kDejaVu, tief / "t.ttf");
    }
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return Liste{}; });
    // a.ttf and the face at depth 16; the link, the hidden file and depth 17 are not read.
    EXPECT_EQ(b.DurchsucheOrdner(wurzel.string(), SchriftHerkunft::System), 2);
    const auto m = b.Meldungen();
    const auto hat = [&](const fs::path& quelle, const std::string& anfang) {
        return std::ranges::any_of(m, [&](const SchriftMeldung& x) { return x.Quelle == quelle.string() && x.Text.starts_with(anfang); });
    };
    EXPECT_TRUE(hat(wurzel / "rohr.ttf", "Keine lesbare reguläre Datei (Gerät oder leer); übersprungen."));
    EXPECT_TRUE(hat(wurzel / "kaputt.otf", "Zu kurz")) << m.back();
    // Only the pipe and the broken font leave a message. The link, the hidden file and the folders
    // too deep are passed over silently, and the same face in two files raises none either.
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(b.DurchsucheOrdner((wurzel / "fehlt").string(), SchriftHerkunft::System), 0);
    EXPECT_EQ(b.Meldungen().back(), (SchriftMeldung{(wurzel / "fehlt").string(), "Ordner nicht gefunden."}));
}

TEST(Schriftbibliothek, CapsOnFacesFilesAndMessages) {
    TempOrdner ordner;
    fs::copy_file(kDejaVu, ordner.Pfad() / "a.ttf");
    fs::copy_file(kDejaVu, ordner.Pfad() / "b.ttf");
    const auto start = ordner.Pfad().string();
    Schriftbibliothek schriften(134217728, 10000, 1, 8388608, 1073741824, [] { return Liste{}; });
    EXPECT_EQ(schriften.DurchsucheOrdner(start, SchriftHerkunft::System), 1);
    EXPECT_EQ(schriften.Meldungen(), (std::vector<SchriftMeldung>{{start, "Deckel von 1 Schriften erreicht; der Rest wird übersprungen."}}));
    Schriftbibliothek dateien(134217728, 1, 20000, 8388608, 1073741824, [] { return Liste{}; });
    EXPECT_EQ(dateien.DurchsucheOrdner(start, SchriftHerkunft::System), 1);
    EXPECT_EQ(dateien.Meldungen(), (std::vector<SchriftMeldung>{{start, "Deckel von 1 Schriftdateien erreicht; der Rest wird übersprungen."}}));
    // The files counter is never reset.
    EXPECT_EQ(dateien.DurchsucheOrdner(start, SchriftHerkunft::System), 0);

    Schriftbibliothek b;
    // Messages q0 to q999 are kept, the next one, q1000, is replaced by the note under its own
    // source name, and q1001 is dropped without trace: 1001 entries in all.
    for (int i = 0; i < 1002; ++i) b.Melde("q" + std::to_string(i), "t");
    const auto m = b.Meldungen();
    ASSERT_EQ(m.size(), 1001u);
    EXPECT_EQ(m[1000], (SchriftMeldung{"q1000", "Weitere Meldungen unterdrückt (Deckel 1000)."}));
}

TEST(Schriftbibliothek, LargeFilesAreMappedOnlyWhenNobodyElseCanWriteThem) {
    TempOrdner ordner;
    const auto riesig = ordner.Pfad() / "riesig.ttf";
    std::ofstream(riesig).close();
    fs::resize_file(riesig, 2147483648ULL);  // sparse
    Schriftbibliothek standard(134217728, 10000, 20000, 8388608, 1073741824, [] { return Liste{}; });
    EXPECT_EQ(standard.HinzufuegenDatei(riesig.string(), SchriftHerkunft::System), 0);
    EXPECT_EQ(standard.Meldungen().back(),
              (SchriftMeldung{riesig.string(), "Datei grösser als 1073741824 Bytes; übersprungen."}));

    // Every file counts as large here; a file others may write is read into memory instead.
    const auto sicher = ordner.Pfad() / "sicher.ttf";
    const auto offen = ordner.Pfad() / "offen.ttf";
    fs::copy_file(kDejaVu, sicher);
    fs::copy_file(kDejaVu, offen);
    fs::permissions(sicher, fs::perms(0644));
    fs::permissions(offen, fs::perms(0666));
    Schriftbibliothek b(134217728, 10000, 20000, 1, 1073741824, [] { return Liste{}; });
    ASSERT_EQ(b.HinzufuegenDatei(offen.string(), SchriftHerkunft::Eigen), 1);
    EXPECT_EQ(b.AbgebildeteDateien(), 0);  // registration releases the data at once
    ASSERT_TRUE(b.Finde("DejaVu Sans", 400, 5, false));
    EXPECT_EQ(b.AbgebildeteDateien(), 0);
    // The new files belong to the user running the test, and mapping is expected here only for a
    // file owned by root, so this half runs only as root.
    if (::geteuid() == 0) {
        Schriftbibliothek c(134217728, 10000, 20000, 1, 1073741824, [] { return Liste{}; });
        ASSERT_EQ(c.HinzufuegenDatei(sicher.string(), SchriftHerkunft::Eigen), 1);
        // f is kept in a variable, so the mapped data is still in use when the files are counted,
        // and the outline of x is then read through it.
        const auto f = c.Finde("DejaVu Sans", 400, 5, false);
        ASSERT_TRUE(f);
        EXPECT_EQ(c.AbgebildeteDateien(), 1);
        std::shared_ptr<PathGeometry> umriss;
        EXPECT_TRUE(f->TryGetGlyphOutline(static_cast<std::uint32_t>(f->Font->GidForCodepoint('x')), umriss));
    }
    // Too large to read and not mappable.
    Schriftbibliothek klein(1000, 10000, 20000, 1, 1073741824, [] { return Liste{}; });
    EXPECT_EQ(klein.HinzufuegenDatei(offen.string(), SchriftHerkunft::Eigen), 0);
    EXPECT_EQ(klein.Meldungen().back(), (SchriftMeldung{offen.string(), "Datei grösser als 1000 Bytes; übersprungen."}));
}

}  // namespace
}  // namespace orvane::ui
