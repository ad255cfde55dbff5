// Writing into a folder that foreign code had its hands on: links and hard links planted at every
// place the writer touches never carry a write outside, and the outside folder stays as it was.

#include "plattform/Schreibordner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::plattform {
namespace {

namespace fs = std::filesystem;

// Each test gets two fresh folders: basis, where it writes, and draussen, which stands for
// everything outside and is compared with its first state.
class SchreibordnerTest : public ::testing::Test {
protected:
    attrappen::TempOrdner basis;
    attrappen::TempOrdner draussen;
    std::map<std::string, std::string> vorher;

    // The snapshot is taken after both files are written, so it describes the state that the tests
    // must preserve.
    SchreibordnerTest() {
        draussen.Schreibe("geheim.txt", "bleibt\n");
        draussen.Schreibe("unter/antwort.md", "alt\n");
        vorher = attrappen::TempOrdner::Abbild(draussen.Pfad());
    }
    // Compares the whole folder, so a file added or removed outside is noticed as well as changed
    // text.
    void Unveraendert() const { EXPECT_EQ(attrappen::TempOrdner::Abbild(draussen.Pfad()), vorher); }
};

TEST_F(SchreibordnerTest, ANewFolderClearsWhatWasPlantedInItsPlace) {
    // A link in the folder's place, a link inside a real folder, and a plain file.
    fs::create_directories(basis / "a");
    // Had this link been followed, the write below would have changed antwort.md in the outside
    // folder.
    fs::create_directory_symlink(draussen.Pfad(), basis / "a" / "ergebnis");
    fs::create_directories(basis / "b" / "ergebnis");
    fs::create_directory_symlink(draussen / "unter", basis / "b" / "ergebnis" / "unter");
    basis.Schreibe("c/ergebnis", "eine Datei");
    for (const char* fall : {"a", "b", "c"}) {
        // Neu must work in all three cases, whatever stands at the place of the folder.
        auto ordner = Schreibordner::Neu(basis.Pfad(), fs::path(fall) / "ergebnis");
        // The folder "unter" is created on the way, since the new folder starts without it.
        ordner.Ersetze("unter/antwort.md", "neu\n");
        EXPECT_FALSE(fs::is_symlink(basis / fall / "ergebnis")) << fall;
        EXPECT_FALSE(fs::is_symlink(basis / fall / "ergebnis" / "unter")) << fall;
        EXPECT_EQ(attrappen::TempOrdner::Lies(basis / fall / "ergebnis" / "unter" / "antwort.md"), "neu\n") << fall;
        EXPECT_EQ(ordner.Pfad(), basis / fall / "ergebnis");
    }
    Unveraendert();
}

TEST_F(SchreibordnerTest, FilesReplaceLinksAndHardLinksAtTheirName) {
    // The folder "w" does not exist yet; Oeffne creates it, and the links below are then planted
    // in it.
    auto ordner = Schreibordner::Oeffne(basis.Pfad(), "w");
    fs::create_symlink(draussen / "geheim.txt", basis / "w" / "verweis.txt");
    // A hard link is the same file under a second name, so writing into it in place would change
    // geheim.txt. A new file has to take over the name.
    fs::create_hard_link(draussen / "geheim.txt", basis / "w" / "hart.txt");
    // Opening a dangling link with O_CREAT would create its target, so this case could bring a new
    // file into being outside.
    fs::create_symlink(draussen / "fehlt.txt", basis / "w" / "ins-leere.txt");
    ordner.Ersetze("verweis.txt", "eins");
    ordner.Ersetze("hart.txt", "zwei");
    {
        auto datei = ordner.NeueDatei("ins-leere.txt");
        Schreibordner::Schreibe(datei, "drei", "ins-leere.txt");
    }
    fs::create_symlink(draussen / "geheim.txt", basis / "w" / "strom.txt");
    {
        // A child's output through the descriptor's own path lands in the new file too.
        auto datei = ordner.NeueDatei("strom.txt");
        // The name is turned back into a link while the descriptor is open. Opening by name would
        // now lead outside, whereas the descriptor's path still leads to the file that was
        // created.
        fs::remove(basis / "w" / "strom.txt");
        fs::create_symlink(draussen / "geheim.txt", basis / "w" / "strom.txt");
        auto wieder = ::open(Schreibordner::Deskriptorpfad(datei).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(wieder, 0);
        Dateideskriptor zweiter(wieder);
        Schreibordner::Schreibe(zweiter, "vier", "strom.txt");
    }
    // Abbild shows a link as an arrow with its target. strom.txt is still the link planted last,
    // and "vier" went into the file that no longer has a name.
    EXPECT_EQ(attrappen::TempOrdner::Abbild(basis / "w"), (std::map<std::string, std::string>{{"hart.txt", "zwei"},
                                                                         {"ins-leere.txt", "drei"},
                                                                         {"strom.txt", "-> " + (draussen / "geheim.txt").string()},
                                                                         {"verweis.txt", "eins"}}));
    Unveraendert();
    EXPECT_FALSE(fs::exists(draussen / "fehlt.txt"));
}

TEST_F(SchreibordnerTest, LinksAmongTheFoldersAreRefusedNotFollowed) {
    fs::create_directories(basis / "w");
    // Here the link is a folder in the middle of the path, not the last part as in the test
    // before.
    fs::create_directory_symlink(draussen.Pfad(), basis / "w" / "unter");
    auto ordner = Schreibordner::Oeffne(basis.Pfad(), "w");
    EXPECT_THROW(ordner.Ersetze("unter/antwort.md", "x"), EinAusgabeFehler);
    EXPECT_THROW(ordner.NeueDatei("unter/neu.txt"), EinAusgabeFehler);
    // The folder to be opened is held to the same rule: neither a link on the way nor ".." is
    // accepted.
    EXPECT_THROW(Schreibordner::Oeffne(basis.Pfad(), "w/unter/tiefer"), EinAusgabeFehler);
    EXPECT_THROW(Schreibordner::Oeffne(basis.Pfad(), "../w"), EinAusgabeFehler);
    // Reading does not follow either: nothing there for the reader.
    EXPECT_EQ(ordner.Lies("unter/antwort.md"), std::nullopt);
    fs::create_symlink(draussen / "geheim.txt", basis / "w" / "verweis.txt");
    EXPECT_EQ(ordner.Lies("verweis.txt"), std::nullopt);
    EXPECT_EQ(ordner.Lies("fehlt.txt"), std::nullopt);
    // Missing folders are created when writing, so "da" need not exist beforehand.
    ordner.Ersetze("da/echt.txt", "echt");
    EXPECT_EQ(ordner.Lies("da/echt.txt"), "echt");
    // Removing takes the link, not what it points to.
    ordner.Entferne("unter");
    // This one is a real folder with a file in it, so it is removed together with its content.
    ordner.Entferne("da");
    // exists() follows links, and the outside folder is still there, so a link left behind would
    // be noticed here.
    EXPECT_FALSE(fs::exists(basis / "w" / "unter"));
    EXPECT_FALSE(fs::exists(basis / "w" / "da"));
    Unveraendert();
}

TEST_F(SchreibordnerTest, AReplacedFileKeepsItsModeANewOneGetsTheDefault) {
    auto ordner = Schreibordner::Oeffne(basis.Pfad(), "w");
    // Uses lstat so that a link left at the name would be looked at itself and not its target. The
    // mask 07777 removes the file type and keeps the permission and set-id bits.
    const auto modus = [&](const std::string& name) {
        struct stat info {};
        EXPECT_EQ(::lstat((basis / "w" / name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    };
    // Set-id bits are not handed on to the helper's own file.
    const std::vector<std::pair<mode_t, mode_t>> faelle{{0755, 0755}, {0600, 0600}, {0640, 0640}, {04755, 0755}};
    // The names of the pair hide the fixture's snapshot inside this loop.
    for (const auto& [vorher, nachher] : faelle) {
        // to_string writes the mode in decimal, so 0755 gives "493.sh". The name only has to
        // differ from case to case.
        const auto name = std::to_string(vorher) + ".sh";
        basis.Schreibe("w/" + name, "alt\n");
        ASSERT_EQ(::chmod((basis / "w" / name).c_str(), vorher), 0);
        ordner.Ersetze(name, "neu\n");
        EXPECT_EQ(modus(name), nachher) << name;
        EXPECT_EQ(attrappen::TempOrdner::Lies(basis / "w" / name), "neu\n");
    }
    // The mask can be read only by setting it, so it is put back at once. It applies to the whole
    // process.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    ordner.Ersetze("neu.txt", "neu\n");
    // With the common mask 022 the result is 0644, with 077 it is 0600.
    EXPECT_EQ(modus("neu.txt"), 0644 & ~maske);
    // A link at the name is replaced by a file of the default mode; its target keeps its own.
    ASSERT_EQ(::chmod((draussen / "geheim.txt").c_str(), 0700), 0);
    // The target was given mode 0700 just before, so taking over its mode would show up as a
    // difference from the default.
    fs::create_symlink(draussen / "geheim.txt", basis / "w" / "verweis.txt");
    ordner.Ersetze("verweis.txt", "neu\n");
    EXPECT_EQ(modus("verweis.txt"), 0644 & ~maske);
    EXPECT_EQ(fs::status(draussen / "geheim.txt").permissions(), fs::perms::owner_all);
}

TEST(Schreibordner, OnlyPathsBelowTheFolderLieInIt) {
    // The decision rests on the text of the path, as no folder is created here.
    // "x/../../docs/roadmap.md" goes down one level and up two, so it leaves the folder. "a/.."
    // names the folder itself, which does not count as lying in it, and neither the empty path nor
    // a trailing slash is accepted.
    const std::vector<std::pair<std::string, bool>> faelle{
        {"a/docs/roadmap.md", true}, {"./a/b", true},         {"a", true},
        {"", false},                 {"/docs/roadmap.md", false}, {"//docs/roadmap.md", false},
        {"/srv/docs/roadmap.md", false}, {"../docs/roadmap.md", false}, {"../wt/docs/roadmap.md", false},
        {"x/../../docs/roadmap.md", false}, {"a/..", false},  {"a/", false}};
    for (const auto& [pfad, darin] : faelle) EXPECT_EQ(Schreibordner::LiegtDarin(pfad), darin) << pfad;
}

}  // namespace
}  // namespace orvane::plattform
