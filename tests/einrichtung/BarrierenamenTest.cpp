// What a screen reader finds on the setup program's pages: every control it can act on has a
// name of its own, not only its kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "einrichtung/AnmeldeSeite.h"
#include "einrichtung/FehlerSeite.h"
#include "einrichtung/StandSeite.h"
#include "tests/einrichtung/Seitenbuehne.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/ScrollBar.h"

namespace orvane::einrichtung {
namespace {

using ui::AutomationRolle;
using Antwort = attrappen::DienstAttrappe::Antwort;
using test::Seitenbuehne;

// The reply to the key check. It holds one project, so the selection part has a row with a folder
// field to inspect.
constexpr const char* IchUlbo = R"({"besitzer":"Ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})";

// What one walk over a page's accessibility tree found. Unbenannt is compared with an empty list,
// so that a failure prints the offending controls.
struct Befund {
    // Role and id of every button, text box, password box and check box without a name.
    std::vector<std::string> Unbenannt;
    // Names of the buttons inside scroll bars.
    std::vector<std::string> Leistenknoepfe;
    // Number of operable controls seen. Without it a page with an empty tree would pass, since
    // nothing there lacks a name.
    int Bedienbar = 0;
};

// Takes a snapshot of the window's accessibility tree and sorts its operable nodes. A window
// without a tree gives an empty Befund, which the count or the scroll bar check of the caller then
// turns into a failure.
Befund Gehe(ui::HeadlessFenster& fenster) {
    auto* baum = fenster.Barriere();
    if (!baum) return {};
    // The tree is switched on and brought up to date before the snapshot is taken; otherwise the
    // walk could see the page shown before.
    baum->Aktiviere();
    baum->Aktualisiere();
    // Held for the whole walk, so parent ids are looked up in the same snapshot the nodes come
    // from.
    const auto stand = baum->Stand();
    Befund b;
    for (const auto& [id, k] : stand->Knoten()) {
        const bool bedienbar = k.Rolle == AutomationRolle::Schaltflaeche || k.Rolle == AutomationRolle::Eingabefeld ||
                               k.Rolle == AutomationRolle::Kennwortfeld || k.Rolle == AutomationRolle::Kontrollkaestchen;
        if (!bedienbar) continue;
        ++b.Bedienbar;
        // The id tells apart several nameless controls of the same role in the failure text.
        if (k.Name.empty()) b.Unbenannt.push_back(ui::WertName(k.Rolle) + " " + std::to_string(id));
        // The parent may be missing, as for a node at the root, hence the null check below.
        const auto* eltern = stand->Finde(k.Eltern);
        if (eltern && eltern->Rolle == AutomationRolle::Bildlaufleiste) b.Leistenknoepfe.push_back(k.Name);
    }
    return b;
}

class BarrierenamenTest : public ::testing::Test {
protected:
    // The pointer over the window's scroll bar, which then shows its line buttons too.
    void UeberDieLeiste() {
        ui::ScrollBar* leiste = nullptr;
        // The loop has no break, so the last vertical bar found is the one used.
        for (auto* v : StandSeite::Alle(buehne.Fenster.get()))
            if (auto* l = dynamic_cast<ui::ScrollBar*>(v); l && l->Orientation() == ui::Orientation::Vertical) leiste = l;
        ASSERT_NE(leiste, nullptr);
        // The bar's size is in its own coordinates while pointer input is in those of the window,
        // so the rectangle is transformed before its centre is used.
        const auto ort = ui::Visual::Transformiere(leiste->LokalZuWurzel(),
                                                   ui::Rect{0, 0, leiste->Lage().Width, leiste->Lage().Height});
        buehne.steuerung.Eingabe(buehne.Host(), ui::EingabeEreignis::Zeiger(
                                                    ui::EingabeArt::ZeigerBewegt, 1, ui::ZeigerArt::Maus,
                                                    ui::ZeigerTasten::Keine, ui::ZeigerTasten::Keine, ui::ModifierKeys::None,
                                                    buehne.uhr->Jetzt(), ort.X + ort.Width / 2, ort.Y + ort.Height / 2, 0.5f));
        // Gives the bar a second of the stage's time to react to the pointer before the tree is
        // read.
        buehne.Vor(std::chrono::seconds(1));
    }

