/*
 * Builds ten ready-made calendar formats on first use and hands them out as shared read-only
 * objects. An entry joins a text set from `Kalendertexte` with its own date and time patterns,
 * first weekday and week counting; `Baue` copies all of it into a new `Kalenderformat`. `Alle`
 * exposes the finished table and `Finde` searches the same table, so repeated lookups give the
 * same instances.
 */
#include <array>

#include "ui/controls/Kalenderformat.h"

namespace orvane::ui {

namespace {

std::vector<std::string> liste(std::span<const std::string> namen) { return {namen.begin(), namen.end()}; }

using Vorlagenliste = std::array<std::shared_ptr<const Kalenderformat>, 10>;

// The local static is built once, even when several threads ask first. The array size must match
// the number of entries: one too many does not compile, one too few leaves a null pointer that
// `Finde` would dereference.
const Vorlagenliste& vorlagen() {
    using V = Kalenderformat::Vorlagen;
    // Weekdays count from Sunday as 0, the order of the day lists in `Kalendertexte`.
    constexpr int montag = 1, sonntag = 0;
    static const Vorlagenliste alle{
        V::Baue("de-CH", Kalendertexte::Deutsch(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("de-DE", Kalendertexte::Deutsch(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("de-AT", Kalendertexte::Oesterreichisch(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss",
                montag, Wochenzaehlung::Iso),
        V::Baue("fr-CH", Kalendertexte::Franzoesisch(), "dd.MM.yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("fr-FR", Kalendertexte::Franzoesisch(), "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("it-CH", Kalendertexte::Italienisch(), "dd.MM.yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("it-IT", Kalendertexte::Italienisch(), "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("en-CH", Kalendertexte::Englisch(), "dd.MM.yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("en-GB", Kalendertexte::Englisch(), "dd/MM/yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", montag,
                Wochenzaehlung::Iso),
        V::Baue("en-US", Kalendertexte::Englisch(), "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", sonntag,
                Wochenzaehlung::ErsterTag),
    };
    return alle;
}

}  // namespace

std::shared_ptr<const Kalenderformat> Kalenderformat::Vorlagen::Baue(std::string name, const Kalendertexte& texte,
                                                                    std::string kurzesDatum, std::string langesDatum,
                                                                    std::string kurzeZeit, std::string langeZeit,
                                                                    int ersterWochentag,
                                                                    Wochenzaehlung wochenzaehlung) {
    // Tests the language of the texts, not the format's name, so de-AT counts as German too and
    // gets empty day-half marks. The others get AM and PM, even where their patterns have no "tt".
    const bool deutsch = texte.Sprache == "de";
    return std::make_shared<const Kalenderformat>(
        std::move(name), texte.Sprache, liste(texte.Monate), liste(texte.MonateKurz), liste(texte.Wochentage),
        liste(texte.WochentageKurz), liste(texte.WochentageKnapp), liste(texte.WochentageBuchstabe), ersterWochentag,
        wochenzaehlung, std::move(kurzesDatum), std::move(langesDatum), "MMMM yyyy", std::move(kurzeZeit),
        std::move(langeZeit), deutsch ? "" : "AM", deutsch ? "" : "PM");
}

std::span<const std::shared_ptr<const Kalenderformat>> Kalenderformat::Vorlagen::Alle() { return vorlagen(); }

// The whole name must match exactly: "de-CH" is found, while "de" or "de-ch" gives null.
std::shared_ptr<const Kalenderformat> Kalenderformat::Vorlagen::Finde(std::string_view name) {
    for (const auto& f : vorlagen())
        if (f->Name() == name) return f;
    return nullptr;
}

}  // namespace orvane::ui
