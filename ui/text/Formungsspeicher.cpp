/*
 * Looks up and stores shaped texts in a fixed array of slots that all calls share under one mutex.
 * Lookup and store both compute the hash before taking the lock, then scan the used slots from the
 * front; a hit on either path stamps the slot with the next value of a counter. Once the array is
 * full, the stamp decides which slot is overwritten. Slots fill from index 0 and are not released
 * again, so the used ones form a prefix.
 */
#include "ui/text/Formungsspeicher.h"

#include <algorithm>

namespace orvane::ui {

bool operator==(const Formungsspeicher::Eintrag& a, const Formungsspeicher::Eintrag& b) {
    // A slot without a result compares equal to one with an empty glyph list.
    const auto glyphen = [](const Formungsspeicher::Ergebnis& g) { return g ? *g : std::vector<ShapedGlyph>{}; };
    return a.Streuwert == b.Streuwert && a.Richtung == b.Richtung && a.Codepoints == b.Codepoints &&
           glyphen(a.Glyphen) == glyphen(b.Glyphen) && a.Zeit == b.Zeit;
}

std::ostream& operator<<(std::ostream& aus, const Formungsspeicher::Eintrag& e) {
    aus << "Eintrag { Streuwert = " << e.Streuwert << ", Richtung = " << e.Richtung << ", Codepoints = [";
    for (std::size_t i = 0; i < e.Codepoints.size(); ++i) aus << (i ? ", " : "") << e.Codepoints[i];
    aus << "], Glyphen = [";
    if (e.Glyphen)
        for (std::size_t i = 0; i < e.Glyphen->size(); ++i) aus << (i ? ", " : "") << (*e.Glyphen)[i];
    return aus << "], Zeit = " << e.Zeit << " }";
}

std::int32_t Formungsspeicher::Streuwert(std::span<const std::int32_t> codepoints, std::int32_t richtung) {
    // FNV-1a over the direction and every code point, 32 bits.
    std::uint32_t h = 2166136261u;
    const auto mische = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 16777619u;
        }
    };
    mische(static_cast<std::uint32_t>(richtung));
    for (auto c : codepoints) mische(static_cast<std::uint32_t>(c));
    // The value may be negative; it is only compared for equality, never used as an index.
    return static_cast<std::int32_t>(h);
}

bool Formungsspeicher::Gleich(const std::vector<std::int32_t>& gespeichert, std::span<const std::int32_t> codepoints) {
    return std::ranges::equal(gespeichert, codepoints);
}

// The caller must hold `sperre_`. The cheap comparisons come first, and the code points settle
// hash collisions.
std::int32_t Formungsspeicher::Finde(std::int32_t streuwert, std::span<const std::int32_t> codepoints,
                                     std::int32_t richtung) const {
    for (std::int32_t i = 0; i < anzahl_; ++i) {
        const auto& e = slots_[static_cast<std::size_t>(i)];
        if (e.Streuwert == streuwert && e.Richtung == richtung && Gleich(e.Codepoints, codepoints)) return i;
    }
    return -1;
}

bool Formungsspeicher::Versuche(std::span<const std::int32_t> codepoints, std::int32_t richtung, Ergebnis& glyphen) {
    if (codepoints.size() > kLaengste) return false;
    const auto h = Streuwert(codepoints, richtung);
    std::lock_guard lock(sperre_);
    const auto i = Finde(h, codepoints, richtung);
    if (i < 0) return false;
    auto& e = slots_[static_cast<std::size_t>(i)];
    e.Zeit = ++uhr_;
    glyphen = e.Glyphen;
    return true;
}

void Formungsspeicher::Merke(std::span<const std::int32_t> codepoints, std::int32_t richtung, Ergebnis glyphen) {
    if (codepoints.size() > kLaengste) return;
    const auto h = Streuwert(codepoints, richtung);
    std::lock_guard lock(sperre_);
    if (const auto i = Finde(h, codepoints, richtung); i >= 0) {
        // The stored array stays and the new one is dropped, so later lookups keep returning the
        // same object.
        slots_[static_cast<std::size_t>(i)].Zeit = ++uhr_;
        return;
    }
    std::size_t ziel = 0;
    if (anzahl_ < kSlots) {
        ziel = static_cast<std::size_t>(anzahl_++);
    } else {
        // Slot 0 is the first candidate: with stamps 7, 3, 9 the scan ends at slot 1. Callers
        // still holding the replaced glyphs keep them through their shared pointer.
        for (std::size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].Zeit < slots_[ziel].Zeit) ziel = i;
    }
    auto& e = slots_[ziel];
    e.Streuwert = h;
    e.Richtung = richtung;
    e.Codepoints.assign(codepoints.begin(), codepoints.end());
    e.Glyphen = std::move(glyphen);
    e.Zeit = ++uhr_;
}

std::int32_t Formungsspeicher::Anzahl() const {
    std::lock_guard lock(sperre_);
    return anzahl_;
}

Formungsspeicher::Eintrag Formungsspeicher::Slot(std::int32_t i) const {
    std::lock_guard lock(sperre_);
    // A negative index turns into a huge one, so `at` throws for it as for 256 and above.
    return slots_.at(static_cast<std::size_t>(i));
}

}  // namespace orvane::ui
