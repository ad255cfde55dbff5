// The rewrite of a user's file: what the file had stays, what the account may not write is left,
// and a write cut off by a kill is put right by the next start.

#include "plattform/Datei.h"

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Schreibsicherung.h"
#include "plattform/Zugriffsliste.h"
#include "tests/attrappen/KleinePlatte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Zugriffslisten.h"
#include "tests/attrappen/ZweitesKonto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <thread>

namespace orvane::plattform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using attrappen::ZweitesKonto;
namespace fs = std::filesystem;

std::vector<std::string> namenIn(const fs::path& ordner) {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler))
        namen.push_back(it->path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

struct stat info(const fs::path& pfad) {
    struct stat st {};
    EXPECT_EQ(::lstat(pfad.c_str(), &st), 0) << pfad;
    return st;
}

// Whether `konto` (with the group of the same id) may open `pfad` for writing.
bool darfSchreiben(uid_t konto, const fs::path& pfad) {
    return ZweitesKonto::Laufe(
               [&] {
                   const int fd = ::open(pfad.c_str(), O_WRONLY | O_CLOEXEC);
                   if (fd < 0) return errno == EACCES ? 3 : 4;
                   ::close(fd);
                   return 0;
               },
               konto) == 0;
}

// The home of the user, a second account, with the settings folder below it; the test itself
// runs as root.
class Benutzer : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
        ASSERT_EQ(::chmod(ordner_.Pfad().c_str(), 0755), 0);
        fs::create_directories(heim_ / ".config");
        for (const auto& p : {heim_, heim_ / ".config"}) ASSERT_EQ(::chown(p.c_str(), Konto, Gruppe), 0);
        umlenkung_.emplace(Ordner::Ziele{.Anwendungsdaten = heim_ / ".config"});
    }

    fs::path Lege(const std::string& name, std::string_view inhalt, uid_t besitzer, gid_t gruppe, mode_t modus) {
        const auto pfad = heim_ / name;
        fs::create_directories(pfad.parent_path());
        std::ofstream(pfad, std::ios::binary) << inhalt;
        EXPECT_EQ(::chown(pfad.c_str(), besitzer, gruppe), 0);
        EXPECT_EQ(::chmod(pfad.c_str(), modus), 0);
        return pfad;
    }
    // Runs `tat` as the user; 0 when it held.
    int AlsBenutzer(const std::function<int()>& tat) { return ZweitesKonto::Laufe(tat); }
    // What the user's write says, or "geschrieben".
    std::string SchreibeAlsBenutzer(const fs::path& pfad, const std::string& inhalt) {
        return ZweitesKonto::Text([&]() -> std::string {
                   try {
                       orvane::plattform::Datei::ErsetzeWieVorgefunden(pfad, inhalt);
                   } catch (const std::exception& f) {
                       return f.what();
                   }
                   return "geschrieben";
               })
            .value_or("(abgestürzt)");
    }
    std::vector<std::string> Sicherungen() { return namenIn(Schreibsicherung::Ordner()); }

    const uid_t Konto = ZweitesKonto::Uid();
    const gid_t Gruppe = ZweitesKonto::Gid();
    // A colleague, and a third account whose group of the same id is the shared group.
    const uid_t Kollege = ZweitesKonto::Uid() + 1;
    const uid_t Dritter = ZweitesKonto::Uid() + 2;
    attrappen::TempOrdner ordner_;
    fs::path heim_ = ordner_ / "heim";
    std::optional<Ordner::Umlenkung> umlenkung_;
};

