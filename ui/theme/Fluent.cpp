/*
 * Fills theme dictionaries from a paired light and dark palette and keeps one finished standard
 * theme of each kind. Hell reads its cache and falls through to Standardtheme, which locks, looks
 * again and calls Baue. Baue runs Befuelle, adds templates, families and input controls, calls the
 * probe and freezes the result before anyone else can see it.
 */
#include "ui/theme/Fluent.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

#include "plattform/Fehler.h"
#include "ui/theme/FluentEingabe.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/TextBoxBaseSchluessel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

namespace {

// The key list macro is expanded here, for the accessors and in Alle, so the three stay in step.
// Members initialise in declaration order, which gives the keys their list order.
struct FarbSatz {
#define ORVANE_X(n) Pinselschluessel n = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("Fluent." #n);
    ORVANE_FLUENT_FARBEN(ORVANE_X)
#undef ORVANE_X
};

const FarbSatz& farbSatz() {
    static const FarbSatz s;
    return s;
}

// The 30 fixed palette colours in fill order, light then dark; the three accent keys follow.
struct Palettenwert {
    std::uint32_t Hell, Dunkel;
};
// Row i belongs to entry i of festeSchluessel(), and Befuelle also reads rows 0, 8 and 10 by
// number. Inserting or moving a row means adjusting both places. Values are 0xAARRGGBB, so
// 0x9E000000 is black at alpha 158.
constexpr std::array<Palettenwert, 30> Palette{{
    {0xE4000000, 0xFFFFFFFF}, {0x9E000000, 0xC5FFFFFF}, {0x5C000000, 0x5DFFFFFF}, {0xFFF3F3F3, 0xFF202020},
    {0xB3FFFFFF, 0x0FFFFFFF}, {0x80F9F9F9, 0x15FFFFFF}, {0x4DF9F9F9, 0x08FFFFFF}, {0x4DF9F9F9, 0x0BFFFFFF},
    {0x0F000000, 0x12FFFFFF}, {0x29000000, 0x18FFFFFF}, {0x72000000, 0x8BFFFFFF}, {0x37000000, 0x28FFFFFF},
    {0x06000000, 0x19000000}, {0x0F000000, 0x0BFFFFFF}, {0x18000000, 0x12FFFFFF}, {0x37000000, 0x28FFFFFF},
    {0x14FFFFFF, 0x14FFFFFF}, {0x66000000, 0x24000000}, {0xFFFFFFFF, 0xFF000000}, {0xFFFFFFFF, 0x87FFFFFF},
    {0xE4000000, 0xFFFFFFFF}, {0xB3FFFFFF, 0xB3000000}, {0xFFF9F9F9, 0xFF2C2C2C}, {0x0F000000, 0x33000000},
    {0xE6F9F9F9, 0xE62C2C2C}, {0xFFFFFFFF, 0xFF1E1E1E}, {0xFFC42B1C, 0xFFFF99A4}, {0xFF0F7B0F, 0xFF6CCB5F},
    {0xFF9D5D00, 0xFFFCE100}, {0xFFFFFFFF, 0xFF454545},
}};

// Pointers into the static FarbSatz, which outlives this table. The accent keys are absent because
// their colours are computed in Befuelle.
const std::array<const Pinselschluessel*, 30>& festeSchluessel() {
    using F = Fluent::Farben;
    static const std::array<const Pinselschluessel*, 30> s{
        &F::TextPrimaer(),  &F::TextSekundaer(), &F::TextAus(),         &F::FensterHintergrund(), &F::Flaeche(),
        &F::FlaecheUeber(), &F::FlaecheGedrueckt(), &F::FlaecheAus(),   &F::Rand(),               &F::RandUnten(),
        &F::RandStark(),    &F::RandStarkAus(),  &F::AltFlaeche(),      &F::AltUeber(),           &F::AltGedrueckt(),
        &F::AkzentAus(),    &F::AkzentRand(),    &F::AkzentRandUnten(), &F::TextAufAkzent(),      &F::TextAufAkzentAus(),
        &F::FokusAussen(),  &F::FokusInnen(),    &F::ToolTipFlaeche(),  &F::ToolTipRand(),        &F::LeisteFlaeche(),
        &F::EingabeAktiv(), &F::Kritisch(),      &F::Erfolg(),          &F::Warnung(),            &F::KnopfFlaeche(),
    };
    return s;
}

std::shared_ptr<Brush> farbpinsel(Color c) { return std::make_shared<SolidColorBrush>(c); }

std::shared_ptr<Brush> gelesen(const ResourceDictionary& d, const Pinselschluessel& k) {
    std::shared_ptr<Brush> p;
    d.TryGet(k, p);
    return p;
}

// The caches are written under the class lock only after a theme is complete and frozen.
struct Speicher {
    std::mutex Sperre;
    std::atomic<std::shared_ptr<Theme>> Hell;
    std::atomic<std::shared_ptr<Theme>> Dunkel;
    // Separate from Sperre because Baue takes it while Standardtheme may already hold Sperre on
    // the same thread, and std::mutex cannot be locked twice by one thread.
    std::mutex ProbeSperre;
    std::function<void(Theme&)> Probe;
};
Speicher& speicher() {
    static Speicher s;
    return s;
}

// Per thread, so only the building thread is refused; other threads wait for the lock and then
// find the finished theme.
thread_local bool baut = false;

// Clears the building flag on every way out of a build.
struct Baumarke {
    Baumarke() { baut = true; }
    ~Baumarke() { baut = false; }
    Baumarke(const Baumarke&) = delete;
    Baumarke& operator=(const Baumarke&) = delete;
};

// Expects 0 to 255; both formulas in Abgeleitet stay within that range for any channel.
std::uint8_t kanal(double wert) { return static_cast<std::uint8_t>(std::nearbyint(wert)); }

}  // namespace

