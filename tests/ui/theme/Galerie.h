#pragma once

// A gallery of controls for the look tests: one headless window holding the given content under a
// theme, drawn frame by frame through the headless driver. Pixels are read back straight (not
// premultiplied) and compared with reviewed pictures in tests/daten/ui/theme/ (Goldbild.h).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/ui/Goldbild.h"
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
        return test::VergleicheMitGolden(datei(name), Flaeche());
    }

    // The same for a picture put together from several frames: straight colours, row by row.
    static std::string VergleicheMitGolden(const std::string& name, const std::vector<Color>& pixel, std::int32_t breite,
                                           std::int32_t hoehe) {
        return test::VergleicheMitGolden(datei(name), pixel, breite, hoehe);
    }

    static Color Gerade(std::uint32_t p) { return test::Gerade(p); }

private:
    static std::string datei(const std::string& name) { return std::string(orvane::orte::Testdaten) + "/ui/theme/" + name + ".png"; }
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