// Both ways keep what the file had: root renames a new file with owner, group, ACL and attributes
// over it; the user, who is no member of the file's group, writes it in place.
TEST_F(Benutzer, RewriteKeepsAclAttributesHardLinksAndGroup) {
    for (const bool root : {false, true}) {
        SCOPED_TRACE(root ? "root" : "Benutzer");
        fs::remove_all(heim_ / ".codex");
        fs::remove_all(heim_ / ".config/Orvane");
        const auto regeln = Lege(".codex/AGENTS.md", "alt\n", Konto, Dritter, 0600);
        ASSERT_EQ(::chown((heim_ / ".codex").c_str(), Konto, Gruppe), 0);
        if (const auto grund = attrappen::SetzeAcl(regeln, {{'u', Kollege, 6}}); !grund.empty())
            GTEST_SKIP() << "keine ACL: " << grund;
        if (::setxattr(regeln.c_str(), "user.herkunft", "dotfiles", 8, 0) != 0) GTEST_SKIP() << "keine Attribute";
        ASSERT_EQ(info(regeln).st_mode & 07777, 0660u);
        const auto echt = Lege(".codex/dotfiles-config.toml", "alt = 1\n", Konto, Gruppe, 0644);
        fs::create_hard_link(echt, heim_ / ".codex/config.toml");

        const std::string agenten = root ? "neu von root\n" : "neu vom Benutzer, etwas länger\n";
        if (root) {
            Datei::ErsetzeWieVorgefunden(regeln, agenten);
            Datei::ErsetzeWieVorgefunden(heim_ / ".codex/config.toml", "neu = 2\n");
        } else {
            ASSERT_EQ(SchreibeAlsBenutzer(regeln, agenten), "geschrieben");
            ASSERT_EQ(SchreibeAlsBenutzer(heim_ / ".codex/config.toml", "neu = 2\n"), "geschrieben");
        }

        EXPECT_EQ(Datei::LiesText(regeln), agenten);
        const auto nachher = info(regeln);
        EXPECT_EQ(nachher.st_uid, Konto);
        EXPECT_EQ(nachher.st_gid, Dritter);
        EXPECT_EQ(nachher.st_mode & 07777, 0660u);
        const auto acl = Zugriffsliste::LiesOhneVerweis(regeln);
        const auto* kollege = acl.Finde(Zugriffsliste::Art::Benutzer);
        ASSERT_NE(kollege, nullptr);
        EXPECT_EQ(kollege->Id, Kollege);
        EXPECT_EQ(kollege->Rechte, 6u);
        char wert[16] = {};
        EXPECT_EQ(::getxattr(regeln.c_str(), "user.herkunft", wert, sizeof wert), 8);
        EXPECT_STREQ(wert, "dotfiles");
        EXPECT_TRUE(darfSchreiben(Kollege, regeln));
        EXPECT_FALSE(darfSchreiben(Dritter, regeln));

        // Both names of the hard link see the new content: it is still one inode.
        EXPECT_EQ(Datei::LiesText(echt), "neu = 2\n");
        EXPECT_EQ(info(echt).st_ino, info(heim_ / ".codex/config.toml").st_ino);
        EXPECT_THAT(namenIn(heim_ / ".codex"), ElementsAre("AGENTS.md", "config.toml", "dotfiles-config.toml"));
        EXPECT_THAT(Sicherungen(), ElementsAre());
    }
}

// The user's own file keeps its set-id bits, which a write from an account that is not root
// takes: renamed over it as well as written in place beside a second name.
TEST_F(Benutzer, RewriteByTheUserKeepsSetIdBits) {
    for (const mode_t modus : {06755, 04755, 02755}) {
        for (const bool zweitname : {false, true}) {
            SCOPED_TRACE(::testing::Message() << std::oct << modus << (zweitname ? " im Platz" : " umbenannt"));
            fs::remove_all(heim_ / "bin");
            const auto skript = Lege("bin/werkzeug", "alt\n", Konto, Gruppe, modus);
            if (zweitname) fs::create_hard_link(skript, heim_ / "bin/zweitname");
            ASSERT_EQ(SchreibeAlsBenutzer(skript, "neu\n"), "geschrieben");
            EXPECT_EQ(Datei::LiesText(skript), "neu\n");
            EXPECT_EQ(info(skript).st_mode & 07777, modus);
        }
    }
}

