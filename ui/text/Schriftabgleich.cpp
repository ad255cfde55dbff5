/*
 * Narrows a list of candidate entries to one by successive filters. Waehle settles a width with
 * BesteBreite and drops the rest, does the same for the style, and then lets BestesGewicht choose
 * among the weights left. Both choosers take an exact hit first and otherwise search below and
 * above the request through Groesste and Kleinste. Nothing is shared between calls, and the list
 * is filtered as a copy, so the caller's stays whole.
 */
#include "ui/text/Schriftabgleich.h"

#include <algorithm>

namespace orvane::ui {

namespace {

// These two mark "no value passed the test", so no real width or weight may equal them.
constexpr auto kKein = std::numeric_limits<std::int32_t>::min();
constexpr auto kKeinOben = std::numeric_limits<std::int32_t>::max();

std::int32_t Breite(const SchriftEintrag& e) { return e.Breitenklasse; }
std::int32_t Gewicht(const SchriftEintrag& e) { return e.Gewicht; }

void Behalte(Schriftabgleich::Liste& liste, const std::function<bool(const SchriftEintrag&)>& test) {
    std::erase_if(liste, [&](const SchriftEintrag* e) { return !test(*e); });
}

}  // namespace

std::int32_t Schriftabgleich::Groesste(const Liste& liste, const std::function<std::int32_t(const SchriftEintrag&)>& wahl,
                                       const std::function<bool(std::int32_t)>& test) {
    std::int32_t beste = kKein;
    for (const auto* e : liste)
        if (const auto v = wahl(*e); test(v)) beste = std::max(beste, v);
    return beste;
}

std::int32_t Schriftabgleich::Kleinste(const Liste& liste, const std::function<std::int32_t(const SchriftEintrag&)>& wahl,
                                       const std::function<bool(std::int32_t)>& test) {
    std::int32_t beste = kKeinOben;
    for (const auto* e : liste)
        if (const auto v = wahl(*e); test(v)) beste = std::min(beste, v);
    return beste;
}

std::int32_t Schriftabgleich::BesteBreite(const Liste& k, std::int32_t s) {
    if (std::ranges::any_of(k, [&](const SchriftEintrag* e) { return e->Breitenklasse == s; })) return s;
    const auto unten = Groesste(k, Breite, [&](std::int32_t v) { return v < s; });
    const auto oben = Kleinste(k, Breite, [&](std::int32_t v) { return v > s; });
    // Normal and narrower requests look to narrower faces first, wider ones to wider faces. With
    // classes 3 and 6 on offer, 4 gives 3 and 5 also gives 3, but with 4 and 9 on offer, 6 gives
    // 9.
    if (s <= 5) return unten != kKein ? unten : oben;
    return oben != kKeinOben ? oben : unten;
}

std::int32_t Schriftabgleich::BestesGewicht(const Liste& k, std::int32_t w) {
    if (std::ranges::any_of(k, [&](const SchriftEintrag* e) { return e->Gewicht == w; })) return w;
    const auto leichter = Groesste(k, Gewicht, [&](std::int32_t v) { return v < w; });
    const auto schwerer = Kleinste(k, Gewicht, [&](std::int32_t v) { return v > w; });
    if (w > 500) return schwerer != kKeinOben ? schwerer : leichter;
    // From 400 to 500 the search first goes up, but no further than 500: 400 with 300 and 500 on
    // offer gives 500, while 450 with 300 and 600 gives 300.
    if (w >= 400) {
        const auto bis500 = Kleinste(k, Gewicht, [&](std::int32_t v) { return v > w && v <= 500; });
        if (bis500 != kKeinOben) return bis500;
    }
    return leichter != kKein ? leichter : schwerer;
}

const SchriftEintrag* Schriftabgleich::Waehle(Liste k, std::int32_t w, std::int32_t s, bool kursiv) {
    if (k.empty()) return nullptr;
    const auto breite = BesteBreite(k, s);
    Behalte(k, [&](const SchriftEintrag& e) { return e.Breitenklasse == breite; });
    // The other style is used only if no face of the chosen width has the requested one, so width
    // outranks style.
    const bool stil = std::ranges::any_of(k, [&](const SchriftEintrag* e) { return e->Kursiv == kursiv; }) ? kursiv : !kursiv;
    Behalte(k, [&](const SchriftEintrag& e) { return e.Kursiv == stil; });
    const auto gewicht = BestesGewicht(k, w);
    for (const auto* e : k)
        if (e->Gewicht == gewicht) return e;
    return nullptr;
}

}  // namespace orvane::ui
