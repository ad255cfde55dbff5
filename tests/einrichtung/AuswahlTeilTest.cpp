/*
 * Exercises the part of the setup window in which a machine gets its name, projects get their
 * folders and build rules are ticked. Neu builds the part around a recording reader; the tests
 * then edit fields or click boxes and read the choice back through Repos, Bauen and AlleBauen. The
 * list gefragt shows which folders were handed to the reader and when. SetUp has to bring the
 * window past its bare text page before a part is built on it.
 */
#include "einrichtung/AuswahlTeil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/Einrichtungsbuehne.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using modell::ProjektRecht;
using modell::Recht;
using test::Alle;
using test::Einrichtungsbuehne;
using test::MitText;
using test::Texte;

using Liste = std::vector<std::string>;

// A selection on the application's window, with a reader that offers "a" and "b" for the folder
// `mitRegeln` and records what it was asked.
class AuswahlTeilTest : public ::testing::Test {
protected:
    Einrichtungsbuehne b;
    attrappen::TempOrdner t;
    // Derived from t, so the temporary folder has to be declared first.
    std::string mitRegeln = (t / "mit").string();
    std::string anderer = (t / "anderer").string();
    std::vector<Liste> gefragt;

    void SetUp() override {
        fs::create_directories(mitRegeln);
        fs::create_directories(anderer);
        b.Starte();
        // Waits until the page is something other than a lone TextBlock. If that never happens,
        // the fatal assertion in SetUp makes gtest skip the test body.
        ASSERT_TRUE(b.Bis([&] { return b.Fenster->Seite && !dynamic_cast<ui::TextBlock*>(b.Fenster->Seite.get()); }));
    }

    std::shared_ptr<AuswahlTeil> Neu(std::vector<ProjektRecht> projekte, std::map<std::string, std::optional<std::string>> repos,
                                     Liste bauen, bool alle = false) {
        // Captures the fixture by pointer, so a part must not read rules once the fixture is gone.
        Hauptfenster::Leser leser = [this](const Liste& ordner) {
            gefragt.push_back(ordner);
            // The first matching folder settles the answer, so "a" and "b" are offered once
            // however many folders are passed.
            for (const auto& o : ordner)
                if (o == mitRegeln) return Liste{"a", "b"};
            return Liste{};
        };
        return std::make_shared<AuswahlTeil>(b.Fenster, "pc1", modell::ListeVon(std::move(projekte)),
                                             modell::TabelleVon(std::move(repos)), modell::ListeVon(std::move(bauen)),
                                             leser, alle);
    }
    static Liste Namen(const modell::Liste<std::string>& l) { return *l; }
    // Searches the rule area alone, so a control elsewhere on the part cannot match. A rule that
    // is not offered gives null, which tests compare against.
    static ui::CheckBox* Box(AuswahlTeil& a, const std::string& name) { return MitText<ui::CheckBox>(a.RegelPlatz.get(), name); }
};

