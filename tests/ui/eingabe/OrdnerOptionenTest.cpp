#include <gtest/gtest.h>

#include <string>

#include "tests/attrappen/ui/DateiauswahlAttrappe.h"
#include "ui/eingabe/Dateiauswahlhilfe.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/OrdnerOptionen.h"

namespace orvane::ui {
namespace {

TEST(OrdnerOptionenTest, GeprueftKuerztTitelUndPrueftStartpfad) {
    const auto g = OrdnerOptionen{.Titel = std::string(300, 't'), .Mehrfach = true, .Startpfad = "/a/b/../c"}.Geprueft();
    EXPECT_EQ(g.Titel, std::string(256, 't'));
    EXPECT_TRUE(g.Mehrfach);
    EXPECT_EQ(g.Startpfad, "/a/c");
    EXPECT_EQ(OrdnerOptionen{}.Geprueft(), (OrdnerOptionen{.Titel = "", .Mehrfach = false, .Startpfad = std::nullopt}));
    // The cut never splits a character: 255 units and a character of two.
    const auto zwei = OrdnerOptionen{.Titel = std::string(255, 't') + "\U0001F600"}.Geprueft();
    EXPECT_EQ(zwei.Titel, std::string(255, 't'));
}

TEST(OrdnerOptionenTest, Startpfade) {
    struct Fall {
        std::optional<std::string> pfad;
        std::optional<std::string> erwartet;
    };
    // The length limit counts the leading slash: 4096 characters pass, 4097 do not. Relative
    // paths, the tilde, an embedded zero and invalid UTF-8 give no path instead of an error.
    // Normalising removes dots and doubled slashes but keeps a slash at the end, and going up from
    // the root stays at the root.
    const Fall faelle[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"relativ/ordner", std::nullopt},
        {"./x", std::nullopt},
        {"~/x", std::nullopt},
        {"/" + std::string(4096, 'a'), std::nullopt},
        {"/" + std::string(4095, 'a'), "/" + std::string(4095, 'a')},
        {std::string("/a\0b", 4), std::nullopt},
        {"/a/\xFF", std::nullopt},
        {"/a/./b//c/", "/a/b/c/"},
        {"/../..", "/"},
        {"/home/user", "/home/user"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Dateiauswahlhilfe::Startpfad(f.pfad), f.erwartet) << f.pfad.value_or("(null)");
}

TEST(OrdnerOptionenTest, GleichheitUndTextform) {
    const OrdnerOptionen a{.Titel = "T", .Mehrfach = true};
    EXPECT_EQ(a, (OrdnerOptionen{.Titel = "T", .Mehrfach = true}));
    EXPECT_NE(a, (OrdnerOptionen{.Titel = "t", .Mehrfach = true}));
    // Equality compares the raw fields, so a missing and an empty start path differ although the
    // check turns both into none.
    EXPECT_NE(a, (OrdnerOptionen{.Titel = "T", .Mehrfach = true, .Startpfad = ""}));
    EXPECT_EQ(plattform::Gedruckt(a), "OrdnerOptionen { Titel = T, Mehrfach = True, Startpfad =  }");
}

TEST(OrdnerOptionenTest, DieAuswahlDesHostsPrueftUndBeschraenkt) {
    test::DateiauswahlAttrappe auswahl;
    // The host answers with two folders whatever the options say, so the limit to one must come
    // from the code around it.
    auswahl.Antwort = [](const OrdnerOptionen&) {
        return std::vector<std::shared_ptr<Ordner>>{std::make_shared<Pfadordner>("/a"),
                                                     std::make_shared<Pfadordner>("/b")};
    };
    std::stop_source quelle;
    // The relative start path is dropped before the host sees the options.
    auto einer = auswahl.WaehleOrdnerAsync(OrdnerOptionen{.Startpfad = "rel"}, quelle.get_token());
    EXPECT_EQ(auswahl.Optionen, (OrdnerOptionen{.Titel = "", .Mehrfach = false, .Startpfad = std::nullopt}));
    ASSERT_TRUE(einer.IstFertig());
    EXPECT_EQ(einer.Wert()->size(), 1u);
    EXPECT_EQ(auswahl.WaehleOrdnerAsync(OrdnerOptionen{.Mehrfach = true}, quelle.get_token()).Wert()->size(), 2u);
    quelle.request_stop();
    // With the stop already requested, the task ends as cancelled.
    EXPECT_TRUE(auswahl.WaehleOrdnerAsync(OrdnerOptionen{}, quelle.get_token()).IstAbgebrochen());
}

}  // namespace
}  // namespace orvane::ui
