// Text properties and their fallbacks, the shared font library, and project fonts loaded from
// a resource container.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Projektschriften.h"
#include "ui/controls/Speicherbehaelter.h"
#include "ui/controls/TextElement.h"

namespace orvane::ui {
namespace {

using test::Knoten;

// Makes a new brush object each time. The tests compare the pointers, so they check that this very
// brush arrives and not one of equal colour.
std::shared_ptr<Brush> Farbe(std::uint8_t r) { return std::make_shared<SolidColorBrush>(Color{255, r, 0, 0}); }

// The order of precedence: a value set on the element or inherited from an ancestor, then the
// theme's resource, then the built-in default.
TEST(TextElementTest, OhneWerteGeltenThemaUndStandard) {
    auto e = std::make_shared<Knoten>();
    // An empty theme offers no font size or text colour, which leaves the defaults to answer.
    e->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    EXPECT_EQ(TextElement::WirksameBibliothek(e.get()), TextElement::StandardBibliothek());
    EXPECT_EQ(e->GetValue(TextElement::FontWeightProperty()), 400);
    EXPECT_EQ(e->GetValue(TextElement::FontStretchProperty()), 5);
    EXPECT_EQ(e->GetValue(TextElement::FontStyleProperty()), FontStyle::Normal);
    EXPECT_EQ(TextElement::WirksameGroesse(e.get()), 14);
    auto* schwarz = dynamic_cast<SolidColorBrush*>(TextElement::WirksamerVordergrund(e.get()).get());
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(schwarz, nullptr);
    EXPECT_EQ(schwarz->Color, (Color{255, 0, 0, 0}));

    auto theme = test::LeeresTheme();
    auto textfarbe = Farbe(200);
    theme->Ressourcen().Setze(Theme::Textfarbe(), textfarbe);
    e->SetValue(FrameworkElement::ThemeProperty(), theme);
    EXPECT_EQ(TextElement::WirksamerVordergrund(e.get()), textfarbe);
    // Theme resources are not validated when they are set, so the reader has to cope with them.
    // Zero, negative, infinite and NaN sizes fall back to 14; a finite size that is too large is
    // cut to 10000. Infinity is therefore replaced, not clamped.
    for (const auto& [thema, erwartet] : std::vector<std::pair<double, double>>{
             {0, 14}, {-3, 14}, {std::numeric_limits<double>::infinity(), 14}, {std::nan(""), 14}, {20000, 10000}, {18, 18}}) {
        theme->Ressourcen().Setze(Theme::Schriftgroesse(), thema);
        EXPECT_EQ(TextElement::WirksameGroesse(e.get()), erwartet) << thema;
    }

    // Set above, inherited below.
    auto kind = std::make_shared<Knoten>();
    e->AddVisualChild(kind);
    auto eigene = Farbe(10);
    e->SetValue(TextElement::ForegroundProperty(), eigene);
    e->SetValue(TextElement::FontSizeProperty(), 11.0);
    // The theme still holds its own text colour and the size 18 from the last round. The child
    // gets the parent's brush and 11, so inherited values come before the theme.
    EXPECT_EQ(TextElement::WirksamerVordergrund(kind.get()), eigene);
    EXPECT_EQ(TextElement::WirksameGroesse(kind.get()), 11);
    EXPECT_THROW(TextElement::WirksameGroesse(nullptr), plattform::ArgumentFehler);
}

// Unlike theme resources, values set on the properties are checked at once and refused with an
// exception.
TEST(TextElementTest, AbgewieseneWerte) {
    Knoten e;
    for (double v : {0.0, -1.0, 10001.0}) EXPECT_THROW(e.SetValue(TextElement::FontSizeProperty(), v), plattform::ArgumentFehler);
    e.SetValue(TextElement::FontSizeProperty(), 12.0);
    // NaN passes the range check and is stored. The 12 set before makes sure that the NaN read
    // back comes from this call.
    e.SetValue(TextElement::FontSizeProperty(), std::nan(""));
    EXPECT_TRUE(std::isnan(e.GetValue(TextElement::FontSizeProperty())));
    // The values just outside the range at both ends, 1 to 1000; the stretch below is tested in
    // the same way for 1 to 9.
    for (int v : {0, 1001}) EXPECT_THROW(e.SetValue(TextElement::FontWeightProperty(), v), plattform::ArgumentFehler);
    for (int v : {0, 10}) EXPECT_THROW(e.SetValue(TextElement::FontStretchProperty(), v), plattform::ArgumentFehler);
    EXPECT_THROW(e.SetValue(TextElement::FontStyleProperty(), static_cast<FontStyle>(2)), plattform::ArgumentFehler);
}

TEST(TextElementTest, SchriftAusDerEigenenBibliothek) {
    auto e = std::make_shared<Knoten>();
    e->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
    auto s = TextElement::LoeseSchrift(e.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Familie, "DejaVu Sans");
    e->SetValue(TextElement::FontFamilyProperty(), std::string("Gibt Es Nicht"));
    e->SetValue(TextElement::FontVariationsProperty(), std::string("wght 700"));
    // Compares pointers: the fallback has to return the same face object, not a second one with
    // equal properties.
    EXPECT_EQ(TextElement::LoeseSchrift(e.get()), s) << "unknown family falls back; no axes: the plain face";
    EXPECT_THROW(TextElement::LoeseSchrift(nullptr, "", 400, FontStyle::Normal, 5, ""), plattform::ArgumentFehler);
}

TEST(TextElementTest, GemeinsameBibliothekEinmalAuchBeiGleichzeitigemZugriff) {
    std::vector<Schriftbibliothek*> gesehen(8);
    {
        std::vector<std::jthread> faeden;
        // Each thread writes to its own element and the vector keeps its size, so no lock is
        // needed. The threads join at the end of the block, before the results are read.
        for (std::size_t i = 0; i < gesehen.size(); ++i)
            faeden.emplace_back([&, i] { gesehen[i] = TextElement::StandardBibliothek().get(); });
    }
    for (auto* b : gesehen) EXPECT_EQ(b, gesehen[0]);
}

TEST(ProjektschriftenTest, NamenGrenzenUndMeldungen) {
    // The prefix counts with its slash and in exact case. The bare prefix with nothing behind it
    // is accepted too.
    EXPECT_TRUE(Projektschriften::IstSchriftressource("OrvaneUI.Schrift/"));
    EXPECT_TRUE(Projektschriften::IstSchriftressource("OrvaneUI.Schrift/a.ttf"));
    EXPECT_FALSE(Projektschriften::IstSchriftressource("OrvaneUI.schrift/a.ttf"));
    EXPECT_FALSE(Projektschriften::IstSchriftressource("OrvaneUI.Schrift"));

    const std::string s = plattform::Datei::LiesText(attrappen::kDejaVu.string());
    const std::vector<std::uint8_t> dejavu(s.begin(), s.end());
    Speicherbehaelter viele("Testmodul");
    // The names run backwards: "299" is added first and "000", the real font, last. Taking the
    // first 256 in order of insertion would stop at "044" and miss it; in name order it comes
    // first.
    for (int i = 0; i < 300; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "OrvaneUI.Schrift/%03d", 299 - i);
        viele.Lege(name, i == 299 ? dejavu : std::vector<std::uint8_t>{1, 2, 3});  // "000" is the real font
    }
    // A valid font under a name without the prefix, which must not be loaded.
    viele.Lege("Anderes/bild.png", dejavu);
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return std::vector<std::string>{}; });
    // The result counts the fonts loaded, not the resources tried: of the 256 considered, 255
    // consist of three bytes that are no font.
    EXPECT_EQ(Projektschriften::LadeIn(&viele, &b), 1);
    EXPECT_NE(b.Finde("DejaVu Sans", 400, 5, false), nullptr);
    int mehr = 0;
    for (const auto& m : b.Meldungen()) {
        if (m.Text == "Mehr als 256 Schriften im Projekt; die weiteren werden übergangen.") {
            ++mehr;
            EXPECT_EQ(m.Quelle, "Testmodul");
        }
        // "255" is the last name inside the limit, so "256" would be the first one wrongly tried,
        // and its broken bytes would leave a message.
        EXPECT_NE(m.Quelle, "OrvaneUI.Schrift/256") << "beyond the first 256 in name order";
    }
    EXPECT_EQ(mehr, 1);
    EXPECT_THROW(Projektschriften::LadeIn(nullptr, &b), plattform::ArgumentFehler);
}

