/*
 * Runs the file writes and folder lookups on a real file system, then checks content, mode bits
 * and folder listings apart from the write itself. The file cases work in a temporary folder and
 * compare its names afterwards, so a leftover work file shows up as an extra entry. Umask,
 * environment and folder redirection belong to the whole process, so cases that change them put
 * them back for the next one. Work that needs a file size limit or another account goes to a child
 * process, which reports through an exit code.
 */
#include "plattform/Datei.h"

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvane::plattform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Directory iteration has no defined order, so the names are sorted for ElementsAre, which
// compares by position. A missing folder throws here.
std::vector<std::string> namenIn(const fs::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner)) namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Follows links, so a link yields its target's mode. The mask drops the file type and keeps the
// set-id and sticky bits: 0100644 becomes 0644. If stat fails, the expectation is recorded and the
// zeroed struct yields 0.
mode_t rechte(const fs::path& pfad) {
    struct stat info {};
    EXPECT_EQ(::stat(pfad.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(Datei, ReplacesWholeFilesAndLeavesNoNeighbour) {
    attrappen::TempOrdner ordner;
    // Neither "neu" nor "tief" exists yet, so the write has to make both.
    auto ziel = ordner / "neu/tief/daten.bin";
    // Zero bytes at both ends, 0xff and a newline would expose any handling as a C string or as
    // translated text.
    const std::vector<std::uint8_t> bytes = {0, 1, 0xff, '\n', 0};
    Datei::Ersetze(ziel, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(Datei::LiesBytes(ziel), bytes);

    Datei::Ersetze(ziel, std::string_view("kurz"));
    EXPECT_EQ(Datei::LiesText(ziel), "kurz");
    Datei::Ersetze(ziel, std::string_view(""));
    EXPECT_EQ(Datei::LiesText(ziel), "");
    EXPECT_THAT(namenIn(ziel.parent_path()), ElementsAre("daten.bin"));
}

TEST(Datei, PermissionsOfNewReplacedAndProtectedFiles) {
    attrappen::TempOrdner ordner;
    // The mask is process-wide and umask returns the old one, kept for the end of the test. A new
    // file gets 0666 less 022, which is 0644.
    auto alteMaske = ::umask(022);
    auto neu = ordner / "neu.txt";
    Datei::Ersetze(neu, std::string_view("a"));
    EXPECT_EQ(rechte(neu), 0644u);

    auto bestehend = ordner.Schreibe("bestehend.txt", "alt");
    // 0640 is not what a new file would get under this mask, so seeing it again proves that the
    // mode came from the replaced file.
    fs::permissions(bestehend, fs::perms(0640));
    Datei::Ersetze(bestehend, std::string_view("neu"));
    EXPECT_EQ(rechte(bestehend), 0640u);

    // With no umask at all a naive create would make the file world-readable.
    ::umask(0);
    auto geheim = ordner / "geheim.pem";
    Datei::SchreibeGeschuetzt(geheim, std::string_view("schluessel"));
    EXPECT_EQ(rechte(geheim), 0600u);
    // Unlike Ersetze, the protected write does not carry over the old mode: 0644 is narrowed to
    // 0600.
    auto offen = ordner.Schreibe("offen.pem", "alt");
    fs::permissions(offen, fs::perms(0644));
    Datei::SchreibeGeschuetzt(offen, std::string_view("neu"));
    EXPECT_EQ(rechte(offen), 0600u);
    EXPECT_EQ(Datei::LiesText(offen), "neu");

    // Nor does a loose umask leave a folder or file for others to change; a protected file's
    // folder is the owner's alone.
    Datei::Ersetze(ordner / "neu/a/offen.txt", std::string_view("a"));
    // The umask is still 0 here, so the missing write bits for group and others must come from the
    // write itself.
    EXPECT_EQ(rechte(ordner / "neu/a"), 0755u);
    EXPECT_EQ(rechte(ordner / "neu/a/offen.txt"), 0644u);
    Datei::SchreibeGeschuetzt(ordner / "geheim/b/schluessel.pem", std::string_view("s"));
    // Both new levels are checked, not just the innermost folder.
    EXPECT_EQ(rechte(ordner / "geheim"), 0700u);
    EXPECT_EQ(rechte(ordner / "geheim/b"), 0700u);
    // A replaced file keeps its bits less write for group and others.
    fs::permissions(bestehend, fs::perms(0666));
    Datei::Ersetze(bestehend, std::string_view("wieder"));
    EXPECT_EQ(rechte(bestehend), 0644u);
    ::umask(alteMaske);
}

TEST(Datei, FailedWriteKeepsTheOldContent) {
    attrappen::TempOrdner ordner;
    auto ziel = ordner.Schreibe("wichtig.json", "{\"alt\":true}");
    // A child process with a file size limit: the write stops after 64 KiB with EFBIG.
    pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Soft and hard limit are both lowered, and an unprivileged process cannot raise the hard
        // one again, hence the child. SIGXFSZ would by default kill it at the limit; ignored, it
        // lets the write fail with an error instead.
        rlimit grenze{65536, 65536};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        ::signal(SIGXFSZ, SIG_IGN);
        // A failed expectation in the child would not reach the parent's test result, so the exit
        // code carries it: 0 for an error naming the file, 1 for no error, 2 for an error without
        // the name, 3 for another exception.
        int code = 1;
        try {
            Datei::Ersetze(ziel, std::string(1048576, 'x'));
        } catch (const EinAusgabeFehler& fehler) {
            code = std::string(fehler.Meldung()).find("wichtig.json") != std::string::npos ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Datei::LiesText(ziel), "{\"alt\":true}");
    EXPECT_THAT(namenIn(ordner.Pfad()), ElementsAre("wichtig.json"));
}

TEST(Datei, ReaderSeesOldOrNewButNeverAMix) {
    attrappen::TempOrdner ordner;
    auto ziel = ordner / "geteilt.txt";
    // Each text repeats a single letter, so a mixture or a shortened read equals neither of them.
    const std::string a(200000, 'a'), b(200000, 'b');
    // The file must exist before the reader starts: LiesText throws on a missing file, and an
    // exception leaving the thread would end the process.
    Datei::Ersetze(ziel, a);
    std::atomic<bool> fertig{false};
    std::atomic<int> falsch{0};
    std::jthread leser([&] {
        while (!fertig) {
            auto text = Datei::LiesText(ziel);
            if (text != a && text != b) ++falsch;
        }
    });
    // The file starts as a, and even rounds write b, so every round really changes the content.
    for (int i = 0; i < 100; ++i) Datei::Ersetze(ziel, i % 2 == 0 ? b : a);
    // Must come before join, as the reader loops until it sees the flag.
    fertig = true;
    leser.join();
    EXPECT_EQ(falsch, 0);
}

TEST(Datei, ErrorsNameTheFileInGerman) {
    attrappen::TempOrdner ordner;
    try {
        Datei::LiesText(ordner / "fehlt.txt");
        ADD_FAILURE() << "no error";
    } catch (const EinAusgabeFehler& fehler) {
        EXPECT_THAT(fehler.Meldung(),
                    HasSubstr("Die Datei „" + (ordner / "fehlt.txt").string() + "“ lässt sich nicht lesen"));
    }
    // On Linux a folder can be opened for reading and fails only at the read, so that step has to
    // report errors too.
    EXPECT_THROW(Datei::LiesBytes(ordner.Pfad()), EinAusgabeFehler);
    // A folder standing where the file should go.
    fs::create_directories(ordner / "ordner/innen");
    EXPECT_THROW(Datei::Ersetze(ordner / "ordner", std::string_view("x")), EinAusgabeFehler);
    EXPECT_THROW(Datei::LetzteAenderung(ordner / "fehlt.txt"), EinAusgabeFehler);
}

// A file of the user's as the user set it up: through links (relative, chained) the file behind
// them is replaced in its own folder and the links stay; mode and owner stay (the owner given
// back when this runs as root); a new file takes 0666 less the umask; a link to something that is
// no regular file is not followed.
TEST(Datei, UsersFilesKeepLinksModeAndOwner) {
    attrappen::TempOrdner ordner;
    // Keeps anything the write stores below the settings folder inside the temporary tree.
    Ordner::Umlenkung einstellungen({.Anwendungsdaten = ordner / "konfig"});
    const auto alteMaske = ::umask(002);
    const auto echt = ordner.Schreibe("dotfiles/config.toml", "alt");
    ASSERT_EQ(::chmod(echt.c_str(), 0664), 0);
    fs::create_directories(ordner / "heim/.codex");
    // A relative target counts from the folder of the link itself: .codex/config.toml leads to
    // heim/zwischen.toml, and that one to dotfiles/config.toml beside heim.
    fs::create_symlink("../dotfiles/config.toml", ordner / "heim/zwischen.toml");
    fs::create_symlink("../zwischen.toml", ordner / "heim/.codex/config.toml");
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root can give a file away. With a foreign owner, a new file renamed into place
        // would belong to root unless the owner is set again.
        ASSERT_EQ(::chown(echt.c_str(), 65534, 65534), 0);
    }

    Datei::ErsetzeWieVorgefunden(ordner / "heim/.codex/config.toml", "neu");
    EXPECT_TRUE(fs::is_symlink(ordner / "heim/.codex/config.toml"));
    EXPECT_TRUE(fs::is_symlink(ordner / "heim/zwischen.toml"));
    EXPECT_EQ(Datei::LiesText(echt), "neu");
    // Ersetze would take the group's write bit and leave 0644; this call keeps 0664.
    EXPECT_EQ(rechte(echt), 0664u);
    struct stat info {};
    ASSERT_EQ(::stat(echt.c_str(), &info), 0);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
    }
    EXPECT_THAT(namenIn(ordner / "dotfiles"), ElementsAre("config.toml"));
    EXPECT_THAT(namenIn(ordner / "heim/.codex"), ElementsAre("config.toml"));

    // Nor is a folder made where a link leads.
    fs::create_symlink("../fehlt/ordner/x.toml", ordner / "heim/tot.toml");
    EXPECT_THROW(Datei::ErsetzeWieVorgefunden(ordner / "heim/tot.toml", "x"), EinAusgabeFehler);
    EXPECT_FALSE(fs::exists(ordner / "fehlt"));
    // Nor is a link replaced whose file lies where this account cannot reach.
    if (::geteuid() == 0) {
        const auto verschlossen = ordner.Schreibe("zu/config.toml", "fremd").parent_path();
        ASSERT_EQ(::chmod(verschlossen.c_str(), 0700), 0);
        fs::create_directories(ordner / "konto");
        fs::create_symlink(verschlossen / "config.toml", ordner / "konto/config.toml");
        // The account owns the folder with the link and could replace the link there, but cannot
        // enter the 0700 folder behind it. The write must fail rather than put a regular file in
        // the link's place.
        ASSERT_EQ(::chown((ordner / "konto").c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()),
                  0);
        ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0755), 0);
        // The child returns 0 if the write threw and the link is still there, 1 if it went
        // through, 2 if the link is gone.
        EXPECT_EQ(attrappen::ZweitesKonto::Laufe([&] {
                      try {
                          Datei::ErsetzeWieVorgefunden(ordner / "konto/config.toml", "neu");
                          return 1;
                      } catch (const EinAusgabeFehler&) {
                          return fs::is_symlink(ordner / "konto/config.toml") ? 0 : 2;
                      }
                  }),
                  0);
        EXPECT_EQ(Datei::LiesText(verschlossen / "config.toml"), "fremd");
    }
    ::umask(alteMaske);
}