#define ORVANE_X(n) \
    const Pinselschluessel& Fluent::Farben::n() { return farbSatz().n; }
ORVANE_FLUENT_FARBEN(ORVANE_X)
#undef ORVANE_X

const std::vector<Pinselschluessel>& Fluent::Farben::Alle() {
    static const std::vector<Pinselschluessel> alle = [] {
        const FarbSatz& s = farbSatz();
        return std::vector<Pinselschluessel>{
#define ORVANE_X(n) s.n,
            ORVANE_FLUENT_FARBEN(ORVANE_X)
#undef ORVANE_X
        };
    }();
    return alle;
}

std::shared_ptr<Brush> Fluent::Pinsel(std::uint32_t argb) { return Gestalt::Pinsel(argb); }

Color Fluent::Abgeleitet(Color akzent, bool dunkel) {
    // The default rounding mode rounds half to even.
    auto f = [dunkel](std::uint8_t c) {
        // Channel 100 becomes 100 + 155 * 0.6 = 193 for dark and 100 - 20 = 80 for light. The
        // alpha of the accent passed in is dropped.
        const double x = c;
        return kanal(dunkel ? x + (255.0 - x) * 0.6 : x - x * 0.2);
    };
    return Color{0xFF, f(akzent.R), f(akzent.G), f(akzent.B)};
}