TEST(ProjektschriftenTest, HoechstensVierundsechzigMegabyte) {
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return std::vector<std::string>{}; });
    const std::size_t grenze = 64u * 1024 * 1024;
    // The limit has to hold when the container states the length beforehand and also when the size
    // comes out during reading.
    for (bool laengeBekannt : {true, false}) {
        Speicherbehaelter behaelter;
        behaelter.Lege("genau", std::vector<std::uint8_t>(grenze, 7), laengeBekannt);
        // One byte more than the limit of 67,108,864, while exactly that many are still accepted.
        behaelter.Lege("zu gross", std::vector<std::uint8_t>(grenze + 1, 7), laengeBekannt);
        auto genau = Projektschriften::Lies(behaelter, "genau", b);
        ASSERT_NE(genau, nullptr);
        EXPECT_EQ(genau->size(), grenze);
        EXPECT_EQ(Projektschriften::Lies(behaelter, "zu gross", b), nullptr);
        EXPECT_EQ(b.Meldungen().back(), (SchriftMeldung{"zu gross", "Grösser als 64 MB; übergangen."}));
        // A missing resource gives a null pointer as well, not an exception.
        EXPECT_EQ(Projektschriften::Lies(behaelter, "fehlt", b), nullptr);
    }
}

}  // namespace
}  // namespace orvane::ui
