// ui-sonde: a probe program of the UI host tests.
//   ui-sonde lauf               runs the application start with the host choice of the process
//   ui-sonde bild --png DATEI   draws the test form headless and writes its pixels as PNG

#include <png.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/attrappen/ui/Testformular.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneAnwendung.h"
#include "ui/hosts/OrvaneApp.h"

using namespace orvane::ui;

namespace {

class Sondenanwendung : public OrvaneAnwendung {
public:
    std::shared_ptr<IFenster> ErzeugeHauptfenster() override {
        formular_ = test::Testformular::Baue();
        return formular_.Fenster;
    }

private:
    test::Testformular formular_;
};

// Premultiplied BGRA to straight RGBA, written with libpng.
bool SchreibePng(const PixelFlaeche& f, const std::string& datei) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f.Breite()) * static_cast<std::size_t>(f.Hoehe()) * 4);
    for (std::size_t i = 0; i < f.Pixel.size(); ++i) {
        const std::uint32_t p = f.Pixel[i];
        const std::uint32_t a = p >> 24;
        auto kanal = [&](int verschiebung) -> std::uint8_t {
            const std::uint32_t c = (p >> verschiebung) & 0xFF;
            return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        rgba[i * 4] = kanal(16);
        rgba[i * 4 + 1] = kanal(8);
        rgba[i * 4 + 2] = kanal(0);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    bild.width = static_cast<png_uint_32>(f.Breite());
    bild.height = static_cast<png_uint_32>(f.Hoehe());
    bild.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&bild, datei.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

int Bild(const std::string& datei) {
    HeadlessHost host;
    HeadlessSteuerung steuerung;
    auto formular = test::Testformular::Baue();
    host.Starte([&] { formular.Fenster->Show(host); });
    auto& fenster = *steuerung.Letztes();
    steuerung.Takte(fenster, 0);
    const auto& flaeche = steuerung.LetzteFlaeche(fenster);
    if (!flaeche) {
        std::cerr << "ui-sonde: nichts gezeichnet\n";
        return 1;
    }
    if (!SchreibePng(*flaeche, datei)) {
        std::cerr << "ui-sonde: " << datei << " lässt sich nicht schreiben\n";
        return 1;
    }
    fenster.Dispose();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "lauf") return OrvaneApp::Starte(std::make_shared<Sondenanwendung>(), Hostwahl::Aktuell());
        if (args.size() == 3 && args[0] == "bild" && args[1] == "--png") return Bild(args[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "Aufruf: ui-sonde lauf | ui-sonde bild --png DATEI\n";
    return 2;
}