TEST_F(AuswahlTeilTest, AufbauUndAntworten) {
    // "o/r" comes twice with different rights, and "o/fremd" has a folder but no project. The
    // repeated project must not add a second entry, and the stray folder must not add a field.
    auto a = Neu({{"o/r", Recht::Schreiben}, {"o/leer", Recht::Lesen}, {"o/r", Recht::Steuern}},
                 {{"o/r", mitRegeln}, {"o/fremd", anderer}}, {});
    const auto texte = Texte(a.get());
    EXPECT_EQ(texte[0], "Rechnername (so erscheint der Rechner auf der Tafel)");
    EXPECT_NE(std::find(texte.begin(), texte.end(), "o/r – lesen + schreiben"), texte.end());
    EXPECT_NE(std::find(texte.begin(), texte.end(), "o/leer – lesen"), texte.end());
    EXPECT_EQ(a->Rechnerfeld->Text(), "pc1");
    ASSERT_EQ(a->Ordnerfelder.size(), 2u) << "a second row of the same project replaces the first's field";
    EXPECT_EQ(a->Ordnerfelder[0].first, "o/r");
    EXPECT_EQ(a->Ordnerfelder[0].second->Text(), mitRegeln);
    EXPECT_EQ(a->Ordnerfelder[1].second->Text(), "");
    // The entry is the field of the later row.
    const auto felder = Alle<ui::TextBox>(a.get());
    // One box for the machine name plus one for each of the three project rows. Index 3 is
    // therefore the second "o/r" row, although its entry kept the first position in Ordnerfelder.
    ASSERT_EQ(felder.size(), 4u);
    EXPECT_EQ(a->Ordnerfelder[0].second.get(), felder[3]);
    EXPECT_EQ(a->Ordnerfelder[1].second->GetValue(ui::FrameworkElement::MinWidthProperty()), 380);
    EXPECT_EQ(a->Spacing(), 8);

    // Blank and trimmed folders.
    a->Ordnerfelder[0].second->SetzeText("  " + mitRegeln + " ");
    // A field of blanks counts as no folder: the project is missing from Repos instead of being
    // listed with an empty value.
    a->Ordnerfelder[1].second->SetzeText("   ");
    EXPECT_EQ(*a->Repos(), (std::map<std::string, std::optional<std::string>>{{"o/r", mitRegeln}}));
    EXPECT_FALSE(a->AlleBauen());
}

TEST_F(AuswahlTeilTest, GemerkteRegelnUeberstehenDasNeuLesen) {
    // The three remembered names behave differently: "b" is offered by the folder, "alt" is not,
    // and "x-*" is a pattern that never gets a box but stays chosen.
    auto a = Neu({{"o/r", Recht::Schreiben}}, {{"o/r", mitRegeln}}, {"x-*", "alt", "b"});
    // Building the part already reads the rules once, without a click.
    EXPECT_EQ(gefragt, (std::vector<Liste>{{mitRegeln}}));
    ASSERT_NE(Box(*a, "a"), nullptr);
    EXPECT_NE(Box(*a, "b")->IsChecked(), false);
    EXPECT_EQ(Box(*a, "alt"), nullptr) << "a rule no chosen repository declares is not offered";
    // The answer comes back sorted, not in the order the names were passed in.
    EXPECT_EQ(Namen(a->Bauen()), (Liste{"b", "x-*"})) << "nor part of the answer, unlike a pattern";

    // The clicks toggle: "a" becomes ticked and "b" loses its tick, so the answer changes from b,
    // x-* to a, x-*.
    Box(*a, "a")->OnClick();
    Box(*a, "b")->OnClick();
    EXPECT_EQ(Namen(a->Bauen()), (Liste{"a", "x-*"}));

    // Without the folder nothing is offered; the choices are remembered all the same.
    a->Ordnerfelder[0].second->SetzeText("");
    MitText(a.get(), "Vorschriften neu lesen")->OnClick();
    // With no folder left the reader is still called, with an empty list, so the old boxes are
    // replaced and do not linger.
    EXPECT_EQ(gefragt.back(), Liste{});
    EXPECT_EQ(Texte(a->RegelPlatz.get()), Liste{"Keine Bauvorschriften für dieses System in den gewählten Repos."});
    // "a" is still ticked in memory but not offered at the moment, so it drops out of the answer.
    EXPECT_EQ(Namen(a->Bauen()), Liste{"x-*"});
    EXPECT_TRUE(a->Gemerkt.contains("alt"));

    a->Ordnerfelder[0].second->SetzeText(mitRegeln);
    a->VorschriftenLesen();
    // The user's last choice comes back, not the list given at construction, which had "b" but not
    // "a".
    EXPECT_EQ(Box(*a, "a")->IsChecked(), true);
    EXPECT_EQ(Box(*a, "b")->IsChecked(), false);
    EXPECT_EQ(Namen(a->Bauen()), (Liste{"a", "x-*"}));
}

