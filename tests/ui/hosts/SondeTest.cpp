/*
 * Starts the probe program as a separate process and judges it only from outside, by exit code,
 * both output streams and the picture it writes. The tests share one helper, which passes the
 * subcommand as arguments and the wanted host in an environment variable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/grafik/Bilddatei.h"

namespace orvane::ui {
namespace {

plattform::ProzessErgebnis Sonde(std::vector<std::string> argumente, std::optional<std::string> host) {
    return plattform::Prozess::Laufe(plattform::ProzessAufruf{.Programm = orvane::orte::UiSonde,
                                                              .Argumente = std::move(argumente),
                                                              .Umgebung = {{"ORVANE_UI_HOST", std::move(host)}},
                                                              .Zeitlimit = std::chrono::seconds(60)});
}

TEST(UiSonde, LaufWaehltDenHostAusDerUmgebung) {
    struct Fall {
        std::optional<std::string> Host;
        int Code;
        std::string Fehler;
    };
    const std::string ablehnung =
        "Der Host Linux läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier abgeschaltet).\n";
    // Case and surrounding blanks do not matter, so " HeadLess " runs. The third name is 8 + 25 =
    // 33 characters long and is refused although trimming it would leave "headless".
    for (const Fall& f : {Fall{" HeadLess ", 0, ""}, Fall{std::nullopt, 1, ablehnung},
                          Fall{"headless" + std::string(25, ' '), 1, ablehnung}}) {
        const auto e = Sonde({"lauf"}, f.Host);
        EXPECT_EQ(e.Code, f.Code) << f.Host.value_or("null") << e.Fehler;
        EXPECT_EQ(e.Fehler, f.Fehler);
    }
}

TEST(UiSonde, BildGleichtDemBekanntenStand) {
    attrappen::TempOrdner ordner;
    const auto datei = ordner / "formular.png";
    const auto e = Sonde({"bild", "--png", datei.string()}, std::nullopt);
    // Without a successful run there may be no picture to read, so the test stops here.
    ASSERT_EQ(e.Code, 0) << e.Fehler;
    std::ifstream ein(datei, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const auto bild = Bilddatei::Dekodiere(bytes);
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->Breite(), 1280);
    EXPECT_EQ(bild->Hoehe(), 800);
    const auto& pixel = *bild->Pixel();
    // The hash covers the decoded pixels and not the PNG bytes, so another compression of the same
    // picture still passes. With four bytes a pixel, 1280 * 800 pixels make 4,096,000 bytes.
    const plattform::ByteSicht roh(reinterpret_cast<const std::uint8_t*>(pixel.data()), pixel.size() * 4);
    EXPECT_EQ(plattform::Sha256Hex(roh), "5526f572df1003018d41df696d9d28903d2560515aeef5f45924eb4948f7324c");
}

TEST(UiSonde, BarriereZeigtDenDialogbaum) {
    // Two blanks of indentation in the expected output stand for one level of depth.
    const auto e = Sonde({"barriere"}, std::nullopt);
    EXPECT_EQ(e.Code, 0) << e.Fehler;
    // Hidden subtree, the role-less wrapper and the nameless image are absent; the popup
    // follows its button's own children.
    EXPECT_EQ(e.Ausgabe,
              "Dialog \"Datei speichern\" 1 (0, 0, 320, 200) \"Ungesicherte Änderungen gehen sonst verloren.\"\n"
              "  Schaltflaeche \"Optionen\" 1 (10, 150, 80, 30)\n"
              "    Bild \"Pfeil\" 1 (70, 150, 10, 30)\n"
              "    Menue \"Menü\" 1 (0, 0, 120, 60)\n"
              "  Text \"Änderungen speichern?\" 1 (10, 10, 300, 20)\n"
              "  Schaltflaeche \"Speichern\" 1 (230, 150, 80, 30)\n");
}

}  // namespace
}  // namespace orvane::ui
