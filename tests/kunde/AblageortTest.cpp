/*
 * Checks where stored files go and how they get there: paths built from project, key and file
 * name, the root from the settings, copying with a hash, access rights and the removal of empty
 * folders. The path tests work on names alone, the others in a temporary folder. Copying goes
 * through a partial file beside the target, named with ".teil", and the tests look for it after
 * success and failure. Names that could lead out of the root are refused with an ArgumentFehler
 * before anything is copied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kunde/Ablageort.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Fehlermeldung.h"

namespace orvane::kunde {
namespace {

std::string Meldung(auto&& f) { return attrappen::Meldung<plattform::ArgumentFehler>(f); }

using attrappen::TempOrdner;
namespace fs = std::filesystem;


TEST(Ablageort, Paths) {
    const fs::path wurzel = "/w";
    // Slash and colon in the project become underscores, so a project is always one folder here,
    // while the file name keeps its slash and may lie in subfolders.
    EXPECT_EQ(Ablageort::Datei(wurzel, "team/app:1", "build-7", "out/app.zip"),
              fs::path("/w/team_app_1/build-7/out/app.zip"));
    EXPECT_EQ(Ablageort::Ordner(wurzel, "a\\b", "k"), fs::path("/w/a_b/k"));
    EXPECT_EQ(Ablageort::Holauftrag(wurzel, 42), fs::path("/w/_holen/42.ziel"));
    // "..." is a plain folder name.
    EXPECT_EQ(Ablageort::Ordner(wurzel, "...", "k"), fs::path("/w/.../k"));

    struct Fall {
        std::string Projekt, Schluessel, Datei, Text;
    };
    // The messages end with a full stop after the name, so the project ".." is reported with three
    // dots and the empty one with a single dot.
    const std::vector<Fall> faelle = {
        {"p", ".k", "a", "Ungültiger Schlüssel .k."},
        {"p", "", "a", "Ungültiger Schlüssel ."},
        {"p", "k", "../a", "Ungültiger Dateiname ../a."},
        {"p", "k", "/a", "Ungültiger Dateiname /a."},
        // A project of dots would lead to the root itself or above it.
        {"..", "k", "a", "Ungültiges Projekt ..."},
        {".", "k", "a", "Ungültiges Projekt .."},
        {"", "k", "a", "Ungültiges Projekt ."},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Meldung([&] { Ablageort::Datei(wurzel, fall.Projekt, fall.Schluessel, fall.Datei); }), fall.Text);
}

TEST(Ablageort, RootFromTheSettings) {
    TempOrdner t;
    // Moves the application data into the temporary folder, so the default root does not depend on
    // the user's own settings.
    plattform::Ordner::Umlenkung umlenkung({.Anwendungsdaten = t / "konfig"});
    auto standard = t / "konfig" / "Orvane" / "Steuerhof" / "ablage";
    EXPECT_EQ(Ablageort::Wurzel(HelferEinstellungen{}), standard);
    // An empty setting counts as none and leads to the default, not to an empty path.
    EXPECT_EQ(Ablageort::Wurzel(HelferEinstellungen{.Ablage = ""}), standard);
    EXPECT_EQ(Ablageort::Wurzel(HelferEinstellungen{.Ablage = "/a"}), fs::path("/a"));
}

TEST(Ablageort, CopyHashesWhatItWrites) {
    TempOrdner t;
    std::string inhalt;
    // The pattern repeats after 26 bytes, so a block that is lost or written twice shows in the
    // comparison, by its length at the least.
    for (int i = 0; i < 200000; ++i) inhalt += static_cast<char>('a' + i % 26);
    auto quelle = t.Schreibe("quelle.bin", inhalt);
    auto ziel = t / "tief" / "unten" / "ziel.bin";
    // The target exists already with other content, so the copy has to replace it and not merely
    // create it.
    t.Schreibe("tief/unten/ziel.bin", "alt");

    auto sha = Ablageort::KopierenAsync(quelle, ziel);
    EXPECT_EQ(sha, plattform::Sha256Hex(inhalt));
    // Hashing the stored file again must give what the copy returned, which ties that value to the
    // bytes on disk.
    EXPECT_EQ(Ablageort::ShaAsync(ziel), sha);
    EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
    EXPECT_FALSE(fs::exists(t / "tief" / "unten" / "ziel.bin.teil"));

    // A failed copy leaves the target as it was.
    EXPECT_THROW(Ablageort::KopierenAsync(t / "fehlt", ziel), plattform::EinAusgabeFehler);
    EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
    std::stop_source halt;
    // The stop is requested before the copy begins. It is reported as AbbruchFehler, apart from
    // the errors of reading and writing.
    halt.request_stop();
    EXPECT_THROW(Ablageort::KopierenAsync(quelle, ziel, halt.get_token()), plattform::AbbruchFehler);
    EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
    EXPECT_FALSE(fs::exists(t / "tief" / "unten" / "ziel.bin.teil"));
    // A target that is a folder with content cannot be replaced; no half copy stays behind.
    t.Schreibe("ordner/drin", "x");
    EXPECT_THROW(Ablageort::KopierenAsync(quelle, t / "ordner"), plattform::EinAusgabeFehler);
    EXPECT_FALSE(fs::exists(t / "ordner.teil"));
    // A file where the target's folder must be.
    EXPECT_THROW(Ablageort::KopierenAsync(quelle, quelle / "x"), plattform::EinAusgabeFehler);
    EXPECT_THROW(Ablageort::ShaAsync(t / "fehlt"), plattform::EinAusgabeFehler);
}

TEST(Ablageort, StoredFilesAreTheOwnersAloneWhateverTheUmask) {
    TempOrdner t;
    auto quelle = t.Schreibe("quelle.env", "API_TOKEN=geheim\n");
    // With 022 a file created as 0666 would end up as 0644, with 000 as 0666. The expected 0600
    // therefore cannot come from the umask and has to be set by the copy.
    for (mode_t maske : {mode_t{022}, mode_t{002}, mode_t{000}}) {
        SCOPED_TRACE(maske);
        attrappen::Umaske umaske(maske);
        // Each mask gets a root of its own, so folders created under an earlier mask do not count.
        // The number is decimal: 022 becomes "ablage-18".
        const auto wurzel = t / ("ablage-" + std::to_string(maske));
        const auto ziel = Ablageort::Datei(wurzel, "team/app", "k-1", "sub/quelle.env");
        Ablageort::KopierenAsync(quelle, ziel);
        EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(wurzel), std::vector<std::string>{});
        EXPECT_EQ(attrappen::Rechtebestand::Modus(ziel), 0600u);
        // A partial file left behind with a wide mode does not hand it on.
        const auto teil = fs::path(ziel) += ".teil";
        t.Schreibe(fs::relative(teil, t.Pfad()).string(), "alt");
        // Set explicitly because the mode of a newly written file depends on the umask, while this
        // call does not.
        fs::permissions(teil, fs::perms(0666));
        Ablageort::KopierenAsync(quelle, ziel);
        EXPECT_EQ(attrappen::Rechtebestand::Modus(ziel), 0600u);
        // The folders are made by the copy too, and the root must be closed to others just as the
        // file is.
        EXPECT_EQ(attrappen::Rechtebestand::Modus(wurzel), 0700u);
    }
}

TEST(Ablageort, EmptyFoldersUpToTheBoundary) {
    TempOrdner t;
    auto wurzel = t / "ablage";
    fs::create_directories(wurzel / "p" / "k" / "sub");
    t.Schreibe("ablage/p/k/andere", "x");
    // The empty folder goes, but its parent still holds "andere", and the climb ends there.
    Ablageort::LeereOrdnerWeg(wurzel / "p" / "k" / "sub", wurzel);
    EXPECT_FALSE(fs::exists(wurzel / "p" / "k" / "sub"));
    EXPECT_TRUE(fs::exists(wurzel / "p" / "k"));

    fs::remove(wurzel / "p" / "k" / "andere");
    // The boundary is given with a trailing slash and must still be recognised. Now k and then p
    // are empty and go, while the root stays although it is empty too.
    Ablageort::LeereOrdnerWeg(wurzel / "p" / "k", wurzel.string() + "/");
    EXPECT_FALSE(fs::exists(wurzel / "p"));
    EXPECT_TRUE(fs::exists(wurzel));

    // ablage2 is not below ablage, although its path is longer.
    fs::create_directories(t / "ablage2" / "leer");
    // Comparing the paths as plain text would take "ablage2" for a path below "ablage", since it
    // begins with the same letters.
    Ablageort::LeereOrdnerWeg(t / "ablage2" / "leer", wurzel);
    EXPECT_TRUE(fs::exists(t / "ablage2" / "leer"));
    // Nor is a path that climbs out with "..".
    Ablageort::LeereOrdnerWeg(wurzel / ".." / "ablage2" / "leer", wurzel);
    EXPECT_TRUE(fs::exists(t / "ablage2" / "leer"));
}

}  // namespace
}  // namespace orvane::kunde