// A file the account may not write itself is left byte-equal and its owner's, with a text that
// names the file's own rights, however open its folder is.
TEST_F(Benutzer, FilesTheAccountMayNotWriteStayAsTheyAre) {
    const auto nurLesbar = Lege(".codex/config.toml", "alt\n", Konto, Gruppe, 0444);
    const auto docs = heim_ / "repo/docs";
    fs::create_directories(docs);
    ASSERT_EQ(::chown(docs.c_str(), Kollege, Gruppe), 0);
    ASSERT_EQ(::chmod(docs.c_str(), 02775), 0);
    const auto fremd = Lege("repo/docs/roadmap.md", "# Roadmap des Kollegen\n", Kollege, Kollege, 0644);

    for (const auto& pfad : {nurLesbar, fremd}) {
        SCOPED_TRACE(pfad);
        const auto vorher = info(pfad);
        const auto text = SchreibeAlsBenutzer(pfad, "ersetzt\n");
        EXPECT_THAT(text, HasSubstr("lässt sich nicht schreiben"));
        EXPECT_THAT(text, HasSubstr("die Rechte der Datei selbst"));
        EXPECT_THAT(text, HasSubstr("Modus " + std::string(pfad == fremd ? "0644" : "0444")));
        EXPECT_NE(Datei::LiesText(pfad), "ersetzt\n");
        EXPECT_EQ(info(pfad).st_ino, vorher.st_ino);
        EXPECT_EQ(info(pfad).st_uid, vorher.st_uid);
    }
    EXPECT_THAT(namenIn(docs), ElementsAre("roadmap.md"));
    // Nor is a new file made in a folder the account may not write; the text has the system's
    // reason, not what the look-up of the folder's owner left behind.
    const auto text = SchreibeAlsBenutzer(ordner_ / "neu.md", "neu\n");
    EXPECT_THAT(text, HasSubstr(std::error_code(EACCES, std::generic_category()).message()));
    EXPECT_THAT(text, HasSubstr("die Rechte des Ordners"));
    EXPECT_FALSE(fs::exists(ordner_ / "neu.md"));
    // Root could, but a file its user made read-only for everyone stays so.
    EXPECT_THROW(Datei::ErsetzeWieVorgefunden(nurLesbar, "ersetzt\n"), EinAusgabeFehler);
    EXPECT_EQ(Datei::LiesText(nurLesbar), "alt\n");
}

