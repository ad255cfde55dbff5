#include "plattform/Schwaerzung.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plattform/Kernabbild.h"

namespace orvane::plattform {
namespace {

// A peer may repeat the key as it was sent, JSON-escaped by us or with "/" escaped as others do.
TEST(Schwaerzung, EveryFormOfTheKeyGoes) {
    const std::string m(Schwaerzung::Marke);
    struct Fall {
        std::string Schluessel, Text, Ergebnis;
    };
    const std::vector<Fall> faelle = {
        {"abc/def<1>", "Bearer abc/def<1>.", "Bearer " + m + "."},
        {"abc/def<1>", R"({"a":"abc\/def\u003c1\u003e"})", R"({"a":")" + m + R"("})"},
        {"abc/def<1>", R"({"a":"abc/def\u003c1\u003e","b":"abc/def<1>"})", R"({"a":")" + m + R"(","b":")" + m + R"("})"},
        // A key given here is replaced however short it is; an empty one changes nothing.
        {"k", "k und k", m + " und " + m},
        {"", "nichts", "nichts"},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Schwaerzung::Ohne(fall.Text, fall.Schluessel), fall.Ergebnis) << fall.Text;
}

TEST(Schwaerzung, NotedKeysGoFromEveryTextShortOnesAreNotNoted) {
    Schwaerzung::Merke("kurz7zz");
    Schwaerzung::Merke("notiert-1234");
    Schwaerzung::Merke("notiert-1234-laenger");
    EXPECT_EQ(Schwaerzung::Ohne("kurz7zz notiert-1234-laenger notiert-1234"),
              "kurz7zz " + std::string(Schwaerzung::Marke) + " " + std::string(Schwaerzung::Marke));
}

// In a child of its own, as the programs do it at their start; the developer's switch keeps it.
TEST(Kernabbild, MarksTheProcessNotDumpableUnlessSwitchedOff) {
    for (const bool abbild : {false, true}) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            if (abbild) ::setenv("ORVANE_KERNABBILD", "1", 1);
            const bool markiert = Kernabbild::VerwehrenAbJetzt();
            ::_exit(markiert == !abbild && Kernabbild::Abbildbar() == abbild ? 0 : 1);
        }
        int stand = 0;
        ASSERT_EQ(::waitpid(kind, &stand, 0), kind);
        EXPECT_TRUE(WIFEXITED(stand) && WEXITSTATUS(stand) == 0) << abbild;
    }
}

}  // namespace
}  // namespace orvane::plattform