    // Scroll viewers get their bars as the program's start gives them.
    bool leisten_ = (ui::ScrollBar::TrageEin(), true);
    // The program's window height, so that long pages scroll.
    Seitenbuehne buehne{{}, 720};
};

// Walks the sign-in page, the same page with the selection part, the status page and the error
// page in one window. Each walk reads whatever page is showing, so the order of steps matters.
TEST_F(BarrierenamenTest, JedesBedienelementJederSeiteHatEinenNamen) {
    buehne.rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(IchUlbo));

    buehne.Fenster->LadeAsync();
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<AnmeldeSeite>() != nullptr; }));
    auto anmeldung = Gehe(buehne.Host());
    EXPECT_EQ(anmeldung.Unbenannt, std::vector<std::string>{}) << "sign-in page";
    // A lower bound, so the page may gain controls without breaking the test.
    EXPECT_GE(anmeldung.Bedienbar, 7);

    auto seite = buehne.Seite<AnmeldeSeite>();
    seite->Adressfeld->SetzeText(buehne.rechner.Dienst.Adresse());
    seite->Schluesselfeld->SetzePassword("k");
    buehne.Klicke("Prüfen");
    // The selection part appears only after the service has answered. If it does not come, the
    // page's own message is printed as the reason.
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->Auswahl != nullptr; })) << seite->Pruefmeldung->Text();
    UeberDieLeiste();
    auto auswahl = Gehe(buehne.Host());
    EXPECT_EQ(auswahl.Unbenannt, std::vector<std::string>{}) << "with the selection part";
    // Sorted so that the comparison does not depend on the order of nodes in the tree.
    std::sort(auswahl.Leistenknoepfe.begin(), auswahl.Leistenknoepfe.end());
    EXPECT_EQ(auswahl.Leistenknoepfe,
              (std::vector<std::string>{"Seite nach oben", "Seite nach unten", "Zeile nach oben", "Zeile nach unten"}))
        << "the page scrolls";

    // Filled by hand, so the status page can be shown without a real installation behind it.
    Zustand z{.Eingerichtet = true,
              .Adresse = "https://steuerhof.example",
              .Rechner = "pc1",
              .DienstErreichbar = true,
              .SchluesselGueltig = true,
              .Ich = modell::Ich{.Besitzer = "Ulbo",
                                 .Projekte = std::make_shared<const std::vector<modell::ProjektRecht>>(
                                     std::vector<modell::ProjektRecht>{{.Projekt = "o/r", .Recht = modell::Recht::Schreiben}})}};
    buehne.Fenster->ZeigeSeite(std::make_shared<StandSeite>(buehne.Fenster, z));
    // The new page has to be laid out first, because the pointer position is worked out from the
    // bar's size.
    buehne.Zeichne();
    UeberDieLeiste();
    const auto stand = Gehe(buehne.Host());
    EXPECT_EQ(stand.Unbenannt, std::vector<std::string>{}) << "status page";
    // Also shows that this page is long enough to scroll, so the bar's buttons were really part of
    // the name check.
    EXPECT_FALSE(stand.Leistenknoepfe.empty());

    buehne.Fenster->ZeigeSeite(std::make_shared<FehlerSeite>(buehne.Fenster, "kaputt"));
    buehne.Zeichne();
    const auto fehler = Gehe(buehne.Host());
    EXPECT_EQ(fehler.Unbenannt, std::vector<std::string>{}) << "error page";
    EXPECT_GE(fehler.Bedienbar, 1);
}

}  // namespace
}  // namespace orvane::einrichtung
