#include "plattform/Kontovertrauen.h"

#include <gtest/gtest.h>

#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::plattform {
namespace {

TEST(Kontovertrauen, LoginbeginnWieDieKontowerkzeugeIhnLesen) {
    const auto v = Kontovertrauen::Vorgabe;
    struct Fall {
        const char* Text;
        std::uint32_t Beginn;
    };
    for (const auto& fall : {
             Fall{"UID_MIN\t\t\t 2000\nUID_MAX 60000\n", 2000},
             Fall{"  UID_MIN 500\r\n", 500},
             Fall{"UID_MIN \"1500\"\n", 1500},
             Fall{"UID_MIN 0x3e8\n", 1000},
             Fall{"UID_MIN 01750\n", 1000},
             Fall{"UID_MIN 1200\nUID_MIN 1300\n", 1300},
             // A broken later entry leaves the earlier one standing.
             Fall{"UID_MIN 1200\nUID_MIN 13x\n", 1200},
             // Nothing usable: commented out, a longer name, no value, not a number, too large.
             Fall{"#UID_MIN 10\n", v},
             Fall{"SUB_UID_MIN 100000\nSYS_UID_MIN 100\n", v},
             Fall{"UID_MIN\n", v},
             Fall{"UID_MIN zehn\n", v},
             Fall{"UID_MIN -5\n", v},
             Fall{"UID_MIN 4294967296\n", v},
             Fall{"UID_MIN 1000 # Anmeldekonten\n", v},
             Fall{"", v},
         }) {
        EXPECT_EQ(Kontovertrauen::LoginbeginnAus(std::string_view(fall.Text)), fall.Beginn) << fall.Text;
    }
    attrappen::TempOrdner ordner;
    EXPECT_EQ(Kontovertrauen::LoginbeginnAus(ordner.Schreibe("login.defs", "UID_MIN 4000\n")), 4000u);
    EXPECT_EQ(Kontovertrauen::LoginbeginnAus(ordner / "fehlt"), v);
    EXPECT_EQ(Kontovertrauen::LoginbeginnAus(ordner.Pfad()), v);
}

TEST(Kontovertrauen, EigenesKontoRootUndSystemkontenSindVertraut) {
    const auto beginn = Kontovertrauen::Loginbeginn();
    ASSERT_GT(beginn, 1u);
    EXPECT_TRUE(Kontovertrauen::Vertraut(0));
    EXPECT_TRUE(Kontovertrauen::Vertraut(Verbindungskonto::Eigenes()));
    EXPECT_TRUE(Kontovertrauen::Vertraut(beginn - 1));
    for (const std::uint32_t fremd : {beginn, beginn + 1, 65534u}) {
        if (fremd != Verbindungskonto::Eigenes()) {
            EXPECT_FALSE(Kontovertrauen::Vertraut(fremd)) << fremd;
        }
    }
}

}  // namespace
}  // namespace orvane::plattform