void Fluent::Befuelle(ResourceDictionary& d, bool dunkel, std::optional<Color> akzent,
                      const std::string& schriftfamilie) {
    const auto& feste = festeSchluessel();
    for (std::size_t i = 0; i < feste.size(); ++i)
        d.Setze(*feste[i], Pinsel(dunkel ? Palette[i].Dunkel : Palette[i].Hell));

    // Only a caller's accent is lightened or darkened; the two standard accents are already meant
    // for their theme and go in unchanged.
    const Color a = akzent ? Abgeleitet(*akzent, dunkel) : (dunkel ? StandardakzentDunkel : StandardakzentHell);
    d.Setze(Farben::Akzent(), farbpinsel(a));
    // Hover and pressed keep the accent's colour and lower only its alpha, to about 90 and 80
    // percent.
    d.Setze(Farben::AkzentUeber(), farbpinsel(Color{230, a.R, a.G, a.B}));
    d.Setze(Farben::AkzentGedrueckt(), farbpinsel(Color{204, a.R, a.G, a.B}));

    // These keys take brushes read back from the dictionary, so the palette and accent entries
    // have to be set before this point.
    d.Setze(Theme::Textfarbe(), gelesen(d, Farben::TextPrimaer()));
    d.Setze(TextBoxBaseSchluessel::Auswahl(), gelesen(d, Farben::Akzent()));
    d.Setze(TextBoxBaseSchluessel::AuswahlText(), gelesen(d, Farben::TextAufAkzent()));
    d.Setze(TextBoxBaseSchluessel::Caret(), gelesen(d, Farben::TextPrimaer()));
    d.Setze(Theme::Schriftfamilie(), schriftfamilie);
    d.Setze(Theme::Schriftgroesse(), 14.0);

    // A pointer to member picks the palette column once, so the rows below need no further light
    // or dark choice.
    const auto& p = dunkel ? &Palettenwert::Dunkel : &Palettenwert::Hell;
    d.Setze(ThemeFarben::RandUeber(), Pinsel(Palette[8].*p));
    d.Setze(ThemeFarben::SchaltflaecheText(), Pinsel(Palette[0].*p));
    d.Setze(ThemeFarben::QuickInfoText(), Pinsel(Palette[0].*p));
    d.Setze(ThemeFarben::LeisteGriff(), Pinsel(Palette[10].*p));

    Gestalt::TrageMasse(d, 1);
}

std::shared_ptr<Theme> Fluent::Baue(bool dunkel, std::optional<Color> akzent, const std::string& schriftfamilie) {
    // Set before any other work, so that the flag covers the whole build and is cleared even when
    // a step throws.
    Baumarke marke;
    auto theme = std::make_shared<Theme>(std::string("Fluent ") + (dunkel ? "dunkel" : "hell"));
    theme->SetzeArt(1);
    theme->SetzeDunkel(dunkel);
    Befuelle(theme->Ressourcen(), dunkel, akzent, schriftfamilie);
    FluentVorlagen::Trage(*theme);
    Gestalt::TrageFamilien(*theme, Gestalt::Farbsatz{});
    FluentEingabe::Trage(*theme);
    std::function<void(Theme&)> probe;
    {
        auto& s = speicher();
        std::lock_guard lock(s.ProbeSperre);
        // Copied under the lock and called after it is released, so a probe may call SetzeBauprobe
        // itself.
        probe = s.Probe;
    }
    if (probe) probe(*theme);
    // Last step, since everything above still writes to the theme.
    theme->Ressourcen().FriereEin();
    return theme;
}

std::shared_ptr<Theme> Fluent::Standardtheme(bool dunkel) {
    // Must precede the lock: this thread already holds Sperre when the outer build came from here.
    if (baut)
        throw plattform::UngueltigeOperation(
            "Fluent.Erzeuge wurde während des Aufbaus eines Fluent-Themes erneut aufgerufen.");
    auto& s = speicher();
    auto& cache = dunkel ? s.Dunkel : s.Hell;
    std::lock_guard lock(s.Sperre);
    // Another thread may have finished the build while this one waited. If Baue throws, nothing is
    // stored and the next call builds again.
    auto theme = cache.load(std::memory_order_acquire);
    if (!theme) {
        theme = Baue(dunkel, std::nullopt, Standardschrift);
        cache.store(theme, std::memory_order_release);
    }
    return theme;
}

std::shared_ptr<Theme> Fluent::Hell() {
    // The acquire load pairs with the release store in Standardtheme, so a non-null pointer leads
    // to a fully built theme.
    if (auto theme = speicher().Hell.load(std::memory_order_acquire)) return theme;
    return Standardtheme(false);
}

std::shared_ptr<Theme> Fluent::Gecacht(bool dunkel) {
    return (dunkel ? speicher().Dunkel : speicher().Hell).load(std::memory_order_acquire);
}

void Fluent::SetzeBauprobe(std::function<void(Theme&)> probe) {
    auto& s = speicher();
    // A build that has already copied the old probe still runs it; an empty function switches the
    // probe off.
    std::lock_guard lock(s.ProbeSperre);
    s.Probe = std::move(probe);
}

}  // namespace orvane::ui
