// Children bound to their program: started in a forked copy of the test, which binds itself and
// is then killed, as a helper killed by the system would be.

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/ProzessListe.h"
#include "plattform/Kontrollgruppe.h"
#include "plattform/Prozessbuch.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvane::plattform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

template <class F>
bool Bis(F&& bedingung, std::chrono::milliseconds frist = 10s) {
    auto ende = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return bedingung();
}

pid_t LiesPid(const fs::path& datei) {
    std::ifstream ein(datei);
    long pid = 0;
    ein >> pid;
    return static_cast<pid_t>(pid);
}

// Runs `koerper` in a forked copy of this process and waits for its exit code.
template <class F>
int ImAbbild(F&& koerper) {
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(koerper());
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// The bound start path does what the ordinary one does: input, working folder, exit code, no
// stray descriptor, and the same errors.
TEST(ProzessGebunden, StartsAsTheOrdinaryPathDoes) {
    attrappen::TempOrdner ordner;
    const auto buch = ordner / "buch";
    EXPECT_EQ(ImAbbild([&] {
                  Prozess::EndenMitDiesemProzess(buch);
                  auto e = Prozess::Laufe({.Programm = "sh",
                                           .Argumente = {"-c", "cat; pwd; ls /proc/self/fd | wc -l; exit 3"},
                                           .Ordner = ordner.Pfad(),
                                           .Eingabe = std::string("hallo\n")});
                  // The three standard streams and the descriptor ls reads /proc/self/fd with.
                  if (e.Ausgabe != "hallo\n" + ordner.Pfad().string() + "\n4\n") return 1;
                  if (e.Code != 3) return 2;
                  try {
                      Prozess::Laufe({.Programm = "sh", .Ordner = ordner / "fehlt"});
                      return 3;
                  } catch (const EinAusgabeFehler&) {
                  }
                  try {
                      Prozess::Laufe({.Programm = (ordner / "buch").string()});
                      return 4;
                  } catch (const EinAusgabeFehler& f) {
                      if (std::string(f.what()).find("lässt sich nicht starten: ") == std::string::npos) return 5;
                  }
                  // Every group is struck from the book once it is reaped.
                  {
                      std::ifstream ein(buch);
                      std::string boot, rest;
                      std::getline(ein, boot);
                      std::getline(ein, rest);
                      if (!rest.empty()) return 6;
                  }
                  // An orphan that this process adopted is reaped once it exits: no zombie stays.
                  Prozess::Laufe({.Programm = "sh", .Argumente = {"-c", "(sleep 0.1 &); exit 0"},
                                  .NachEnde = Nachlauf::Belassen});
                  const auto zombie = [] {
                      for (const auto& e : ProzessListe::Alle())
                          if (e.Eltern == ::getpid() && e.Zustand == 'Z') return true;
                      return false;
                  };
                  std::this_thread::sleep_for(300ms);
                  return Bis([&] { return !zombie(); }, 5s) ? 0 : 7;
              }),
              0);
}

// A program killed with SIGKILL: its child goes with it, also one started from a thread that
// ended long before; what the child left in its group is found through the book at the next
// start and ended, while a process that only got a noted id later is left alone.
TEST(ProzessGebunden, ChildrenEndWithTheProgramAndTheBookEndsTheRest) {
    attrappen::TempOrdner ordner;
    const auto buch = ordner / "buch";
    const auto kindDatei = ordner / "kind", enkelDatei = ordner / "enkel", bereit = ordner / "bereit";
    EXPECT_EQ(ImAbbild([&] {
                  Prozess::EndenMitDiesemProzess(buch);
                  std::optional<Prozess> prozess;
                  std::thread([&] {
                      prozess = Prozess::Starte({.Programm = "sh",
                                                 .Argumente = {"-c", "echo $$ > \"$1\"; sleep 60 & echo $! > \"$2\"; wait",
                                                               "sh", kindDatei.string(), enkelDatei.string()}});
                  }).join();
                  if (!Bis([&] { return fs::exists(enkelDatei) && fs::file_size(enkelDatei) > 0; })) return 1;
                  // The thread that started it has ended; the child lives on.
                  std::this_thread::sleep_for(200ms);
                  if (!ProzessListe::Lebt(prozess->Pid())) return 2;
                  std::ofstream(bereit) << "ja";
                  ::raise(SIGKILL);
                  return 3;
              }),
              128 + SIGKILL);
    const pid_t kind = LiesPid(kindDatei), enkel = LiesPid(enkelDatei);
    ASSERT_GT(kind, 0);
    ASSERT_GT(enkel, 0);
    EXPECT_TRUE(Bis([&] { return !ProzessListe::Lebt(kind); }));
    // The grandchild knows nothing of the program; only the book finds it.
    ASSERT_TRUE(ProzessListe::Lebt(enkel));

    // A noted group whose leader's id now belongs to a later process is not touched.
    auto fremd = Prozess::Starte({.Programm = "sleep", .Argumente = {"60"}});
    std::ofstream(buch, std::ios::app) << fremd.Pid() << " 1\n";
    EXPECT_EQ(Prozessbuch::BeendeReste(buch), 1u);
    EXPECT_TRUE(Bis([&] { return !ProzessListe::Lebt(enkel); }));
    EXPECT_TRUE(fremd.Laeuft());
    EXPECT_FALSE(fs::exists(buch));
    EXPECT_EQ(Prozessbuch::BeendeReste(buch), 0u);
}

// A daemon that left the group of a step (setsid) goes with the run when the run has a cgroup of
// its own, and after a kill of the program at its next start.
TEST(ProzessGebunden, ADaemonThatLeftTheGroupGoesWithTheRunsCgroup) {
    if (!Kontrollgruppe::Lege()) GTEST_SKIP() << "Hier lässt sich keine Kontrollgruppe anlegen.";
    attrappen::TempOrdner ordner;
    const auto buch = ordner / "buch";
    const auto erster = ordner / "erster", zweiter = ordner / "zweiter";
    auto aufruf = [](const fs::path& datei) {
        return ProzessAufruf{.Programm = "sh",
                             .Argumente = {"-c", "setsid sleep 60 > /dev/null 2>&1 & echo $! > \"$1\"; sleep 0.3",
                                           "sh", datei.string()},
                             .EigeneKontrollgruppe = true};
    };
    EXPECT_EQ(ImAbbild([&] {
                  Prozess::EndenMitDiesemProzess(buch);
                  // Ended with the run.
                  Prozess::Laufe(aufruf(erster));
                  // Left by a kill.
                  std::thread([&] { Prozess::Laufe(aufruf(zweiter)); }).detach();
                  if (!Bis([&] { return fs::exists(zweiter) && fs::file_size(zweiter) > 0; })) return 1;
                  ::raise(SIGKILL);
                  return 2;
              }),
              128 + SIGKILL);
    const pid_t daemon = LiesPid(erster), verwaist = LiesPid(zweiter);
    ASSERT_GT(daemon, 0);
    ASSERT_GT(verwaist, 0);
    EXPECT_TRUE(Bis([&] { return !ProzessListe::Lebt(daemon); }));
    ASSERT_TRUE(ProzessListe::Lebt(verwaist));
    EXPECT_GE(Prozessbuch::BeendeReste(buch), 1u);
    EXPECT_TRUE(Bis([&] { return !ProzessListe::Lebt(verwaist); }));
}

// A book written in another pid namespace of the same boot (a container started again with its home
// kept) names groups by ids that mean other processes here: it ends nothing.
TEST(ProzessGebunden, ABookOfAnotherPidNamespaceEndsNothing) {
    attrappen::TempOrdner ordner;
    const auto buch = ordner / "buch", mitglied = ordner / "mitglied";
    // A group of this namespace whose leader is gone and whose member lives on.
    Prozess::Laufe({.Programm = "sh",
                    .Argumente = {"-c", "sleep 60 > /dev/null 2>&1 & echo $! > \"$1\"", "sh", mitglied.string()},
                    .NachEnde = Nachlauf::Belassen});
    const pid_t schlaefer = LiesPid(mitglied);
    ASSERT_GT(schlaefer, 0);
    const auto eintrag = ProzessListe::NachId(schlaefer);
    ASSERT_TRUE(eintrag);
    const int code = ImAbbild([&] {
        if (::unshare(CLONE_NEWNS | CLONE_NEWPID) != 0) return 77;
        const pid_t init = ::fork();
        if (init == 0) {
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("proc", "/proc", "proc", 0, nullptr) != 0)
                ::_exit(77);
            Prozessbuch(buch).Notiere(eintrag->Gruppe);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(init, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    });
    if (code == 77) {
        ::kill(schlaefer, SIGKILL);
        GTEST_SKIP() << "Hier lässt sich kein eigener Prozessnamensraum anlegen.";
    }
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Prozessbuch::BeendeReste(buch), 0u);
    EXPECT_TRUE(ProzessListe::Lebt(schlaefer));
    ::kill(schlaefer, SIGKILL);
}

}  // namespace orvane::plattform
