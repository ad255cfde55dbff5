#include "modell/bau/Quellarchiv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::modell {

namespace fs = std::filesystem;

namespace {

std::string Gepackt(const fs::path& ordner, Quellarchiv::Gepackt* zahlen = nullptr) {
    std::ostringstream aus;
    auto ergebnis = Quellarchiv::PackenAsync(ordner, aus);
    if (zahlen) *zahlen = ergebnis;
    return aus.str();
}

std::string Archivmit(const std::vector<plattform::ArchivEintrag>& eintraege) {
    auto bytes = plattform::Archiv::Packe(eintraege, plattform::ArchivFormat::TarGz);
    return std::string(bytes.begin(), bytes.end());
}

std::string Refusal(const std::string& archiv, const fs::path& ziel) {
    std::istringstream ein(archiv);
    try {
        Quellarchiv::AuspackenAsync(ein, ziel);
    } catch (const plattform::UngueltigeDaten& f) {
        return f.Meldung();
    }
    return "(angenommen)";
}

}  // namespace

// The real tar lists what the packer wrote: files only, excluded folders and links left out.
TEST(Quellarchiv, PacksWhatTheSourceHolds) {
    attrappen::TempOrdner t;
    auto quelle = t / "quelle";
    t.Schreibe("quelle/a.txt", "eins");
    t.Schreibe("quelle/.versteckt", "v");
    t.Schreibe("quelle/src/b/c.cs", "drei");
    t.Schreibe("quelle/src/Node_Modules/x.js", "weg");
    t.Schreibe("quelle/.git/HEAD", "weg");
    t.Schreibe("quelle/tief/obj/y", "weg");
    t.Schreibe("quelle/binär/z", "zz");
    fs::create_directories(quelle / "leer");
    fs::create_symlink(quelle / "a.txt", quelle / "verweis.txt");
    fs::create_directory_symlink(quelle / "src", quelle / "verweis-ordner");

    Quellarchiv::Gepackt zahlen;
    auto archiv = Gepackt(quelle, &zahlen);
    EXPECT_EQ(zahlen.Dateien, 4);
    EXPECT_EQ(zahlen.Bytes, 4 + 1 + 4 + 2);
    auto datei = t / "q.tar.gz";
    t.Schreibe("q.tar.gz", archiv);

    auto liste = plattform::Prozess::Laufe({.Programm = "tar", .Argumente = {"-tzf", datei.string()}});
    ASSERT_EQ(liste.Code, 0) << liste.Fehler;
    std::istringstream zeilen(liste.Ausgabe);
    std::vector<std::string> namen;
    for (std::string zeile; std::getline(zeilen, zeile);) namen.push_back(zeile);
    EXPECT_THAT(namen, testing::UnorderedElementsAre(".versteckt", "a.txt", "binär/z", "src/b/c.cs"));

    // Round trip through the unpacker.
    std::istringstream ein(archiv);
    EXPECT_EQ(Quellarchiv::AuspackenAsync(ein, t / "aus"), 4);
    EXPECT_EQ(attrappen::TempOrdner::Lies(t / "aus/src/b/c.cs"), "drei");
    EXPECT_EQ(attrappen::TempOrdner::Lies(t / "aus/binär/z"), "zz");
    EXPECT_FALSE(fs::exists(t / "aus/leer"));

    try {
        Gepackt(t / "fehlt");
        FAIL();
    } catch (const plattform::EinAusgabeFehler& f) {
        EXPECT_EQ(std::string(f.Meldung()), (t / "fehlt").string() + " gibt es nicht.");
    }
}

TEST(Quellarchiv, RefusesNamesThatLeaveTheTarget) {
    attrappen::TempOrdner t;
    for (const char* name : {"../x", "/etc/x", "C:x", "a/../../x", "a\\..\\..\\x"}) {
        std::string erwartet = name;
        std::replace(erwartet.begin(), erwartet.end(), '\\', '/');
        EXPECT_EQ(Refusal(Archivmit({{.Name = name, .Inhalt = {1}}}), t / "ziel"), "Unzulässiger Name im Archiv: " + erwartet)
            << name;
    }
    EXPECT_EQ(Refusal(Archivmit({{.Name = "./.", .Inhalt = {1}}}), t / "ziel"), "./. läge ausserhalb des Ziels.");
    EXPECT_FALSE(fs::exists(t / "x"));
    EXPECT_FALSE(fs::exists("/etc/x"));
}

TEST(Quellarchiv, SkipsLinksAndNeverOverwrites) {
    attrappen::TempOrdner t;
    std::ostringstream aus;
    {
        plattform::ArchivSchreiber schreiber(
            [&aus](plattform::ByteSicht b) { aus.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size())); },
            plattform::ArchivFormat::TarGz);
        schreiber.Verweis("link", "/etc/passwd");
        schreiber.Eintrag("link/x", plattform::AlsBytes("über den Verweis"));
        schreiber.Ordner("leer/");
        schreiber.Eintrag("a", plattform::AlsBytes("a"));
        schreiber.Schliesse();
    }
    std::istringstream ein(aus.str());
    EXPECT_EQ(Quellarchiv::AuspackenAsync(ein, t / "ziel"), 2);
    EXPECT_FALSE(fs::is_symlink(t / "ziel/link"));
    EXPECT_EQ(attrappen::TempOrdner::Lies(t / "ziel/link/x"), "über den Verweis");
    EXPECT_TRUE(fs::is_directory(t / "ziel/leer"));

    std::istringstream nochmal(Archivmit({{.Name = "a", .Inhalt = {'b'}}}));
    EXPECT_THROW(Quellarchiv::AuspackenAsync(nochmal, t / "ziel"), plattform::EinAusgabeFehler);
    EXPECT_EQ(attrappen::TempOrdner::Lies(t / "ziel/a"), "a");
}

TEST(Quellarchiv, Cancellation) {
    attrappen::TempOrdner t;
    t.Schreibe("q/a", "a");
    std::stop_source stopp;
    stopp.request_stop();
    std::ostringstream aus;
    EXPECT_THROW(Quellarchiv::PackenAsync(t / "q", aus, stopp.get_token()), plattform::AbbruchFehler);
    std::istringstream ein(Gepackt(t / "q"));
    EXPECT_THROW(Quellarchiv::AuspackenAsync(ein, t / "z", stopp.get_token()), plattform::AbbruchFehler);
}

}  // namespace orvane::modell