// A link that leads to no regular file stays the link it was, and the text names where it leads.
TEST(Datei, LinksToNoRegularFileStayLinks) {
    attrappen::TempOrdner ordner;
    Ordner::Umlenkung einstellungen({.Anwendungsdaten = ordner / "konfig"});
    fs::create_directories(ordner / "ein-ordner");
    // The two links point at each other, so following either never ends; the "kreis" case leads
    // into this loop.
    fs::create_symlink("schleife-b", ordner / "schleife-a");
    fs::create_symlink("schleife-a", ordner / "schleife-b");
    const struct {
        const char* Name;
        const char* Ziel;
        const char* Text;
    } faelle[] = {
        {"geraet", "/dev/null", "keine gewöhnliche Datei"},
        {"ordner", "ein-ordner", "keine gewöhnliche Datei"},
        {"kreis", "schleife-a", "im Kreis"},
        {"leer", "fehlt.toml", "ins Leere"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto verweis = ordner / fall.Name;
        fs::create_symlink(fall.Ziel, verweis);
        try {
            Datei::ErsetzeWieVorgefunden(verweis, "x");
            ADD_FAILURE() << "geschrieben";
        } catch (const EinAusgabeFehler& f) {
            EXPECT_THAT(f.what(), HasSubstr("bleibt, wie sie ist"));
            EXPECT_THAT(f.what(), HasSubstr(fall.Text));
        }
        EXPECT_TRUE(fs::is_symlink(verweis));
        // Compares the stored target, so a link made anew to somewhere else would fail as well.
        EXPECT_EQ(fs::read_symlink(verweis), fall.Ziel);
    }
    EXPECT_FALSE(fs::exists(ordner / "fehlt.toml"));
    EXPECT_TRUE(fs::is_empty(ordner / "ein-ordner"));
}

// A copy replaces its target whole with the source's mode less write for group and others; an
// appended line is whole, and a last line a crash left unended is ended before it.
TEST(Datei, CopiesAndAppendedLines) {
    attrappen::TempOrdner ordner;
    const auto quelle = ordner.Schreibe("quelle", std::string(300000, 'q'));
    ASSERT_EQ(::chmod(quelle.c_str(), 0775), 0);
    const auto ziel = ordner.Schreibe("ziel", "alt");
    Datei::ErsetzeDurchKopie(quelle, ziel);
    EXPECT_EQ(Datei::LiesText(ziel), std::string(300000, 'q'));
    // 0775 less 022 gives 0755; the target's earlier mode plays no part.
    EXPECT_EQ(rechte(ziel), 0755u);
    EXPECT_THROW(Datei::ErsetzeDurchKopie(ordner / "fehlt", ziel), EinAusgabeFehler);
    EXPECT_EQ(Datei::LiesText(ziel), std::string(300000, 'q'));
    EXPECT_THAT(namenIn(ordner.Pfad()), ElementsAre("quelle", "ziel"));

    const auto journal = ordner / "journal.jsonl";
    Datei::HaengeZeileAn(journal, "{\"a\":1}");
    Datei::HaengeZeileAn(journal, "{\"a\":2}");
    EXPECT_EQ(Datei::LiesText(journal), "{\"a\":1}\n{\"a\":2}\n");
    // The journal now ends in a torn line without a newline. The append first adds one, so the
    // fragment stays as a line of its own and the new entry remains readable.
    ordner.Schreibe("journal.jsonl", "{\"a\":1}\n{\"ab");
    Datei::HaengeZeileAn(journal, "{\"a\":3}");
    EXPECT_EQ(Datei::LiesText(journal), "{\"a\":1}\n{\"ab\n{\"a\":3}\n");
    // Unlike Ersetze, appending does not make missing folders.
    EXPECT_THROW(Datei::HaengeZeileAn(ordner / "fehlt/journal.jsonl", "x"), EinAusgabeFehler);
}

TEST(Datei, LastWriteTimeRoundTripsToTheNanosecond) {
    attrappen::TempOrdner ordner;
    auto pfad = ordner.Schreibe("zeit.txt", "x");
    // The uneven fraction exposes rounding: cut to microseconds, 123456789 would come back as
    // 123456000. The cast is needed where the system clock's own unit is coarser than a
    // nanosecond.
    auto zeit = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(1614834367) + std::chrono::nanoseconds(123456789)));
    Datei::SetzeLetzteAenderung(pfad, zeit);
    EXPECT_EQ(Datei::LetzteAenderung(pfad), zeit);

    // The slack allows for file timestamps that lag slightly behind the clock read here.
    auto vorher = std::chrono::system_clock::now() - std::chrono::seconds(5);
    Datei::Ersetze(pfad, std::string_view("y"));
    EXPECT_GT(Datei::LetzteAenderung(pfad), vorher);
}