// Where no new file can be renamed over the old one, the old one is written in place: a folder
// of root's, another's team file in a sticky folder behind the user's link, a bind-mounted file.
TEST_F(Benutzer, WritesInPlaceWhereARenameCannotWork) {
    const auto eigen = Lege(".codex/config.toml", "alt\n", Konto, Gruppe, 0644);
    ASSERT_EQ(::chown((heim_ / ".codex").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod((heim_ / ".codex").c_str(), 0755), 0);
    const auto geteilt = ordner_ / "geteilt";
    fs::create_directories(geteilt);
    ASSERT_EQ(::chmod(geteilt.c_str(), 01777), 0);
    const auto team = geteilt / "team.md";
    std::ofstream(team) << "team alt\n";
    ASSERT_EQ(::chown(team.c_str(), Kollege, Kollege), 0);
    ASSERT_EQ(::chmod(team.c_str(), 0666), 0);
    fs::create_symlink(team, heim_ / "team.md");
    ASSERT_EQ(::lchown((heim_ / "team.md").c_str(), Konto, Gruppe), 0);

    const std::string lang(100000, 'n');
    EXPECT_EQ(SchreibeAlsBenutzer(eigen, lang), "geschrieben");
    EXPECT_EQ(Datei::LiesText(eigen), lang);
    EXPECT_EQ(info(eigen).st_uid, Konto);
    EXPECT_EQ(SchreibeAlsBenutzer(heim_ / "team.md", "team neu\n"), "geschrieben");
    EXPECT_EQ(Datei::LiesText(team), "team neu\n");
    EXPECT_EQ(info(team).st_uid, Kollege);
    EXPECT_TRUE(fs::is_symlink(heim_ / "team.md"));
    EXPECT_THAT(namenIn(heim_ / ".codex"), ElementsAre("config.toml"));
    EXPECT_THAT(namenIn(geteilt), ElementsAre("team.md"));

    // A file mounted on its own, as development containers mount single files.
    const auto platte = ordner_ / "platte";
    fs::create_directories(platte);
    const auto gebunden = Lege("container/config.toml", "alt\n", 0, 0, 0644);
    const auto ergebnis = attrappen::AufKleinerPlatte(platte, "size=1m", [&]() -> std::string {
        const auto quelle = platte / "config.toml";
        std::ofstream(quelle) << "alt\n";
        if (::mount(quelle.c_str(), gebunden.c_str(), nullptr, MS_BIND, nullptr) != 0) return "kein bind";
        Datei::ErsetzeWieVorgefunden(gebunden, "ganz neu\n");
        return Datei::LiesText(quelle) + "|" + Datei::LiesText(gebunden);
    });
    if (!ergebnis) GTEST_SKIP() << "kein eigener Mount-Namensraum";
    EXPECT_EQ(*ergebnis, "ganz neu\n|ganz neu\n");
    EXPECT_EQ(Datei::LiesText(gebunden), "alt\n");
    EXPECT_THAT(Sicherungen(), ElementsAre());
}

// A program run as root writes through a link only where the link's owner could have written
// the target itself.
TEST_F(Benutzer, RootWritesThroughALinkOnlyWhereItsOwnerCould) {
    const auto geheim = ordner_ / "geheim";
    fs::create_directories(geheim);
    ASSERT_EQ(::chmod(geheim.c_str(), 0700), 0);
    std::ofstream(geheim / "roadmap.md") << "root\n";
    ASSERT_EQ(::chmod((geheim / "roadmap.md").c_str(), 0666), 0);
    const auto docs = heim_ / "repo/docs";
    fs::create_directories(docs);
    ASSERT_EQ(::chown(docs.c_str(), Konto, Gruppe), 0);
    const auto eigene = Lege("dotfiles/roadmap.md", "eigen\n", Konto, Gruppe, 0644);
    const struct {
        const char* Name;
        fs::path Ziel;
        bool Geschrieben;
    } faelle[] = {
        {"roadmap.md", geheim / "roadmap.md", false},
        {"neu.md", geheim / "neu.md", false},
        {"eigen.md", eigene, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto verweis = docs / fall.Name;
        fs::create_symlink(fall.Ziel, verweis);
        ASSERT_EQ(::lchown(verweis.c_str(), Konto, Gruppe), 0);
        if (fall.Geschrieben) {
            Datei::ErsetzeWieVorgefunden(verweis, "von root\n");
            EXPECT_EQ(Datei::LiesText(fall.Ziel), "von root\n");
            EXPECT_EQ(info(fall.Ziel).st_uid, Konto);
        } else {
            EXPECT_THROW(Datei::ErsetzeWieVorgefunden(verweis, "von root\n"), EinAusgabeFehler);
        }
        EXPECT_TRUE(fs::is_symlink(verweis));
    }
    EXPECT_THAT(namenIn(geheim), ElementsAre("roadmap.md"));
    EXPECT_EQ(Datei::LiesText(geheim / "roadmap.md"), "root\n");
    // A folder link of the user's into root's folder is the same.
    fs::create_directory_symlink(geheim, heim_ / "repo/bereich");
    ASSERT_EQ(::lchown((heim_ / "repo/bereich").c_str(), Konto, Gruppe), 0);
    EXPECT_THROW(Datei::ErsetzeWieVorgefunden(heim_ / "repo/bereich/roadmap-steuerhof.md", "x"), EinAusgabeFehler);
    EXPECT_THROW(Datei::ErsetzeWieVorgefunden(heim_ / "repo/bereich/docs/roadmap-steuerhof.md", "x"), EinAusgabeFehler);
    EXPECT_THAT(namenIn(geheim), ElementsAre("roadmap.md"));
    // Where the link's owner could make the folders, they are made.
    fs::create_directory_symlink(heim_ / "dotfiles", heim_ / "repo/eigen");
    ASSERT_EQ(::lchown((heim_ / "repo/eigen").c_str(), Konto, Gruppe), 0);
    ASSERT_EQ(::chown((heim_ / "dotfiles").c_str(), Konto, Gruppe), 0);
    Datei::ErsetzeWieVorgefunden(heim_ / "repo/eigen/docs/roadmap-steuerhof.md", "neu\n");
    EXPECT_EQ(Datei::LiesText(heim_ / "dotfiles/docs/roadmap-steuerhof.md"), "neu\n");
}

// Kills at random moments of writes: afterwards the file holds the old or the new content whole
// once the next start has put it right, and no neighbour or record is left.
TEST_F(Benutzer, KilledWritesArePutRightAtTheNextStart) {
    const std::string alt(1 << 21, 'a'), neu(1 << 21, 'b');
    const auto imPlatz = Lege("dotfiles/config.toml", alt, 0, 0, 0644);
    fs::create_hard_link(imPlatz, heim_ / "zweitname.toml");
    const auto umbenannt = Lege(".codex/AGENTS.md", alt, 0, 0, 0644);
    const auto schluessel = heim_ / ".config/Orvane/Steuerhof/rechnerschluessel.pem";
    Datei::SchreibeGeschuetzt(schluessel, alt);
    std::mt19937 zufall(7);
    int zerschnitten = 0;
    for (int runde = 0; runde < 24; ++runde) {
        const auto& ziel = runde % 3 == 0 ? imPlatz : runde % 3 == 1 ? umbenannt : schluessel;
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            for (int i = 0;; ++i) {
                if (&ziel == &schluessel)
                    Datei::SchreibeGeschuetzt(ziel, i % 2 ? alt : neu);
                else
                    Datei::ErsetzeWieVorgefunden(ziel, i % 2 ? alt : neu);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + zufall() % 20000));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        if (namenIn(Schreibsicherung::Ordner()).size() > 0) ++zerschnitten;
        Datei::StelleAbgebrocheneWiederHer();
        Datei::EntferneReste(schluessel.parent_path());
        const auto text = Datei::LiesText(ziel);
        EXPECT_TRUE(text == alt || text == neu) << "Runde " << runde << ": " << text.size() << " Bytes";
    }
    EXPECT_EQ(info(imPlatz).st_ino, info(heim_ / "zweitname.toml").st_ino);
    EXPECT_THAT(namenIn(heim_ / "dotfiles"), ElementsAre("config.toml"));
    EXPECT_THAT(namenIn(heim_ / ".codex"), ElementsAre("AGENTS.md"));
    EXPECT_THAT(namenIn(schluessel.parent_path()), ElementsAre("Sicherungen", "rechnerschluessel.pem"));
    EXPECT_THAT(Sicherungen(), ElementsAre());
    RecordProperty("zerschnitten", zerschnitten);

    // The seam itself: a record kept, the file cut in the middle of the new content or holding it
    // whole, then the start.
    for (const bool ganz : {false, true}) {
        SCOPED_TRACE(ganz ? "ganz" : "zerschnitten");
        std::ofstream(imPlatz, std::ios::binary | std::ios::trunc) << alt;
        const auto st = info(imPlatz);
        Schreibsicherung sicherung(imPlatz, st, alt, neu);
        const auto teil = ganz ? neu : neu.substr(0, neu.size() / 3) + alt.substr(neu.size() / 3);
        std::ofstream(imPlatz, std::ios::binary | std::ios::in | std::ios::out) << teil;
        EXPECT_THAT(Sicherungen(), testing::SizeIs(1));
        const auto hergestellt = Datei::StelleAbgebrocheneWiederHer();
        EXPECT_EQ(Datei::LiesText(imPlatz), ganz ? neu : alt);
        EXPECT_EQ(hergestellt.size(), ganz ? 0u : 1u);
        EXPECT_THAT(Sicherungen(), ElementsAre());
    }
}

// The next write of a file removes the neighbours killed writes left of it, and leaves the one a
// running write holds.
TEST_F(Benutzer, NextWriteRemovesDeadNeighboursOnly) {
    const auto ziel = Lege(".codex/config.toml", "alt\n", 0, 0, 0644);
    const auto tot = heim_ / ".codex/config.toml.0123456789abcdef.teil";
    const auto lebend = heim_ / ".codex/config.toml.fedcba9876543210.teil";
    std::ofstream(tot) << "geheim";
    std::ofstream(lebend) << "laeuft";
    const int halter = ::open(lebend.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(halter, LOCK_EX), 0);
    const auto fremdname = heim_ / ".codex/AGENTS.md.0123456789abcdef.teil";
    std::ofstream(fremdname) << "x";
    Datei::ErsetzeWieVorgefunden(ziel, "neu\n");
    EXPECT_THAT(namenIn(heim_ / ".codex"),
                ElementsAre("AGENTS.md.0123456789abcdef.teil", "config.toml", "config.toml.fedcba9876543210.teil"));
    ::close(halter);
    EXPECT_EQ(Datei::EntferneReste(heim_ / ".codex"), 2);
    EXPECT_THAT(namenIn(heim_ / ".codex"), ElementsAre("config.toml"));
}

}  // namespace
}  // namespace orvane::plattform
