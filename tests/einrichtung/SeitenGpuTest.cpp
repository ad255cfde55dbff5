// The first page and the one after "Prüfen", presented through the GPU path into an X11 window on
// Xvfb and read back with XGetImage, against the reviewed pictures of the headless run: Vulkan
// (lavapipe) and OpenGL ES (llvmpipe) may differ from the surface by 1 per channel.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "einrichtung/AuswahlTeil.h"
#include "tests/einrichtung/Seitenbuehne.h"
#include "tests/ui/gpu/GlesUmgebung.h"
#include "ui/controls/PasswordBox.h"
#include "ui/hosts/GpuAnschluss.h"
#include "ui/hosts/GpuWahl.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace orvane::einrichtung {
namespace {

using Antwort = attrappen::DienstAttrappe::Antwort;
using test::Seitenbuehne;

// What the window should show of the surface: B, G, R per pixel.
std::string Erwartet(const ui::PixelFlaeche& flaeche) {
    std::string bytes;
    // Takes the low byte first and drops the alpha: 0xFF102030 becomes the bytes 30, 20, 10 in
    // hex.
    for (const std::uint32_t p : flaeche.Pixel)
        bytes.append({static_cast<char>(p & 0xFF), static_cast<char>((p >> 8) & 0xFF), static_cast<char>((p >> 16) & 0xFF)});
    return bytes;
}

// Empty when every channel of `bild` is within 1 of the reviewed picture.
std::string FastGleich(const std::string& datei, const std::vector<ui::Color>& bild, int breite, int hoehe) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, datei.c_str()) == 0) return datei + " fehlt oder ist kein PNG.";
    // Has to be set between the two read calls, because the buffer size and the decoded layout
    // both follow from it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> soll(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, soll.data(), 0, nullptr) == 0) return datei + " ist beschädigt.";
    // The loop below indexes the reviewed picture by the position in `bild`, so the sizes must
    // agree first.
    if (static_cast<int>(png.width) != breite || static_cast<int>(png.height) != hoehe) return "andere Größe";
    std::size_t anders = 0, erstes = 0;
    for (std::size_t i = 0; i < bild.size(); ++i) {
        // Alpha is not compared; the window's pixels carry none.
        const int ist[] = {bild[i].R, bild[i].G, bild[i].B};
        for (int k = 0; k < 3; ++k)
            if (std::abs(ist[k] - soll[i * 4 + static_cast<std::size_t>(k)]) > 1) {
                // The first differing channel settles the pixel, so each one is counted once. With
                // a width of 640, index 1290 is reported as (10, 2).
                if (anders++ == 0) erstes = i;
                break;
            }
    }
    if (anders == 0) return "";
    return std::to_string(anders) + " Pixel weichen ab, das erste bei (" + std::to_string(erstes % breite) + ", " +
           std::to_string(erstes / breite) + ")";
}

void ZeigeUeberGpu(Seitenbuehne& buehne, ui::gpu::test::Xvfb& xvfb, const std::string& name,
                   const std::vector<ui::UIElement*>& verdeckt) {
    // Comes first because it also moves the clock on by a second and draws, so the surface fetched
    // next shows finished transitions. It also proves the headless picture right before the GPU
    // paths are measured against it.
    ASSERT_EQ(buehne.VergleicheMitGolden(name, verdeckt), "");
    const auto flaeche = buehne.steuerung.LetzteFlaeche(buehne.Host());
    const int b = flaeche->Breite();
    const int h = flaeche->Hoehe();
    for (const char* wahl : {"vulkan", "opengles"}) {
        SCOPED_TRACE(wahl);
        // Each path gets a window of its own, in the size of the surface.
        const auto fenster = xvfb.NeuesFenster(b, h);
        ui::GpuAnschluss anschluss(ui::GpuWahl::AusUmgebung(wahl), nullptr, &ui::GpuZusammensetzer::Oeffne);
        const auto holen = [&] { return ui::gpu::GpuFenster{xvfb.Anzeige(), fenster, ui::gpu::GpuFensterArt::X11}; };
        ASSERT_TRUE(anschluss.Zeige(holen, nullptr, 0, flaeche));
        const auto gelesen = xvfb.Pixel(fenster, b, h, Erwartet(*flaeche));
        ASSERT_EQ(gelesen.size(), static_cast<std::size_t>(b) * static_cast<std::size_t>(h) * 3);
        std::vector<ui::Color> bild(gelesen.size() / 3);
        // The bytes arrive as B, G, R, so red is the third of each group. Alpha is set to opaque.
        for (std::size_t i = 0; i < bild.size(); ++i)
            bild[i] = ui::Color{255, static_cast<std::uint8_t>(gelesen[i * 3 + 2]), static_cast<std::uint8_t>(gelesen[i * 3 + 1]),
                                static_cast<std::uint8_t>(gelesen[i * 3])};
        // The same boxes are painted over as in the headless comparison, since the reviewed
        // picture shows them covered.
        Seitenbuehne::Verdecke(bild, b, h, verdeckt);
        EXPECT_EQ(FastGleich(Seitenbuehne::Golden(name), bild, b, h), "");
        // The connection presents into this window, so it is released before the window is closed.
        anschluss.Dispose();
        xvfb.Schliesse(fenster);
    }
}

TEST(SeitenGpu, ErsteSeiteUndGepruefteSeiteGleichenIhrenBildern) {
    ui::gpu::test::VulkanBereit();
    auto* xvfb = ui::gpu::test::GlesBereit();
    if (xvfb == nullptr) GTEST_SKIP() << "Kein Bildschirm: Xvfb startet nicht.";
    // The window's own size.
    Seitenbuehne buehne({}, Hauptfenster::Hoehe);
    buehne.Fenster->LadeAsync();
    // The page appears through work on the dispatcher, so the test waits for it before using it.
    ASSERT_TRUE(buehne.WarteBis([&] { return buehne.Seite<AnmeldeSeite>() != nullptr; }));
    auto seite = buehne.Seite<AnmeldeSeite>();
    ZeigeUeberGpu(buehne, *xvfb, "anmeldung-fenster", {});

    buehne.rechner.Dienst.Antworte("GET", "/api/ich",
                                   Antwort::Json(R"({"besitzer":"Ulbo","projekte":[{"projekt":"o/r","recht":"Schreiben"}]})"));
    seite->Adressfeld->SetzeText(buehne.rechner.Dienst.Adresse());
    seite->Schluesselfeld->SetzePassword("k");
    buehne.Klicke("Prüfen");
    // The selection part stays null until the check has succeeded, and the next line reaches into
    // it.
    ASSERT_TRUE(buehne.WarteBis([&] { return seite->Auswahl != nullptr; }));
    ZeigeUeberGpu(buehne, *xvfb, "anmeldung-geprueft-fenster", {seite->Adressfeld.get(), seite->Auswahl->Rechnerfeld.get()});
}

}  // namespace
}  // namespace orvane::einrichtung