// Sets or removes an environment variable for one test and restores it afterwards.
class Variable {
public:
    // A null value removes the variable, while "" sets it to empty. The old value is copied
    // because setenv may invalidate the pointer from getenv.
    Variable(const char* name, const char* wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        wert ? ::setenv(name, wert, 1) : ::unsetenv(name);
    }
    // An absent alt_ means the variable was not set before, so it is removed; a variable that was
    // set but empty is restored as empty.
    ~Variable() { alt_ ? ::setenv(name_, alt_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
    const char* name_;
    std::optional<std::string> alt_;
};

TEST(Ordner, FollowsXdgRulesBelowTheHomeFolder) {
    Variable heim("HOME", "/heim/ulbo");
    {
        Variable config("XDG_CONFIG_HOME", "/eigen/config");
        // A relative path in an XDG variable is ignored, so the default below HOME applies.
        Variable data("XDG_DATA_HOME", "relativ/zaehlt/nicht");
        Variable temp("TMPDIR", "/eigen/tmp");
        EXPECT_EQ(Ordner::Profil(), "/heim/ulbo");
        EXPECT_EQ(Ordner::Anwendungsdaten(), "/eigen/config");
        EXPECT_EQ(Ordner::LokaleDaten(), "/heim/ulbo/.local/share");
        EXPECT_EQ(Ordner::Temp(), "/eigen/tmp");
    }
    Variable config("XDG_CONFIG_HOME", nullptr);
    // Set but empty counts the same as unset.
    Variable data("XDG_DATA_HOME", "");
    Variable temp("TMPDIR", nullptr);
    EXPECT_EQ(Ordner::Anwendungsdaten(), "/heim/ulbo/.config");
    EXPECT_EQ(Ordner::LokaleDaten(), "/heim/ulbo/.local/share");
    EXPECT_EQ(Ordner::Temp(), "/tmp");
}

TEST(Ordner, RedirectionNestsAndRestores) {
    Variable config("XDG_CONFIG_HOME", "/echt/config");
    auto echt = Ordner::Anwendungsdaten();
    {
        // A redirected profile is a fake user: the real user's XDG variables no longer count.
        Ordner::Umlenkung benutzer({.Profil = "/test/heim"});
        EXPECT_EQ(Ordner::Anwendungsdaten(), "/test/heim/.config");
        EXPECT_EQ(Ordner::LokaleDaten(), "/test/heim/.local/share");
        {
            // The inner redirection replaces the outer one as a whole instead of adding to it:
            // Profil is not named here, so it is no longer /test/heim.
            Ordner::Umlenkung innen({.Anwendungsdaten = "/test/config", .Temp = "/test/tmp"});
            EXPECT_EQ(Ordner::Anwendungsdaten(), "/test/config");
            EXPECT_EQ(Ordner::Temp(), "/test/tmp");
            EXPECT_NE(Ordner::Profil(), "/test/heim");
        }
        EXPECT_EQ(Ordner::Anwendungsdaten(), "/test/heim/.config");
        EXPECT_EQ(Ordner::Profil(), "/test/heim");
    }
    // With both redirections gone, the XDG variable set at the start counts again.
    EXPECT_EQ(Ordner::Anwendungsdaten(), echt);
}

}  // namespace
}  // namespace orvane::plattform
