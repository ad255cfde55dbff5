/*
 * Checks the value semantics and the printed text that the ORVANE_ macros give a struct. One
 * record with plain, enum, pointer, optional and hidden fields is compared, hashed and printed by
 * a single test.
 */
#include "plattform/Datensatz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvane::plattform {

namespace {

enum class Art { Eins, Zwei };
std::string WertName(Art art) { return art == Art::Eins ? "Eins" : "Zwei"; }
// No WertName overload takes this enum, so its number is printed: "Roh = 7".
enum class Nackt { A = 7 };

struct Ziel {};
std::string WertName(const Ziel&) { return "Ziel"; }

struct Satz {
    double Wert = 0;
    Art Sorte = Art::Eins;
    Nackt Roh = Nackt::A;
    std::shared_ptr<Ziel> Verweis{};
    std::string Geheim{};
    std::optional<double> Vielleicht{};
    int Still = 0;

    // Cuts 2.5 to 2 before doubling, hence "Doppelt = 4".
    int Doppelt() const { return 2 * static_cast<int>(Wert); }
    ORVANE_DATENSATZ(Satz, Wert, Sorte, Roh, Verweis, Geheim, Vielleicht, Still)
    ORVANE_BERECHNET(Doppelt())
    ORVANE_VERDECKT(Geheim)
    ORVANE_UNGEDRUCKT(Still)
};

}  // namespace

TEST(Datensatz, GleichheitHashUndGedruckteForm) {
    const double nan = std::nan("");
    // Unlike ==, NaN equals NaN here whatever its sign, and the hash must agree.
    EXPECT_EQ((Satz{.Wert = nan, .Vielleicht = nan}), (Satz{.Wert = -nan, .Vielleicht = nan}));
    EXPECT_EQ(HashCode(Satz{.Wert = nan}), HashCode(Satz{.Wert = -nan}));
    EXPECT_EQ(HashCode(Satz{.Wert = 0.0}), HashCode(Satz{.Wert = -0.0}));
    EXPECT_NE((Satz{.Vielleicht = 0.0}), Satz{});
    // Separate objects differ: identity counts.
    EXPECT_NE((Satz{.Verweis = std::make_shared<Ziel>()}), (Satz{.Verweis = std::make_shared<Ziel>()}));
    // Members left out of the printed form still take part in equality.
    EXPECT_NE((Satz{.Still = 1}), Satz{});

    EXPECT_EQ(Gedruckt(Satz{.Wert = 2.5, .Sorte = Art::Zwei, .Verweis = std::make_shared<Ziel>(), .Geheim = "x"}),
              "Satz { Wert = 2.5, Sorte = Zwei, Roh = 7, Verweis = Ziel, Geheim = ***, Vielleicht = , Doppelt = 4 }");
}

}  // namespace orvane::plattform
