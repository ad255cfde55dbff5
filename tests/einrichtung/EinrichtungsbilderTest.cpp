// The looks of the error page and of a selection, drawn in the application's window and compared
// with reviewed pictures in tests/daten/einrichtung/.

#include <gtest/gtest.h>

#include "einrichtung/AuswahlTeil.h"
#include "einrichtung/FehlerSeite.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/ui/Goldbild.h"
#include "tests/einrichtung/Einrichtungsbuehne.h"

namespace orvane::einrichtung {
namespace {

using test::Einrichtungsbuehne;

std::string Golden(const std::string& name) { return std::string(orvane::orte::Testdaten) + "/einrichtung/" + name + ".png"; }

class EinrichtungsbilderTest : public ::testing::Test {
protected:
    Einrichtungsbuehne b;
    void SetUp() override {
        b.Starte();
        // The first load has shown its page; the picture shows what the test puts there instead.
        ASSERT_TRUE(b.Bis([&] { return b.Fenster->Seite && !dynamic_cast<ui::TextBlock*>(b.Fenster->Seite.get()); }));
    }
};

TEST_F(EinrichtungsbilderTest, Fehlerseite) {
    b.Fenster->ZeigeSeite(std::make_shared<FehlerSeite>(b.Fenster, "Einstellungen fehlen: steuerhof.json ist ein Ordner."));
    EXPECT_EQ(ui::test::VergleicheMitGolden(Golden("fehlerseite"), b.Bild()), "");
}

TEST_F(EinrichtungsbilderTest, Auswahl) {
    const auto leser = [](const std::vector<std::string>& ordner) {
        return ordner.empty() ? std::vector<std::string>{} : std::vector<std::string>{"linux-paket", "doku"};
    };
    auto auswahl = std::make_shared<AuswahlTeil>(
        b.Fenster, "werkbank",
        modell::ListeVon<modell::ProjektRecht>({{"orvane/steuerhof", modell::Recht::Steuern},
                                                {"orvane/doku", modell::Recht::Lesen}}),
        modell::TabelleVon<std::optional<std::string>>({{"orvane/steuerhof", "/srv/repos/steuerhof"}}),
        modell::TexteVon({"doku"}), leser, false);
    b.Fenster->ZeigeSeite(auswahl);
    EXPECT_EQ(ui::test::VergleicheMitGolden(Golden("auswahl"), b.Bild()), "");
}

}  // namespace
}  // namespace orvane::einrichtung