TEST_F(AuswahlTeilTest, AlleRegelnSperrtDieKaestchenUndBehaeltIhreHaken) {
    auto a = Neu({{"o/r", Recht::Lesen}}, {{"o/r", mitRegeln}}, {"a"}, true);
    EXPECT_TRUE(a->AlleBauen());
    EXPECT_FALSE(Box(*a, "a")->IsEnabled());
    // Building all rules does not overwrite the single choice: the answer still names "a" alone,
    // ready for when the switch is turned off.
    EXPECT_EQ(Namen(a->Bauen()), Liste{"a"});
    a->AlleRegeln->OnClick();
    EXPECT_FALSE(a->AlleBauen());
    EXPECT_TRUE(Box(*a, "a")->IsEnabled());
    EXPECT_TRUE(Box(*a, "b")->IsEnabled());
}

TEST_F(AuswahlTeilTest, OhneProjekteUndFalscheArgumente) {
    auto a = Neu({}, {}, {});
    const auto texte = Texte(a.get());
    EXPECT_NE(std::find(texte.begin(), texte.end(), "Der Schlüssel hat noch an keinem Repo ein Recht."), texte.end());
    EXPECT_TRUE(a->Ordnerfelder.empty());
    EXPECT_EQ(MitText(a.get(), "…"), nullptr);

    const auto leser = [](const Liste&) { return Liste{}; };
    // Passes null for one argument at a time. The rule list is null in both rounds, yet the error
    // must name the argument under test.
    for (const char* name : {"projekte", "repos"}) {
        try {
            AuswahlTeil(b.Fenster, "pc", std::string(name) == "projekte" ? nullptr : modell::ListeVon<ProjektRecht>({}),
                        std::string(name) == "repos" ? nullptr : modell::TabelleVon<std::optional<std::string>>({}),
                        nullptr, leser, false);
            ADD_FAILURE() << name;
        } catch (const plattform::ArgumentFehler& e) {
            EXPECT_EQ(e.Parameter(), name);
        }
    }
}

TEST_F(AuswahlTeilTest, OrdnerwahlFragtDenPickerUndLiestNeu) {
    auto a = Neu({{"o/r", Recht::Schreiben}}, {{"o/r", anderer}}, {});
    b.Fenster->ZeigeSeite(a);
    // The answer is laid down before the click, so the picker finds it as soon as it asks.
    b.Steuerung.BeantworteOrdner(b.Host(), {mitRegeln});
    MitText(a.get(), "…")->OnClick();
    // The pick finishes asynchronously, so the field has to be awaited before the recorded request
    // is inspected.
    ASSERT_TRUE(b.Bis([&] { return a->Ordnerfelder[0].second->Text() == mitRegeln; }));
    const auto& anfragen = b.Host().Ordneranfragen();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Titel, "Ordner von o/r");
    EXPECT_FALSE(anfragen[0].Mehrfach);
    EXPECT_EQ(anfragen[0].Startpfad, anderer) << "the field's folder exists";
    // The new folder was read without a click on the button for reading the rules again.
    EXPECT_EQ(gefragt.back(), Liste{mitRegeln});
    EXPECT_NE(Box(*a, "a"), nullptr);

    // A cancelled pick changes nothing; a field that is no folder gives no start folder.
    a->Ordnerfelder[0].second->SetzeText((t / "fehlt").string());
    // An empty list stands for a cancelled pick.
    b.Steuerung.BeantworteOrdner(b.Host(), {});
    MitText(a.get(), "…")->OnClick();
    ASSERT_TRUE(b.Bis([&] { return b.Host().Ordneranfragen().size() == 2; }));
    // The condition is never true, so this simply keeps the window running for 50 ms. A wrongly
    // applied cancel would get time to show in the field.
    b.Bis([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(b.Host().Ordneranfragen()[1].Startpfad, std::nullopt);
    EXPECT_EQ(a->Ordnerfelder[0].second->Text(), (t / "fehlt").string());
}

}  // namespace
}  // namespace orvane::einrichtung
