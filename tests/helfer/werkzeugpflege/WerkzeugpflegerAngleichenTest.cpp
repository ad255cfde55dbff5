/*
 * Drives the tool keeper through its two unattended passes: AngleichenAsync installs what requests
 * ask for, and ZuweisungenAsync brings the device to its assigned versions and may also activate
 * them. Installs of the tool p go into one folder per version, while prepared runner answers play
 * the part of a version the operator installed. Both passes return their messages as lines, or
 * nullopt when there was nothing to do. Keepers are built anew, often several in one test, but
 * folders and activation belong to the fixture, so the steps inside a test build on each other.
 */
#include "tests/helfer/werkzeugpflege/WerkzeugpflegerFixtur.h"

namespace orvane::helfer {
namespace {

using namespace fixtur;

// A folder way whose installs of one version fail as a broken download would.
class KaputtWeg final : public werkzeugwege::IWerkzeugWeg {
public:
    // The broken version is compared as exact text: with "3.0", a request for "3.0.1" would go
    // through.
    KaputtWeg(fs::path wurzel, std::string kaputt) : echt_(std::move(wurzel)), kaputt_(std::move(kaputt)) {}
    std::vector<modell::WerkzeugFassung> Installiert() const override { return echt_.Installiert(); }
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override {
        // Throws before the real folder way is reached, so a failed install leaves no folder.
        if (fassung == kaputt_) throw plattform::UngueltigeDaten("Prüfsumme stimmt nicht.");
        return echt_.InstallierenAsync(fassung, stop);
    }
    std::string Entfernen(std::string_view fassung) const override { return echt_.Entfernen(fassung); }
    // Never names a newest version, so in these tests "neueste" can only come from the found
    // version in the catalogue entry.
    std::optional<std::string> NeuesteAsync(std::stop_token) const override { return std::nullopt; }

private:
    OrdnerWegAttrappe echt_;
    std::string kaputt_;
};

class AngleichenTest : public PflegerTest {
protected:
    // A modus of nullopt stands for tool care switched off. Einstellungen may then carry no
    // Werkzeuge part, hence the check before Automatisch is set.
    std::unique_ptr<Werkzeugpfleger> Pfleger(bool automatisch, std::optional<std::string> modus = "benutzer") {
        auto einstellungen = Einstellungen(modus);
        if (einstellungen.Werkzeuge) einstellungen.Werkzeuge->Automatisch = automatisch;
        werkzeugwege::Werkzeugwege::Tabelle wege;
        wege["p"] = std::make_shared<KaputtWeg>(werkzeuge / "p", "3.0");
        // Only the runner, the settings, the table of ways and the activation are supplied. The
        // activation is shared with the fixture, so a test can see and change what is active.
        return std::make_unique<Werkzeugpfleger>(laeufer.Funktion(), einstellungen, std::move(wege), ProgrammFinder{},
                                                 nullptr, nullptr, Werkzeugpfleger::RepoFinder{}, std::nullopt,
                                                 nullptr, Werkzeugpfleger::Geraetefabrik{}, aktivierung);
    }

    // With fund as nullopt the entry still has a found record, but one without a version.
    static modell::WerkzeugEintrag Geraetewerkzeug(std::vector<std::string> zuweisungen,
                                                   std::optional<std::string> fund) {
        auto e = Eintrag();
        e.Geraet = modell::Geraeteeintrag{.Name = "p", .Anzeige = "P", .Weg = "p",
                                          .Fund = modell::Werkzeugfund{.Fassung = std::move(fund)},
                                          .Zuweisungen = modell::ListeVon(std::move(zuweisungen))};
        return e;
    }

