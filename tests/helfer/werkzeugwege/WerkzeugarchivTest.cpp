#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/HerstellerAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Fehlermeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace orvane::werkzeugwege {
namespace {

namespace fs = std::filesystem;
using attrappen::HerstellerAttrappe;
using attrappen::TempOrdner;

using attrappen::Meldung;

// Hosts match as whole names without regard to case, so neither a subdomain nor a longer name that
// starts with a vendor host passes.
TEST(Werkzeugarchiv, ErlaubtNurHttpsAufDenHerstellerhosts) {
    EXPECT_TRUE(Werkzeugarchiv::Erlaubt("https://nodejs.org/dist/index.json"));
    EXPECT_TRUE(Werkzeugarchiv::Erlaubt("https://NodeJS.org/dist/"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt("http://nodejs.org/dist/index.json"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt("https://evil.nodejs.org/dist/"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt("https://nodejs.org.evil.example/"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt("ftp://nodejs.org/x"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt("/dist/index.json"));
    EXPECT_FALSE(Werkzeugarchiv::Erlaubt(std::nullopt));
    EXPECT_TRUE(Werkzeugarchiv::Erlaubt("https://objects.githubusercontent.com/x"));
}

struct Ladefall {
    std::string Erwartet;
    bool Passt;
};

TEST(Werkzeugarchiv, LadeAsyncPrueftDieSummeUndLaesstBeimFehlerNichtsZurueck) {
    HerstellerAttrappe hersteller({"nodejs.org"});
    const std::string inhalt = "archiv-inhalt";
    hersteller.Antworte("nodejs.org", "/dist/x.zip", {.Inhalt = inhalt});
    plattform::WebHttp http(hersteller.Optionen());
    TempOrdner ordner;
    const std::string summe = plattform::Sha256Hex(inhalt);
    std::string gross = summe;
    for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper case and surrounding blanks or line ends are tolerated. The wrong digest has to come
    // last: x.zip from the three good rounds is still at the target then, so its absence
    // afterwards shows that a failed download leaves no older file there either.
    for (const auto& fall : std::vector<Ladefall>{{summe, true}, {gross + "\n", true}, {" " + summe + " ", true},
                                                  {std::string(64, '0'), false}}) {
        const auto ziel = ordner / "sub" / "x.zip";
        if (fall.Passt) {
            EXPECT_EQ(Werkzeugarchiv::LadeAsync(http, "https://nodejs.org/dist/x.zip", ziel, plattform::HashArt::Sha256,
                                                fall.Erwartet, {}),
                      ziel);
            EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
        } else {
            EXPECT_EQ(Meldung([&] {
                          Werkzeugarchiv::LadeAsync(http, "https://nodejs.org/dist/x.zip", ziel,
                                                    plattform::HashArt::Sha256, fall.Erwartet, {});
                      }),
                      "Prüfsumme von x.zip stimmt nicht – nichts installiert.");
            EXPECT_FALSE(fs::exists(ziel));
        }
    }
}

TEST(Werkzeugarchiv, FehlerstatusUndFremdeHostsScheiternVorDerDatei) {
    HerstellerAttrappe hersteller({"nodejs.org", "github.com", "evil.example"});
    hersteller.Leite("github.com", "/weiter", "https://evil.example/x.zip");
    hersteller.Leite("github.com", "/gut", "https://nodejs.org/dist/ok.zip");
    hersteller.Antworte("nodejs.org", "/dist/ok.zip", {.Inhalt = "ok"});
    plattform::WebHttp http(hersteller.Optionen());
    TempOrdner ordner;
    const auto ziel = ordner / "neu" / "x.zip";
    EXPECT_EQ(Meldung([&] {
                  Werkzeugarchiv::LadeAsync(http, "https://nodejs.org/fehlt.zip", ziel, plattform::HashArt::Sha256, "", {});
              }),
              "https://nodejs.org/fehlt.zip: 404");
    // The parent folder is made before the answer is judged, so a failed download leaves the
    // folder but no x.zip.
    EXPECT_TRUE(fs::is_directory(ordner / "neu"));
    EXPECT_FALSE(fs::exists(ziel));
    EXPECT_EQ(Meldung([&] {
                  Werkzeugarchiv::LadeAsync(http, "https://evil.example/x.zip", ziel, plattform::HashArt::Sha256, "", {});
              }),
              "Adresse https://evil.example/x.zip ist kein Herstellerhost.");
    // A vendor's redirect is checked like the address itself.
    hersteller.VergissAnfragen();
    EXPECT_EQ(Meldung([&] {
                  Werkzeugarchiv::LadeAsync(http, "https://github.com/weiter", ziel, plattform::HashArt::Sha256, "", {});
              }),
              "Adresse https://evil.example/x.zip ist kein Herstellerhost.");
    // One request means that github.com was asked and the redirect target was refused before any
    // contact.
    ASSERT_EQ(hersteller.Anfragen().size(), 1u);
    EXPECT_FALSE(fs::exists(ziel));
    Werkzeugarchiv::LadeAsync(http, "https://github.com/gut", ziel, plattform::HashArt::Sha256, plattform::Sha256Hex("ok"), {});
    EXPECT_EQ(TempOrdner::Lies(ziel), "ok");
    // A loop ends after five redirects.
    hersteller.Leite("github.com", "/kreis", "/kreis");
    // The redirect address "/kreis" has no host and is taken relative to github.com, so it leads
    // back to itself.
    EXPECT_NE(Meldung([&] {
                  Werkzeugarchiv::TextAsync(http, "https://github.com/kreis", {});
              }).find("mehr als 5 Weiterleitungen"),
              std::string::npos);
}

// Writes a zip with a single entry and returns its path. Each call replaces a.zip, so an archive
// has to be unpacked before the next one is made.
fs::path Zip(const TempOrdner& ordner, const std::string& eintrag) {
    const auto datei = ordner / "a.zip";
    plattform::ArchivSchreiber schreiber(datei, plattform::ArchivFormat::Zip);
    schreiber.Eintrag(eintrag, plattform::AlsBytes(std::string_view("x")));
    schreiber.Schliesse();
    return datei;
}

TEST(Werkzeugarchiv, EintraegeBleibenImZiel) {
    TempOrdner ordner;
    // From ziel, "a/../../evil" enters a, returns to ziel and then climbs above it. Drive letters
    // are refused even where they would be plain folder names.
    for (const std::string eintrag : {"../evil", "a/../../evil", "C:/evil", "c:\\evil", "..\\evil"}) {
        const auto datei = Zip(ordner, eintrag);
        // The zip reader hands out "\\" as "/".
        std::string gelesen = eintrag;
        std::replace(gelesen.begin(), gelesen.end(), '\\', '/');
        EXPECT_EQ(Meldung([&] { Werkzeugarchiv::Entpacke(datei, ordner / "ziel", false, false); }),
                  "Eintrag " + gelesen + " führt aus dem Ziel hinaus.")
            << eintrag;
    }
    EXPECT_FALSE(fs::exists(ordner / "evil"));
    // A leading slash is dropped and dots are resolved as long as the path stays inside: "a/../b"
    // becomes b.
    for (const auto& [eintrag, landet] : std::vector<std::pair<std::string, std::string>>{
             {"/etc/x", "etc/x"}, {"a/../b", "b"}, {"./c/./d", "c/d"}}) {
        Werkzeugarchiv::Entpacke(Zip(ordner, eintrag), ordner / "ziel", false, false);
        EXPECT_TRUE(fs::is_regular_file(ordner / "ziel" / landet)) << eintrag;
    }
    // Paths compare exactly: another letter case is another folder.
    EXPECT_FALSE(Werkzeugarchiv::Innen("/x/teil", "/x/TEIL/y"));
    EXPECT_TRUE(Werkzeugarchiv::Innen("/x/teil", "/x/teil/y"));
    // A folder does not count as inside itself, and a shared name prefix such as teil in teilx is
    // not enough.
    EXPECT_FALSE(Werkzeugarchiv::Innen("/x/teil", "/x/teil"));
    EXPECT_FALSE(Werkzeugarchiv::Innen("/x/teil", "/x/teilx"));
    EXPECT_THROW(Werkzeugarchiv::Ziel("/x/teil", "../TEIL/x", false), plattform::UngueltigeDaten);
}

TEST(Werkzeugarchiv, OhneWurzelFaelltDerOberordnerWeg) {
    TempOrdner ordner;
    const auto datei = ordner / "a.tar.gz";
    plattform::ArchivSchreiber schreiber(datei, plattform::ArchivFormat::TarGz);
    schreiber.Ordner("node-v1/");
    schreiber.Ordner("node-v1/bin/");
    schreiber.Eintrag("node-v1/bin/tool", plattform::AlsBytes(std::string_view("t")), 0755);
    schreiber.Verweis("node-v1/bin/link", "tool");
    schreiber.Schliesse();
    // The true drops the first path part, so node-v1/bin/tool lands at bin/tool. The link target
    // stays as written, because tool is relative to the link's own folder, which moved along with
    // it.
    Werkzeugarchiv::Entpacke(datei, ordner / "ziel", true, false);
    EXPECT_TRUE(fs::is_regular_file(ordner / "ziel" / "bin" / "tool"));
    EXPECT_EQ(fs::read_symlink(ordner / "ziel" / "bin" / "link"), "tool");
    EXPECT_FALSE(fs::exists(ordner / "ziel" / "node-v1"));
}

TEST(Werkzeugarchiv, VerweiseBleibenImZiel) {
    TempOrdner ordner;
    // Links are written after bin/tool and in the order given, which the last case depends on.
    // Every call overwrites v.tar.gz, while z1 to z3 keep the unpacked trees apart.
    const auto packe = [&](const std::vector<std::pair<std::string, std::string>>& verweise) {
        const auto datei = ordner / "v.tar.gz";
        plattform::ArchivSchreiber schreiber(datei, plattform::ArchivFormat::TarGz);
        schreiber.Eintrag("bin/tool", plattform::AlsBytes(std::string_view("t")));
        for (const auto& [name, ziel] : verweise) schreiber.Verweis(name, ziel);
        schreiber.Schliesse();
        return datei;
    };
    EXPECT_EQ(Meldung([&] { Werkzeugarchiv::Entpacke(packe({{"a/b", "../../etc"}}), ordner / "z1", false, false); }),
              "Verweis a/b zeigt aus dem Ziel hinaus.");
    Werkzeugarchiv::Entpacke(packe({{"lib/tool", "../bin/tool"}}), ordner / "z2", false, false);
    EXPECT_EQ(fs::read_symlink(ordner / "z2" / "lib" / "tool"), "../bin/tool");
    // A link whose way passes through a link made later: checked on the file system, not by name.
    EXPECT_EQ(Meldung([&] {
                  // By name, x/y/m/../.. is x and stays inside. Once m points to "..", it stands
                  // for x, so the first step up gives z3 and the second leaves it.
                  Werkzeugarchiv::Entpacke(packe({{"x/y/l", "m/../.."}, {"x/y/m", ".."}}), ordner / "z3", false, false);
              }),
              "Verweis x/y/l zeigt aus dem Ziel hinaus.");
}

TEST(Werkzeugarchiv, HarteVerweiseWerdenUebersprungen) {
    TempOrdner ordner;
    ordner.Schreibe("quelle/a", "inhalt");
    fs::create_hard_link(ordner / "quelle" / "a", ordner / "quelle" / "b");
    // tar stores the second name of the same file as a hard link to the first, so a carries the
    // content and b is just a link entry.
    const auto ergebnis = plattform::Prozess::Laufe({.Programm = "tar", .Argumente = {"-czf", (ordner / "h.tar.gz").string(), "-C",
                                                             (ordner / "quelle").string(), "a", "b"}});
    ASSERT_EQ(ergebnis.Code, 0);
    Werkzeugarchiv::Entpacke(ordner / "h.tar.gz", ordner / "ziel", false, false);
    EXPECT_TRUE(fs::is_regular_file(ordner / "ziel" / "a"));
    EXPECT_FALSE(fs::exists(ordner / "ziel" / "b"));
}

TEST(Werkzeugarchiv, ZusammenfuehrenBehaeltVorhandenes) {
    TempOrdner ordner;
    ordner.Schreibe("q/a", "neu");
    ordner.Schreibe("q/d/b", "neu");
    ordner.Schreibe("z/a", "alt");
    Werkzeugarchiv::Zusammenfuehren(ordner / "q", ordner / "z");
    EXPECT_EQ(TempOrdner::Lies(ordner / "z" / "a"), "alt");
    EXPECT_EQ(TempOrdner::Lies(ordner / "z" / "d" / "b"), "neu");
    // The clashing file stays in the source, while d/b has been moved and not copied.
    EXPECT_TRUE(fs::exists(ordner / "q" / "a"));
    EXPECT_FALSE(fs::exists(ordner / "q" / "d" / "b"));
}

TEST(Werkzeugarchiv, UnterordnerUndWeg) {
    TempOrdner ordner;
    EXPECT_EQ(Werkzeugarchiv::Unterordner(ordner.Pfad(), "1.2.3"), ordner / "1.2.3");
    // The version becomes a folder name, so separators, double dots and names that begin with a
    // letter are refused, "neueste" included.
    for (const std::string falsch : {"neueste", "1..2", "1/2", "1\\2", "..\\x", "x1", ""})
        EXPECT_EQ(Meldung([&] { Werkzeugarchiv::Unterordner(ordner.Pfad(), falsch); }), "Ungültige Fassung " + falsch + ".");
    Werkzeugarchiv::Weg(ordner / "fehlt");
    ordner.Schreibe("weg/x/y", "1");
    Werkzeugarchiv::Weg(ordner / "weg");
    EXPECT_FALSE(fs::exists(ordner / "weg"));
}

TEST(Werkzeugarchiv, HashAusListen) {
    const std::string a(64, 'a');
    const std::string B(64, 'B');
    EXPECT_EQ(PowerShellWeg::HashAus(a + "  datei.zip\n", "datei.zip"), a);
    // The first line does not name the file and is passed over. The star and the line end are
    // dropped, the name matches without regard to case, and the digest comes back in lower case.
    EXPECT_EQ(PowerShellWeg::HashAus("x  y\n" + B + " *Datei.ZIP\r\n", "datei.zip"), std::string(64, 'b'));
    // The name may also stand before the digest.
    EXPECT_EQ(PowerShellWeg::HashAus("datei.zip\t" + a + "\n", "datei.zip"), a);
    EXPECT_EQ(PowerShellWeg::HashAus(a + "  andere.zip\n", "datei.zip"), std::nullopt);
    // The first line naming the file decides, even without a digest.
    EXPECT_EQ(PowerShellWeg::HashAus("abc datei.zip\n" + a + " datei.zip\n", "datei.zip"), std::nullopt);
}

}  // namespace
}  // namespace orvane::werkzeugwege
