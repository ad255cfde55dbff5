/*
 * Runs real child processes to check the ways out of Unixrechte::Warte: the exit code, an
 * AbbruchFehler when time runs out, and an ArgumentFehler for a null process.
 */
#include "installierer/Unixrechte.h"

#include <csignal>

#include "plattform/Fehler.h"
#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

TEST(Unixrechte, ZeitueberschreitungBeendetDenBaum) {
    auto p = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"5"}});
    const auto pid = p.Pid();
    try {
        // The child needs 5 s and the limit is 1 s, so returning normally is the failure.
        Unixrechte::Warte(&p, std::chrono::seconds(1), "sleep");
        FAIL();
    } catch (const plattform::AbbruchFehler& e) {
        EXPECT_STREQ(e.Meldung(), "sleep antwortete nicht innert 1 s.");
        EXPECT_TRUE(e.Zeitueberschreitung());
    }
    EXPECT_FALSE(p.Laeuft());
    // Reaped, the pid names nothing any more.
    EXPECT_TRUE(p.Warte(std::chrono::milliseconds(0)));
    // Signal 0 delivers nothing and only asks whether the pid exists; an unreaped zombie would
    // still answer 0.
    EXPECT_NE(::kill(pid, 0), 0);
}

TEST(Unixrechte, GibtDenAusgangscodeUndPrueftDenProzess) {
    auto p = plattform::Prozess::Starte({.Programm = "sh", .Argumente = {"-c", "exit 3"}});
    EXPECT_EQ(Unixrechte::Warte(&p, std::chrono::seconds(10), "sh"), 3);
    EXPECT_THROW(Unixrechte::Warte(nullptr, std::chrono::seconds(1), "x"), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::installierer
