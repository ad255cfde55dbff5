/*
 * Keeps a chain of ever smaller copies of a bitmap, each level computed from the one before it.
 * Hole first tries a lock-free path through the atomic change count and ready flags, and otherwise
 * builds or refreshes under the lock. Built levels form an unbroken run from level 0, which both
 * loops in Hole rely on.
 */
#include "ui/grafik/Bildstufen.h"

#include <algorithm>

namespace orvane::ui {

Bildstufen::Bildstufen(const BitmapSource& bild) : bild_(bild), fassung_(bild.Fassung()) {
    std::int32_t w = bild.Breite(), h = bild.Hoehe(), n = 1;
    // Rounding up keeps each side at 1 or more: 5 × 3 goes to 3 × 2, 2 × 1 and 1 × 1, so n is 4.
    while (w > 1 || h > 1) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        ++n;
    }
    stufen_.resize(static_cast<std::size_t>(n));
    fertig_ = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(n));
    stufen_[0] = Bildstufe{bild.Breite(), bild.Hoehe(), bild.Pixel()};
    fertig_[0].store(true, std::memory_order_release);
}

Bildstufen& Bildstufen::Fuer(const BitmapSource& bild) {
    // The levels hold a reference to `bild`, so they must not outlive it.
    return bild.Stufen.Hole([&] { return new Bildstufen(bild); });
}

void Bildstufen::Halbiere(const Bildstufe& quelle, Bildstufe& ziel) {
    std::int32_t w = quelle.Breite, h = quelle.Hoehe;
    ziel.Breite = (w + 1) / 2;
    ziel.Hoehe = (h + 1) / 2;
    std::size_t n = static_cast<std::size_t>(ziel.Breite) * static_cast<std::size_t>(ziel.Hoehe);
    if (!ziel.Pixel) ziel.Pixel = std::make_shared<std::vector<std::uint32_t>>(n);
    ziel.Pixel->resize(n);
    const std::uint32_t* q = quelle.Pixel->data();
    std::uint32_t* z = ziel.Pixel->data();
    for (std::int32_t i = 0; i < ziel.Hoehe; ++i) {
        // With an odd size the last row or column is paired with itself: for w = 5 and j = 2, both
        // x0 and x1 are 4.
        std::int32_t y0 = 2 * i, y1 = std::min(2 * i + 1, h - 1);
        for (std::int32_t j = 0; j < ziel.Breite; ++j) {
            std::int32_t x0 = 2 * j, x1 = std::min(2 * j + 1, w - 1);
            std::uint32_t a = q[std::size_t(y0) * std::size_t(w) + std::size_t(x0)];
            std::uint32_t b = q[std::size_t(y0) * std::size_t(w) + std::size_t(x1)];
            std::uint32_t c = q[std::size_t(y1) * std::size_t(w) + std::size_t(x0)];
            std::uint32_t d = q[std::size_t(y1) * std::size_t(w) + std::size_t(x1)];
            std::uint32_t v = 0;
            for (int s = 0; s < 32; s += 8) {
                // Adding 2 rounds to nearest, and the largest sum, 1022 >> 2 = 255, cannot spill
                // into the next channel.
                std::uint32_t k = (((a >> s) & 0xFF) + ((b >> s) & 0xFF) + ((c >> s) & 0xFF) + ((d >> s) & 0xFF) + 2) >> 2;
                v |= k << s;
            }
            z[std::size_t(i) * std::size_t(ziel.Breite) + std::size_t(j)] = v;
        }
    }
}

const Bildstufe& Bildstufen::Hole(std::int32_t stufe) {
    std::int32_t letzte = Anzahl() - 1;
    stufe = std::clamp(stufe, 0, letzte);
    if (stufe == 0) return stufen_[0];
    auto k = static_cast<std::size_t>(stufe);
    if (bild_.Fassung() == fassung_.load(std::memory_order_acquire) && fertig_[k].load(std::memory_order_acquire))
        return stufen_[k];
    std::lock_guard<std::mutex> halt(sperre_);
    std::int64_t jetzt = bild_.Fassung();
    if (jetzt != fassung_.load(std::memory_order_acquire)) {
        // Refreshes in ascending order, since each level reads the one above it, and stops at the
        // first level never built.
        for (std::size_t i = 1; i < stufen_.size() && fertig_[i].load(std::memory_order_acquire); ++i)
            Halbiere(stufen_[i - 1], stufen_[i]);
        // Stored only after the refresh, so the lock-free path does not accept old levels under
        // the new count.
        fassung_.store(jetzt, std::memory_order_release);
    }
    for (std::size_t i = 1; i <= k; ++i) {
        if (fertig_[i].load(std::memory_order_acquire)) continue;
        Halbiere(stufen_[i - 1], stufen_[i]);
        fertig_[i].store(true, std::memory_order_release);
    }
    return stufen_[k];
}

}  // namespace orvane::ui
