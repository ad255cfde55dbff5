/*
 * Checks how the light and dark themes are built, cached and frozen, and which colours they hold.
 * Standardtheme and Hell hand out shared, cached objects, whereas Baue makes a separate theme from
 * a dark flag, an optional accent and a font family. The cache and the build probe are static
 * state shared by the tests in this process, so the first test depends on running before anything
 * requests the dark theme. Brushes are compared by pointer where sharing matters and by colour
 * where the palette matters.
 */
#include "ui/theme/Fluent.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/attrappen/Fehlermeldung.h"
#include "ui/elemente/Style.h"
#include "ui/theme/TextBoxBaseSchluessel.h"
#include "ui/theme/ThemeFarben.h"
#include "tests/ui/theme/Themehilfen.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::argb;
using test::farbe;
using test::pinsel;

// Installs a probe for one test and always takes it out again.
struct Probe {
    explicit Probe(std::function<void(Theme&)> f) { Fluent::SetzeBauprobe(std::move(f)); }
    // A probe left behind would run inside the builds of later tests. Each one lives in its own
    // block, so it is gone before the next request.
    ~Probe() { Fluent::SetzeBauprobe(nullptr); }
};

// First in this file: the dark standard theme must not be cached yet.
TEST(FluentTest, EineVerschachtelteAnfrageWirdAbgewiesenUndDieCachesBleibenLeer) {
    // With a cached dark theme the requests below would build nothing and the probes would not
    // run, hence the hard stop.
    ASSERT_EQ(Fluent::Gecacht(true), nullptr);
    // The light theme may or may not exist by now, so the test only demands that its cache entry
    // doesn't change.
    const auto hellVorher = Fluent::Gecacht(false);
    {
        // The nested request asks for the other variant and is still refused: one guard covers
        // both. The exception passes through the outer build, which then caches nothing.
        Probe probe([](Theme&) { Fluent::Standardtheme(false); });
        EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([] { Fluent::Standardtheme(true); }),
                  "Fluent.Erzeuge wurde während des Aufbaus eines Fluent-Themes erneut aufgerufen.");
    }
    EXPECT_EQ(Fluent::Gecacht(true), nullptr);
    EXPECT_EQ(Fluent::Gecacht(false), hellVorher);
    {
        // Getting this message instead of the one about the repeated call also shows that the
        // first failure released the guard.
        Probe probe([](Theme&) { throw plattform::UngueltigeOperation("Schritt gescheitert"); });
        EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([] { Fluent::Standardtheme(true); }), "Schritt gescheitert");
    }
    EXPECT_EQ(Fluent::Gecacht(true), nullptr);
    // The building flag was cleared on both ways out: the next request builds and caches.
    auto dunkel = Fluent::Standardtheme(true);
    EXPECT_EQ(Fluent::Gecacht(true), dunkel);
    EXPECT_EQ(dunkel->Name(), "Fluent dunkel");
    EXPECT_TRUE(dunkel->Dunkel());
}

TEST(FluentTest, DasHelleThemeIstEinGefrorenesObjekt) {
    auto hell = Fluent::Hell();
    EXPECT_EQ(Fluent::Hell(), hell);
    EXPECT_EQ(Theme::Hell(), hell) << "the fallback of every element";
    EXPECT_EQ(Fluent::Standardtheme(false), hell);
    EXPECT_EQ(hell->Name(), "Fluent hell");
    EXPECT_FALSE(hell->Dunkel());
    EXPECT_EQ(hell->Art(), 1);
    EXPECT_TRUE(hell->Ressourcen().Eingefroren());
    auto stil = std::make_shared<Style>(&FrameworkElement::Klasse());
    // Every caller gets this same object, so a style set here would reach all elements that use
    // it.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { hell->SetzeStil(&FrameworkElement::Klasse(), stil); }),
              "Das Theme ist eingefroren und kann nicht geändert werden.");
    EXPECT_THROW(hell->SetzeDunkel(true), plattform::UngueltigeOperation);

    // Shared brush objects, and equal colours in brushes of their own.
    EXPECT_EQ(pinsel(*hell, Theme::Textfarbe()), pinsel(*hell, Fluent::Farben::TextPrimaer()));
    EXPECT_EQ(pinsel(*hell, TextBoxBaseSchluessel::Caret()), pinsel(*hell, Fluent::Farben::TextPrimaer()));
    EXPECT_EQ(pinsel(*hell, TextBoxBaseSchluessel::Auswahl()), pinsel(*hell, Fluent::Farben::Akzent()));
    EXPECT_EQ(pinsel(*hell, TextBoxBaseSchluessel::AuswahlText()), pinsel(*hell, Fluent::Farben::TextAufAkzent()));
    // The colour equals that of TextPrimaer, 0xE4000000, but the brush is a separate object.
    EXPECT_NE(pinsel(*hell, ThemeFarben::SchaltflaecheText()), pinsel(*hell, Fluent::Farben::TextPrimaer()));
    EXPECT_EQ(farbe(*hell, ThemeFarben::SchaltflaecheText()), argb(0xE4000000));
    EXPECT_EQ(farbe(*hell, ThemeFarben::LeisteGriff()), argb(0x72000000));
    EXPECT_NE(pinsel(*hell, Fluent::Farben::FlaecheGedrueckt()), pinsel(*hell, Fluent::Farben::FlaecheAus()));
    std::string familie;
    double groesse = 0;
    EXPECT_TRUE(hell->Ressourcen().TryGet(Theme::Schriftfamilie(), familie));
    EXPECT_TRUE(hell->Ressourcen().TryGet(Theme::Schriftgroesse(), groesse));
    EXPECT_EQ(familie, "Segoe UI Variable");
    EXPECT_EQ(groesse, 14);
}

