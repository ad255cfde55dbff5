#pragma once

// A gallery of controls for the look tests: one headless window holding the given content under a
// theme, drawn frame by frame through the headless driver. Pixels are read back straight (not
// premultiplied) and compared with reviewed pictures in tests/daten/ui/theme/; with
// ORVANE_GOLDEN_NEU=1 in the environment a comparison writes the picture instead and passes.

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/controls/Window.h"
#include "ui/elemente/Theme.h"
#include "ui/grafik/Color.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

namespace orvane::ui::test {

class Galerie {
public:
    Galerie(std::shared_ptr<UIElement> inhalt, std::shared_ptr<Theme> theme, double breite, double hoehe)
        : fenster_(std::make_shared<Window>()) {
        fenster_->SetzeContent(Inhalt(std::move(inhalt)));
        fenster_->SetValue(FrameworkElement::WidthProperty(), breite);
        fenster_->SetValue(FrameworkElement::HeightProperty(), hoehe);
        fenster_->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        host_.Starte([&] { fenster_->Show(host_); });
        zeichne();
    }
    ~Galerie() {
        if (auto f = hostFenster()) f->Dispose();
    }
    Galerie(const Galerie&) = delete;
    Galerie& operator=(const Galerie&) = delete;

    Window& Fenster() { return *fenster_; }
    HeadlessSteuerung& Steuerung() { return steuerung_; }
    HeadlessFenster& Host() { return *hostFenster(); }

    // Switches the window's theme and draws until nothing is pending.
    void SetzeTheme(std::shared_ptr<Theme> theme) {
        fenster_->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        zeichne();
    }
    // Runs frames at a later time, so that transitions started before reach their end.
    void Zeichne(std::int64_t spaeter = 1000) {
        zeit_ += spaeter;
        zeichne();
    }
    std::int64_t Zeit() const { return zeit_; }

    // Input raised at the window, then the frames it asks for.
    void Eingabe(const EingabeEreignis& e) {
        steuerung_.Eingabe(Host(), e);
        zeichne();
    }

    const PixelFlaeche& Flaeche() const {
        const auto& f = steuerung_.LetzteFlaeche(*hostFenster());
        if (!f) throw plattform::UngueltigeOperation("Die Galerie hat noch nichts gezeichnet.");
        return *f;
    }
    // The straight colour of one pixel.
    Color Pixel(int x, int y) const {
        const auto& f = Flaeche();
        return Gerade(f.Pixel[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) +
                              static_cast<std::size_t>(x)]);
    }

    // Empty when the picture equals tests/daten/ui/theme/<name>.png, else what differs.
    std::string VergleicheMitGolden(const std::string& name) const {
        const auto& f = Flaeche();
        std::vector<Color> bild(f.Pixel.size());
        for (std::size_t i = 0; i < f.Pixel.size(); ++i) bild[i] = Gerade(f.Pixel[i]);
        return VergleicheMitGolden(name, bild, f.Breite(), f.Hoehe());
    }

    // The same for a picture put together from several frames: straight colours, row by row.
    static std::string VergleicheMitGolden(const std::string& name, const std::vector<Color>& pixel, std::int32_t breite,
                                           std::int32_t hoehe) {
        return VergleicheMitBild(std::string(ORVANE_TESTDATEN) + "/ui/theme/" + name + ".png", pixel, breite, hoehe);
    }

    // The same against any reviewed picture `datei`.
    static std::string VergleicheMitBild(const std::string& datei, const std::vector<Color>& pixel, std::int32_t breite,
                                         std::int32_t hoehe) {
        std::vector<std::uint8_t> ist(pixel.size() * 4);
        for (std::size_t i = 0; i < pixel.size(); ++i) {
            ist[i * 4] = pixel[i].R;
            ist[i * 4 + 1] = pixel[i].G;
            ist[i * 4 + 2] = pixel[i].B;
            ist[i * 4 + 3] = pixel[i].A;
        }
        png_image bild{};
        bild.version = PNG_IMAGE_VERSION;
        bild.format = PNG_FORMAT_RGBA;
        if (const char* neu = std::getenv("ORVANE_GOLDEN_NEU"); neu != nullptr && std::string(neu) == "1") {
            bild.width = static_cast<png_uint_32>(breite);
            bild.height = static_cast<png_uint_32>(hoehe);
            if (png_image_write_to_file(&bild, datei.c_str(), 0, ist.data(), 0, nullptr) == 0)
                return datei + " lässt sich nicht schreiben.";
            return "";
        }
        if (png_image_begin_read_from_file(&bild, datei.c_str()) == 0) return datei + " fehlt oder ist kein PNG.";
        bild.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> soll(PNG_IMAGE_SIZE(bild));
        if (png_image_finish_read(&bild, nullptr, soll.data(), 0, nullptr) == 0) return datei + " ist beschädigt.";
        if (static_cast<std::int32_t>(bild.width) != breite || static_cast<std::int32_t>(bild.height) != hoehe)
            return "Größe " + std::to_string(breite) + "x" + std::to_string(hoehe) + " statt " +
                   std::to_string(bild.width) + "x" + std::to_string(bild.height);
        std::size_t anders = 0, erstes = 0;
        for (std::size_t i = 0; i < ist.size(); i += 4)
            if (ist[i] != soll[i] || ist[i + 1] != soll[i + 1] || ist[i + 2] != soll[i + 2] || ist[i + 3] != soll[i + 3]) {
                if (anders++ == 0) erstes = i / 4;
            }
        if (anders == 0) return "";
        const auto b = static_cast<std::size_t>(breite);
        return std::to_string(anders) + " Pixel weichen ab, das erste bei (" + std::to_string(erstes % b) + ", " +
               std::to_string(erstes / b) + ")";
    }

    static Color Gerade(std::uint32_t p) {
        const std::uint32_t a = p >> 24;
        auto kanal = [&](int verschiebung) -> std::uint8_t {
            const std::uint32_t c = (p >> verschiebung) & 0xFF;
            return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        return Color{static_cast<std::uint8_t>(a), kanal(16), kanal(8), kanal(0)};
    }

private:
    HeadlessFenster* hostFenster() const {
        return steuerung_.Fenster().empty() ? nullptr : steuerung_.Fenster().back().get();
    }
    void zeichne() { steuerung_.Takte(Host(), zeit_); }

    HeadlessSteuerung steuerung_;
    HeadlessHost host_;
    std::shared_ptr<Window> fenster_;
    std::int64_t zeit_ = 0;
};

}  // namespace orvane::ui::test
