// Variable faces: axes, cached instances, the axis values of a matching request, the width
// percentages and the variation-settings text, on a small cut of Debian's Inter.var.ttf.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "plattform/Datei.h"
#include "tests/attrappen/Orte.h"
#include "ui/text/Schrift.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/Schriftvariationen.h"

namespace orvane::ui {
namespace {

const std::filesystem::path kKlein = std::filesystem::path(orvane::orte::Testdaten) / "schriften" / "variabel" / "inter-klein.ttf";

Schrift::Zeiger Inter() {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(plattform::Datei::LiesBytes(kKlein));
    return Schrift::Laden(*bytes, 0, bytes);
}

TEST(SchriftVarianten, InstancesAreMadeOnceFromTheBaseFace) {
    const auto basis = Inter();
    ASSERT_EQ(basis->Achsen().size(), 2u);
    EXPECT_EQ(basis->Instanz({{"wght", 400}}), basis);
    EXPECT_EQ(basis->Instanz({{"wght", NAN}, {"xxxx", 3}}), basis);

    auto schwer = basis->Instanz({{"wght", 2000}});
    EXPECT_NE(schwer, basis);
    EXPECT_EQ(schwer->Basis, basis);
    EXPECT_EQ(schwer->Gewicht, 900);
    EXPECT_EQ(schwer->Achswerte(), (Schrift::Achsenwerte{{"wght", 900}}));
    EXPECT_EQ(basis->Instanz({{"wght", 900}}), schwer);
    EXPECT_EQ(schwer->Achsen().size(), 2u);

    // Either order, and asked of an instance: one instance of both axes, from the base face.
    const auto beide = basis->Instanz({{"wght", 650}, {"slnt", -5}});
    EXPECT_EQ(basis->Instanz({{"slnt", -5}, {"wght", 650}}), beide);
    EXPECT_EQ(basis->Instanz({{"wght", 650}})->Instanz({{"slnt", -5}}), beide);
    EXPECT_TRUE(beide->Kursiv);

    // The 65th distinct instance clears the cache first.
    std::vector<Schrift::Zeiger> gehalten;
    for (int w = 401; w < 401 + 64; ++w) gehalten.push_back(basis->Instanz({{"wght", w}}));
    EXPECT_EQ(basis->Instanz({{"wght", 464}}), gehalten.back());
    EXPECT_NE(basis->Instanz({{"wght", 900}}), schwer);
    // The cache keeps no instance alive by itself: an instance and its base face are freed.
    std::weak_ptr<Schrift> frei = schwer;
    gehalten.clear();
    schwer.reset();
    EXPECT_TRUE(frei.expired());
}

TEST(SchriftVarianten, RequestsBecomeAxisValues) {
    const auto inter = Inter();
    EXPECT_EQ(inter->AchswerteFuer(700, 3, true), (Schrift::Achsenwerte{{"wght", 700}, {"slnt", -10}}));
    EXPECT_EQ(inter->AchswerteFuer(300, 5, false), (Schrift::Achsenwerte{{"wght", 300}, {"slnt", 0}}));
    for (auto [klasse, prozent] : {std::pair{3, 75.0}, {0, 50.0}, {-4, 50.0}, {12, 200.0}})
        EXPECT_EQ(Schrift::BreiteInProzent(klasse), prozent) << klasse;
    for (auto [prozent, klasse] : {std::pair{93.75, 5}, {81.25, 3}, {80.0, 3}, {NAN, 5}, {190.0, 9}})
        EXPECT_EQ(Schrift::BreiteAusProzent(prozent), klasse) << prozent;

    // The library answers a weight of a variable family with the instance for it.
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return std::vector<std::string>{}; });
    const auto bytes = plattform::Datei::LiesBytes(kKlein);
    b.Registriere(bytes, "inter", SchriftHerkunft::Eigen, true);
    const auto fett = b.Finde(inter->Familie, 700, 5, false);
    ASSERT_TRUE(fett);
    EXPECT_EQ(fett->Gewicht, 700);
    EXPECT_TRUE(fett->Basis);
}

TEST(SchriftVarianten, SettingsText) {
    using Werte = Schriftvariationen::Werte;
    EXPECT_EQ(*Schriftvariationen::Lies("\"wght\" 700, 'wdth' 80"), (Werte{{"wght", 700}, {"wdth", 80}}));
    EXPECT_EQ(*Schriftvariationen::Lies(" wght\t+1.5e2 , wght 300"), (Werte{{"wght", 300}}));
    std::string viele;
    for (int i = 0; i < 64; ++i) viele += "xxxx 1,";
    EXPECT_EQ(*Schriftvariationen::Lies(viele + "wght 7"), (Werte{{"xxxx", 1}}));
    for (const char* nichts : {"", "   ", "wght700", "'wght 700", "wgh 700", "wght NaN", "wght 1e400", "wght 7x"})
        EXPECT_EQ(Schriftvariationen::Lies(nichts), Schriftvariationen::Lies("")) << nichts;
}

}  // namespace
}  // namespace orvane::ui