TEST(FluentTest, PalettenwerteHellUndDunkel) {
    auto hell = Fluent::Hell();
    auto dunkel = Fluent::Baue(true, std::nullopt, "Familie");
    struct Fall {
        const Pinselschluessel& Schluessel;
        std::uint32_t Hell, Dunkel;
    };
    using P = Fluent::Farben;
    // Values are ARGB with alpha in the top byte. AkzentUeber and AkzentGedrueckt keep the RGB of
    // Akzent and lower only the alpha: 0xE6 is 230 of 255, about 90 %, and 0xCC is 204 of 255, 80
    // %.
    const Fall faelle[] = {
        {P::TextPrimaer(), 0xE4000000, 0xFFFFFFFF},      {P::FensterHintergrund(), 0xFFF3F3F3, 0xFF202020},
        {P::AltFlaeche(), 0x06000000, 0x19000000},       {P::AkzentAus(), 0x37000000, 0x28FFFFFF},
        {P::AkzentRandUnten(), 0x66000000, 0x24000000},  {P::KnopfFlaeche(), 0xFFFFFFFF, 0xFF454545},
        {P::Akzent(), 0xFF005FB8, 0xFF60CDFF},           {P::AkzentUeber(), 0xE6005FB8, 0xE660CDFF},
        {P::AkzentGedrueckt(), 0xCC005FB8, 0xCC60CDFF},  {ThemeFarben::RandUeber(), 0x0F000000, 0x12FFFFFF},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(farbe(*hell, f.Schluessel), argb(f.Hell)) << f.Schluessel->Name();
        EXPECT_EQ(farbe(*dunkel, f.Schluessel), argb(f.Dunkel)) << f.Schluessel->Name();
    }
    EXPECT_EQ(dunkel->Name(), "Fluent dunkel");
    EXPECT_NE(dunkel, Fluent::Gecacht(true)) << "a build of its own is not cached";
}

TEST(FluentTest, EinSystemakzentWirdAbgeleitet) {
    // For dark, each channel moves 60 % of the way to white: 0x33 is 51, and 51 + 0.6 * 204 =
    // 173.4, rounded to 173 or 0xAD. For light, each is scaled to 80 %: 51 * 0.8 = 40.8, rounded
    // to 41 or 0x29.
    EXPECT_EQ(Fluent::Abgeleitet(argb(0xFF336699), true), argb(0xFFADC2D6));
    EXPECT_EQ(Fluent::Abgeleitet(argb(0xFF336699), false), argb(0xFF29527A));
    // The alpha of the input is dropped and the result is opaque, even for an alpha of 0. White
    // stays white; black becomes 0.6 * 255 = 153, or 0x99.
    EXPECT_EQ(Fluent::Abgeleitet(argb(0x80336699), false), argb(0xFF29527A));
    EXPECT_EQ(Fluent::Abgeleitet(argb(0x00FFFFFF), true), argb(0xFFFFFFFF));
    EXPECT_EQ(Fluent::Abgeleitet(argb(0x00000000), true), argb(0xFF999999));

    auto t = Fluent::Baue(false, argb(0x80336699), "Familie");
    EXPECT_EQ(farbe(*t, Fluent::Farben::Akzent()), argb(0xFF29527A));
    // The accent is derived first and the alpha applied afterwards, so the half-transparent input
    // leaves no trace in 0xCC.
    EXPECT_EQ(farbe(*t, Fluent::Farben::AkzentGedrueckt()), argb(0xCC29527A));
    std::string familie;
    t->Ressourcen().TryGet(Theme::Schriftfamilie(), familie);
    EXPECT_EQ(familie, "Familie");
}

TEST(FluentTest, ThreadsBekommenDasselbeHelleTheme) {
    // Sized before the threads start, so each thread writes to an element of its own and the
    // references stay valid; no lock is needed.
    std::vector<std::shared_ptr<Theme>> gesehen(8);
    std::vector<std::thread> faeden;
    for (auto& g : gesehen) faeden.emplace_back([&g] { g = Fluent::Hell(); });
    // Joining first makes the writes of the threads visible to the comparisons below.
    for (auto& f : faeden) f.join();
    for (const auto& g : gesehen) EXPECT_EQ(g, Fluent::Hell());
}

}  // namespace
}  // namespace orvane::ui
