#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/ui/ZwischenablageAttrappe.h"
#include "ui/eingabe/Zwischenablageverlauf.h"

namespace orvane::ui {
namespace {

using test::FormatZwischenablageAttrappe;
using test::ZwischenablageAttrappe;
using V = Zwischenablageverlauf;

class ZwischenablageverlaufTest : public ::testing::Test {
protected:
    void SetUp() override { V::Leere(); }
    void TearDown() override { V::Leere(); }
    std::shared_ptr<ZwischenablageAttrappe> innen = std::make_shared<ZwischenablageAttrappe>();
    std::shared_ptr<IZwischenablage> huelle = V::Umhuelle(innen);
};

TEST_F(ZwischenablageverlaufTest, NeuesteZuerstOhneDoppelteHoechstensZwanzig) {
    huelle->SchreibeText("a");
    huelle->SchreibeText("b");
    huelle->SchreibeText("a");
    EXPECT_EQ(V::Eintraege(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(huelle->LeseText(), "a");
    for (int i = 0; i < 21; ++i) huelle->SchreibeText("t" + std::to_string(i));
    const auto e = V::Eintraege();
    ASSERT_EQ(e.size(), 20u);
    EXPECT_EQ(e.front(), "t20");
    EXPECT_EQ(e.back(), "t1");
}

TEST_F(ZwischenablageverlaufTest, WasNichtAufgezeichnetWird) {
    huelle->SchreibeText("   ");
    huelle->SchreibeText("");
    huelle->SchreibeText(std::string(V::Hoechstlaenge + 1, 'x'));
    EXPECT_TRUE(V::Eintraege().empty());
    EXPECT_EQ(innen->Schreibvorgaenge, 3);  // every write still reached the clipboard

    innen->Verweigert = true;
    EXPECT_FALSE(huelle->SchreibeText("abgelehnt"));
    innen->Verweigert = false;
    innen->Wirft = true;
    EXPECT_THROW(huelle->SchreibeText("geworfen"), std::runtime_error);
    innen->Wirft = false;
    EXPECT_TRUE(V::Eintraege().empty());

    huelle->SchreibeText(std::string(V::Hoechstlaenge, 'x'));
    EXPECT_EQ(V::Eintraege().size(), 1u);
    // The limit counts UTF-16 units, not bytes: 1 Mi two-byte characters are still recorded.
    std::string umlaute;
    for (std::size_t i = 0; i < V::Hoechstlaenge; ++i) umlaute += "\u00E4";
    huelle->SchreibeText(umlaute);
    EXPECT_EQ(V::Eintraege().size(), 2u);
}

TEST_F(ZwischenablageverlaufTest, GeheimesErreichtDieAblageAberNieDenVerlauf) {
    EXPECT_TRUE(huelle->SchreibeGeheim("einladung-7f3a"));
    EXPECT_EQ(innen->Inhalt, "einladung-7f3a");
    EXPECT_TRUE(V::Eintraege().empty());
    huelle->SchreibeText("offen");
    int meldungen = 0;
    auto h = MacheRueckruf<void()>([&] { ++meldungen; });
    V::FuegeGeaendertHinzu(h);
    V::Leere();
    huelle->SchreibeText("x");
    V::EntferneGeaendert(h);
    huelle->SchreibeText("y");
    EXPECT_EQ(meldungen, 2);
    EXPECT_EQ(V::Eintraege(), (std::vector<std::string>{"y", "x"}));
}

TEST_F(ZwischenablageverlaufTest, UmhuelleUndInnen) {
    EXPECT_EQ(V::Umhuelle(huelle), huelle);
    EXPECT_EQ(V::Innen(huelle), innen);
    EXPECT_EQ(V::Innen(innen), innen);
    EXPECT_NE(dynamic_cast<V::Huelle*>(huelle.get()), nullptr);
    EXPECT_EQ(dynamic_cast<V::HuelleMitFormaten*>(huelle.get()), nullptr);
    auto fenster = std::make_shared<FormatZwischenablageAttrappe>();
    auto mitFormaten = V::Umhuelle(fenster);
    auto* h = dynamic_cast<V::HuelleMitFormaten*>(mitFormaten.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Formate().get(), static_cast<IZwischenablageFormate*>(fenster.get()));
    mitFormaten->SchreibeText("mit");
    EXPECT_EQ(V::Eintraege(), (std::vector<std::string>{"mit"}));
    try {
        V::Umhuelle(nullptr);
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "innen");
    }
}

}  // namespace
}  // namespace orvane::ui