    // Reads the folders through a fresh way instead of asking the keeper, so the check does not
    // depend on what the keeper reports.
    std::vector<std::string> Installiert() const {
        std::vector<std::string> namen;
        for (const auto& f : OrdnerWegAttrappe(werkzeuge / "p").Installiert()) namen.push_back(f.Fassung);
        return namen;
    }
};

TEST_F(AngleichenTest, AlignmentInstallsEachUnmetRequestOnceAgainstFreshQueries) {
    // The repeated 8.0 must lead to one install. An installed 8.0 does not satisfy the narrower
    // 8.0.100, so that one is installed as well. 3.0 is the version that fails, and q has no entry
    // in the catalogue and leaves no line.
    std::vector<Werkzeugbedarf> bedarf{{.Werkzeug = "p", .Verlangt = "8.0"},
                                       {.Werkzeug = "p", .Verlangt = "8.0"},
                                       {.Werkzeug = "p", .Verlangt = "8.0.100"},
                                       {.Werkzeug = "p", .Verlangt = "3.0"},
                                       {.Werkzeug = "q", .Verlangt = "1.0"}};
    auto katalog = Katalog({Eintrag()});

    // Without Automatisch nothing is even asked.
    EXPECT_EQ(Pfleger(false)->AngleichenAsync(katalog, bedarf, {}), std::nullopt);
    EXPECT_TRUE(laeufer.Aufrufe.empty());
    EXPECT_TRUE(Installiert().empty());

    auto text = Pfleger(true)->AngleichenAsync(katalog, bedarf, {});
    ASSERT_TRUE(text);
    EXPECT_EQ(Installiert(), (std::vector<std::string>{"8.0", "8.0.100"}));
    // The failing install is one line and the pass went on; nothing is activated.
    EXPECT_EQ(*text, "P 8.0 installiert nach " + (werkzeuge / "p" / "8.0").string() + "\nP 8.0.100 installiert nach " +
                         (werkzeuge / "p" / "8.0.100").string() + "\nP 3.0: Prüfsumme stimmt nicht.");
    EXPECT_EQ(aktivierung->Aktiv("p"), std::nullopt);

    // Everything met now except the broken one.
    EXPECT_EQ(Pfleger(true)->AngleichenAsync(katalog, {bedarf[0], bedarf[2]}, {}), std::nullopt);
}

TEST_F(AngleichenTest, DeviceNewestOnlyReplacesTheSystemsOwnOlderVersion) {
    auto katalog = Katalog({Geraetewerkzeug({"neueste", "neueste"}, "2.0.0")});

    // Only the operator's version: met, nothing to do.
    laeufer.Antworten["p"] = {.Code = 0, .Text = "p 1.5.0\n"};
    EXPECT_EQ(Pfleger(false)->ZuweisungenAsync(katalog, {}), std::nullopt);
    EXPECT_TRUE(Installiert().empty());

    // An own older version, active: the found version is installed and activated.
    laeufer.Antworten.clear();
    // Clearing the answers takes the operator's version away. The explicit install then activates
    // 1.0.0 at once, which gives the pass an own version to replace.
    auto p = Pfleger(false);
    p->AusfuehrenAsync("werkzeug-installieren", "p", "1.0.0", katalog, {});
    ASSERT_EQ(aktivierung->Aktiv("p"), "1.0.0");
    auto text = p->ZuweisungenAsync(katalog, {});
    ASSERT_TRUE(text);
    // The replaced version stays on disk, and only the activation moves on.
    EXPECT_EQ(Installiert(), (std::vector<std::string>{"1.0.0", "2.0.0"}));
    EXPECT_EQ(aktivierung->Aktiv("p"), "2.0.0");
    // One install for both (equal) assignments, then its activation.
    EXPECT_EQ(text->find("installiert nach"), text->rfind("installiert nach")) << *text;
    EXPECT_NE(text->find("P 2.0.0 ist aktiv"), std::string::npos) << *text;
    // A second pass over the settled state finds nothing to do.
    EXPECT_EQ(p->ZuweisungenAsync(katalog, {}), std::nullopt);

    // Tool care switched off: no pass at all.
    EXPECT_EQ(Pfleger(false, std::nullopt)->ZuweisungenAsync(Katalog({Geraetewerkzeug({"9.9"}, {})}), {}),
              std::nullopt);
}

TEST_F(AngleichenTest, DeviceVersionInstallsAndAFailureStaysOneLine) {
    // The failing 3.0 comes first to show that later assignments are still handled. The entry
    // "ohne" has no device part and is passed over.
    auto katalog = Katalog({Geraetewerkzeug({"3.0", "2.1", "2.1"}, std::nullopt), Eintrag("ohne")});
    auto text = Pfleger(false)->ZuweisungenAsync(katalog, {});
    ASSERT_TRUE(text);
    // Only the beginning is compared, since the path and further lines follow.
    EXPECT_TRUE(text->starts_with("P 3.0: Prüfsumme stimmt nicht.\nP 2.1 installiert nach ")) << *text;
    EXPECT_EQ(Installiert(), std::vector<std::string>{"2.1"});
    // Nothing was active and no foreign version exists: the new one is put in use.
    EXPECT_EQ(aktivierung->Aktiv("p"), "2.1");

    // With an operator's version on the computer and nothing active, a new install stays inactive.
    aktivierung->Deaktivieren("p", "P");
    // Any version counts as the operator's here, even 0.1.0, which is far below the assigned 9.
    laeufer.Antworten["p"] = {.Code = 0, .Text = "p 0.1.0\n"};
    auto neu = Pfleger(false)->ZuweisungenAsync(Katalog({Geraetewerkzeug({"9"}, std::nullopt)}), {});
    // The whole text is compared, so an additional activation line would fail the test.
    EXPECT_EQ(neu, "P 9 installiert nach " + (werkzeuge / "p" / "9").string());
    EXPECT_EQ(aktivierung->Aktiv("p"), std::nullopt);
}

}  // namespace
}  // namespace orvane::helfer
