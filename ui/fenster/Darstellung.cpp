/*
 * Turns an element tree into a pixel frame and returns the rectangles that changed. Zeichne runs
 * the layout, gathers the dirty rectangles, records the tree into liste_, brings the scroll layers
 * up to date and then replays the list or copies a layer's image into flaeche_. A layer may have
 * its current pixels in the frame alone (NurImBild), and one frame rectangle may hold its rows
 * turned (drehung_), so code that needs those pixels in place goes through holeAusBild or ordneBei
 * first. Large rectangles are drawn in bands on several threads.
 */
#include "ui/fenster/Darstellung.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "plattform/Fehler.h"
#include "plattform/Pool.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/UIElement.h"
#include "ui/elemente/Verschiebeebene.h"
#include "ui/fenster/IVektorFenster.h"
#include "ui/kern/Faden.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

namespace {

// Tolerance in pixels for calling a coordinate whole, so that a scaled layout value such as
// 100.0000001 still counts as 100.
constexpr double Genauigkeit = 1e-6;

// A double clamped into [unten, oben] before it becomes an integer; NaN gives `nan`.
std::int64_t Ganz(double x, double unten, double oben, std::int64_t nan) {
    // Tested first, because clamp would let NaN through and converting NaN to an integer is
    // undefined behaviour.
    if (std::isnan(x)) return nan;
    return static_cast<std::int64_t>(std::clamp(x, unten, oben));
}

// NaN and the infinities give false: their difference is NaN and the comparison fails.
bool Ganzzahlig(double x) { return std::fabs(x - std::nearbyint(x)) <= Genauigkeit; }

// The factors are compared exactly, without the tolerance: with the slightest scale or skew,
// moving finished pixels would no longer give what drawing gives.
bool NurVerschoben(const Matrix& m) {
    return m.M11 == 1 && m.M12 == 0 && m.M21 == 0 && m.M22 == 1 && std::isfinite(m.OffsetX) &&
           std::isfinite(m.OffsetY);
}

// Widened before the multiplication, so that two large 32-bit sides do not overflow.
std::int64_t Inhalt(const PixelRechteck& r) { return std::int64_t{r.Breite} * r.Hoehe; }

// r must lie inside the surface; nothing is clipped here. For 0xFFFFFFFF the low byte times
// 0x01010101 gives the value back, so memset serves; 0xFF202020 would give 0x20202020 and takes
// the word loop.
void Fuelle(PixelFlaeche& f, const PixelRechteck& r, std::uint32_t wert) {
    // Four equal bytes (opaque white, transparent) are filled bytewise, which the C library does
    // faster than a loop of words; rows as wide as the surface as one block.
    const bool bytegleich = (wert & 0xFFu) * 0x01010101u == wert;
    auto* oben = f.Pixel.data() + static_cast<std::ptrdiff_t>(r.Y) * f.Breite();
    if (bytegleich && r.X == 0 && r.Breite == f.Breite()) {
        std::memset(oben, static_cast<int>(wert & 0xFFu),
                    sizeof(std::uint32_t) * static_cast<std::size_t>(std::int64_t{r.Breite} * r.Hoehe));
        return;
    }
    for (std::int32_t y = 0; y < r.Hoehe; ++y) {
        auto* zeile = oben + static_cast<std::ptrdiff_t>(y) * f.Breite();
        if (bytegleich)
            std::memset(zeile + r.X, static_cast<int>(wert & 0xFFu), sizeof(std::uint32_t) * static_cast<std::size_t>(r.Breite));
        else
            std::fill(zeile + r.X, zeile + r.Rechts(), wert);
    }
}

// Tells whether the top byte, the alpha, is 255 throughout the rectangle. The pixels of a row are
// ANDed together, so a single cleared alpha bit shows in the result, and the test after each row
// allows an early exit. An empty rectangle gives true.
bool Deckend(const PixelFlaeche& f, const PixelRechteck& r) {
    const std::int64_t breite = std::int64_t{r.Rechts()} - r.X;
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
        const auto* p = f.Pixel.data() + static_cast<std::ptrdiff_t>(y) * f.Breite() + r.X;
        // Four lanes, so that the compiler keeps them in one vector register.
        std::uint32_t a0 = ~0u, a1 = ~0u, a2 = ~0u, a3 = ~0u;
        std::int64_t x = 0;
        for (; x + 4 <= breite; x += 4) {
            a0 &= p[x];
            a1 &= p[x + 1];
            a2 &= p[x + 2];
            a3 &= p[x + 3];
        }
        for (; x < breite; ++x) a0 &= p[x];
        if (((a0 & a1 & a2 & a3) & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

bool Enthaelt(const PixelRechteck& aussen, const PixelRechteck& innen) { return aussen.Schnitt(innen) == innen; }

// Moves the content of `r` (inside pixels of row length `zeile`) dx pixels right and dy down;
// the uncovered part keeps its old pixels. Rows are copied in an order that never overwrites an
// unread source row; rows as wide as the surface move as one block.
void VerschiebeTeil(std::uint32_t* pixel, std::int64_t zeile, const PixelRechteck& r, std::int32_t dx, std::int32_t dy) {
    const std::int64_t w = r.Breite, h = r.Hoehe;
    // A shift as large as the rectangle leaves no pixel to keep, so nothing is moved and the
    // caller has to draw the whole of it.
    if ((dx == 0 && dy == 0) || std::llabs(dx) >= w || std::llabs(dy) >= h) return;
    auto* oben = pixel + static_cast<std::ptrdiff_t>(r.Y) * zeile;
    // One block works just for full surface rows, where the end of a row adjoins the start of the
    // next; a narrower rectangle would drag along the pixels beside it.
    if (dx == 0 && r.X == 0 && w == zeile) {
        const std::int64_t zeilen = h - std::llabs(dy);
        auto* ziel = dy > 0 ? oben + dy * zeile : oben;
        const auto* quelle = dy > 0 ? oben : oben - dy * zeile;
        std::memmove(ziel, quelle, sizeof(std::uint32_t) * static_cast<std::size_t>(zeilen * zeile));
        return;
    }
    // With w = 10 and dx = 3, seven pixels go from column 0 to column 3 of the rectangle; with dx
    // = -3 they go from column 3 to column 0.
    const std::int64_t breite = w - std::llabs(dx);
    const std::int64_t quellX = r.X + (dx >= 0 ? 0 : -dx), zielX = r.X + (dx >= 0 ? dx : 0);
    auto kopiere = [&](std::int64_t y) {
        std::memmove(oben + (y + dy) * zeile + zielX, oben + y * zeile + quellX,
                     sizeof(std::uint32_t) * static_cast<std::size_t>(breite));
    };
    // Downwards the rows are copied bottom first; within a row memmove handles the overlap.
    if (dy > 0)
        for (std::int64_t y = h - 1 - dy; y >= 0; --y) kopiere(y);
    else
        for (std::int64_t y = -dy; y < h; ++y) kopiere(y);
}

// Copies `r` of a w-wide image into the frame at (x, y).
void KopiereInsBild(PixelFlaeche& bild, std::int32_t x, std::int32_t y, const std::uint32_t* quelle, std::int32_t w,
                    const PixelRechteck& r) {
    // r counts from the image's own corner, while x and y place that corner in the frame. There is
    // no clipping, so the target has to lie inside the frame.
    for (std::int32_t j = r.Y; j < r.Unten(); ++j)
        std::memcpy(bild.Pixel.data() + static_cast<std::ptrdiff_t>(y + j) * bild.Breite() + x + r.X,
                    quelle + static_cast<std::ptrdiff_t>(j) * w + r.X, sizeof(std::uint32_t) * static_cast<std::size_t>(r.Breite));
}

// Copies `r` of a w-wide image into the frame rectangle `ziel` whose rows are turned by `drehung`:
// the image's row j goes to the frame's row ziel.Y + (j + drehung) mod ziel.Hoehe.
void KopiereGedreht(PixelFlaeche& bild, const PixelRechteck& ziel, std::int32_t drehung, const std::uint32_t* quelle,
                    std::int32_t w, const PixelRechteck& r) {
    // With ziel.Hoehe = 100 and drehung = 30, image row 80 lands in row 10 of the rectangle. The
    // place is computed for each row because r may run across the wrap. drehung must not be
    // negative, or the remainder could be too.
    for (std::int32_t j = r.Y; j < r.Unten(); ++j) {
        const std::int64_t zeile = ziel.Y + (std::int64_t{j} + drehung) % ziel.Hoehe;
        std::memcpy(bild.Pixel.data() + static_cast<std::ptrdiff_t>(zeile) * bild.Breite() + ziel.X + r.X,
                    quelle + static_cast<std::ptrdiff_t>(j) * w + r.X, sizeof(std::uint32_t) * static_cast<std::size_t>(r.Breite));
    }
}

// The bands of one damaged rectangle, shared by the threads that draw them. Each thread takes a
// rasteriser of its own on arrival, then the next band until none is left; a pool task that
// starts only after that touches nothing else, so the record outlives the frame only as far as
// such late tasks hold it.
struct Bandauftrag {
    // Relaxed counting is enough for both counters: they just hand out distinct numbers, and the
    // finished pixels reach the waiting thread through Sperre.
    std::atomic<int> Naechstes{0};
    std::atomic<int> Plaetze{0};
    int Anzahl = 0;
    PixelRechteck Ganz;
    std::array<PixelRechteck, Darstellung::HoechsteBaender> Baender{};
    std::array<Rasterisierer*, Darstellung::HoechsteFaeden> Raster{};
    // Ziel and Liste point at shared pointers of the caller, which stay alive because
    // zeichneInBaendern waits until the last band is counted. A task that starts later finds no
    // band and leaves Arbeite before reading them.
    const std::shared_ptr<PixelFlaeche>* Ziel = nullptr;
    const std::shared_ptr<DrawingList>* Liste = nullptr;
    std::uint32_t Wert = 0;
    double S = 1;
    std::mutex Sperre;
    std::condition_variable Fertig;
    int Erledigt = 0;
    std::exception_ptr Fehler;

    void Arbeite() {
        int i = Naechstes.fetch_add(1, std::memory_order_relaxed);
        if (i >= Anzahl) return;
        // A slot is taken once per call and after a band was won, so there are at most as many
        // slots as callers, and zeichneInBaendern fills Raster for that many.
        const int platz = Plaetze.fetch_add(1, std::memory_order_relaxed);
        Rasterisierer& r = *Raster[static_cast<std::size_t>(platz)];
        // The replay copies its target's shared pointer at every push and pop: a pointer of this
        // thread's own (holding the shared one) keeps those counts off the cache line that the
        // other threads count on.
        const std::shared_ptr<PixelFlaeche> ziel(Ziel->get(), [halt = *Ziel](PixelFlaeche*) {});
        for (; i < Anzahl; i = Naechstes.fetch_add(1, std::memory_order_relaxed)) {
            const PixelRechteck& band = Baender[static_cast<std::size_t>(i)];
            std::exception_ptr fehler;
            try {
                if (!r.DecktZuerst(**Liste, band, S)) Fuelle(*ziel, band, Wert);
                r.Zeichne(*Liste, ziel, Ganz, S, band.Y, band.Unten());
            } catch (...) {
                fehler = std::current_exception();
            }
            std::lock_guard<std::mutex> halt(Sperre);
            // The first exception is kept, later ones are dropped. A failed band is counted as
            // well, because otherwise Erledigt would not reach Anzahl and the waiting thread would
            // sleep for good.
            if (fehler && !Fehler) Fehler = std::move(fehler);
            if (++Erledigt == Anzahl) Fertig.notify_all();
        }
    }
};

}  // namespace

Darstellung::Darstellung(std::shared_ptr<UIElement> wurzel, std::optional<Color> hintergrund)
    : wurzel_(std::move(wurzel)), liste_(DrawingList::CreateReusable()), ergebnis_(Hoechstbereiche) {
    // Tested before the root is first used. Without a colour the background is opaque white; it is
    // kept premultiplied for filling pixels and unchanged for the vector hand-over.
    if (!wurzel_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wurzel");
    farbe_ = hintergrund.value_or(Color{255, 255, 255, 255});
    hintergrund_ = PixelFlaeche::Vormultipliziert(farbe_);
    kandidaten_.reserve(8);
    aktive_.reserve(8);
    wurzel_->SetzeSammeltSchmutzbereiche(true);
}

Darstellung::~Darstellung() = default;

// ---- shared rules ---------------------------------------------------------------------------

double Darstellung::Skala(double s) {
    // NaN, the infinities, zero and negative values count as 1; the rest is limited, so 0.1
    // becomes 0.25 and 20 becomes 16.
    if (!std::isfinite(s) || s <= 0) return 1;
    return std::clamp(s, 0.25, 16.0);
}

// NaN and infinite sizes become 0 just like negative ones, so the layout gets a finite number of
// at most 100000.
double Darstellung::Endlich(double x) { return std::isfinite(x) && x > 0 ? std::min(x, 100000.0) : 0; }

Darstellung::Mass Darstellung::Pixelmass(double breite, double hoehe) {
    const std::int64_t w = Ganz(std::nearbyint(breite), 0, HoechsteSeite, 0);
    std::int64_t h = Ganz(std::nearbyint(hoehe), 0, HoechsteSeite, 0);
    // Surplus pixels are cut from the height alone, the width stays. Both sides are limited and 64
    // bits wide before they are multiplied.
    if (w * h > HoechstePixel) h = HoechstePixel / std::max<std::int64_t>(w, 1);
    return Mass{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

// Widens a rectangle in layout units to whole pixels and adds one pixel on each side. With s =
// 1.5, X = 10 and Width = 20 the edges 15 and 45 become 14 and 46, a width of 32. An empty or NaN
// size gives an empty rectangle, whereas a NaN edge gives the largest one, so that too much is
// repainted rather than too little.
PixelRechteck Darstellung::InPixel(const Rect& r, double s) {
    if (!(r.Width > 0) || !(r.Height > 0)) return PixelRechteck{};
    const double l = std::floor(r.X * s) - 1, o = std::floor(r.Y * s) - 1;
    const double re = std::ceil((r.X + r.Width) * s) + 1, u = std::ceil((r.Y + r.Height) * s) + 1;
    if (std::isnan(l) || std::isnan(o) || std::isnan(re) || std::isnan(u))
        return PixelRechteck{-Rand, -Rand, 2 * Rand, 2 * Rand};
    const std::int64_t L = Ganz(l, -Rand, Rand, 0), O = Ganz(o, -Rand, Rand, 0);
    const std::int64_t R = Ganz(re, -Rand, Rand, 0), U = Ganz(u, -Rand, Rand, 0);
    if (!(L < R) || !(O < U)) return PixelRechteck{};
    return PixelRechteck{static_cast<std::int32_t>(L), static_cast<std::int32_t>(O), static_cast<std::int32_t>(R - L),
                         static_cast<std::int32_t>(U - O)};
}

// Rectangles that merely share an edge or a corner count as touching: columns 0 to 10 and 10 to 20
// do. The sums are formed in 64 bits, so they cannot overflow.
bool Darstellung::Beruehren(const PixelRechteck& a, const PixelRechteck& b) {
    const std::int64_t ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    return bx + b.Breite >= ax && ax + a.Breite >= bx && by + b.Hoehe >= ay && ay + a.Hoehe >= by;
}

// Empty rectangles get no special treatment and their corner would stretch the hull, so the
// callers pass non-empty ones.
PixelRechteck Darstellung::Huelle(const PixelRechteck& a, const PixelRechteck& b) {
    const std::int64_t l = std::min(a.X, b.X), o = std::min(a.Y, b.Y);
    const std::int64_t r = std::max<std::int64_t>(std::int64_t{a.X} + a.Breite, std::int64_t{b.X} + b.Breite);
    const std::int64_t u = std::max<std::int64_t>(std::int64_t{a.Y} + a.Hoehe, std::int64_t{b.Y} + b.Hoehe);
    return PixelRechteck{static_cast<std::int32_t>(l), static_cast<std::int32_t>(o),
                         PixelRechteck::Saettige(r - l), PixelRechteck::Saettige(u - o)};
}

// Merges in place until no two of the first n rectangles touch, and returns the new count; the
// order is not kept. The search restarts after a merge because the grown hull may reach rectangles
// that were passed before. With columns 0-10, 30-40 and 8-32 in the same rows, the first and third
// give 0-32, which now touches 30-40, and one rectangle 0-40 remains.
int Darstellung::Verschmelze(PixelRechteck* b, int n) {
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int i = 0; i < n && !weiter; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (!Beruehren(b[i], b[j])) continue;
                b[i] = Huelle(b[i], b[j]);
                b[j] = b[n - 1];
                --n;
                weiter = true;
                break;
            }
    }
    return n;
}

void Darstellung::Verschiebe(PixelFlaeche& f, std::int32_t dx, std::int32_t dy) {
    VerschiebeTeil(f.Pixel.data(), f.Breite(), f.Gesamt(), dx, dy);
}

// ---- frames ---------------------------------------------------------------------------------

void Darstellung::pruefeFaden() const { wurzel_->PruefeZugriff(); }

void Darstellung::setzeSkalierung(double s) {
    // A new scale changes the pixel place of the whole content, so the old frame cannot be reused
    // in parts.
    if (wurzel_->Skalierung() != s) {
        wurzel_->SetValue(UIElement::SkalierungProperty(), s);
        vollNeu_ = true;
    }
}

// Writes the rectangles to draw to the front of bereiche_ and returns their number: the whole
// surface for a full repaint, otherwise the single dirty rectangles, clipped and merged, or the
// union if there are no single ones. Rectangles outside the surface drop out, so 0 is possible
// even though something was dirty.
int Darstellung::pixelbereiche(int anzahl, const Rect& vereinigung, double s) {
    const PixelRechteck ganz = flaeche_->Gesamt();
    if (vollNeu_) {
        bereiche_[0] = ganz;
        return ganz.IstLeer() ? 0 : 1;
    }
    int n = 0;
    if (anzahl > 0) {
        for (int i = 0; i < anzahl; ++i) {
            const PixelRechteck p = InPixel(schmutz_[static_cast<std::size_t>(i)], s).Schnitt(ganz);
            if (!p.IstLeer()) bereiche_[static_cast<std::size_t>(n++)] = p;
        }
        return Verschmelze(bereiche_.data(), n);
    }
    const PixelRechteck p = InPixel(vereinigung, s).Schnitt(ganz);
    if (p.IstLeer()) return 0;
    bereiche_[0] = p;
    return 1;
}

// Draws what changed since the last call and returns the changed rectangles in pixels. The span
// points into ergebnis_ and is good until the next call. It is empty if there was nothing to draw,
// or if an exception was reported through SignalArgs; in that case the next frame is drawn in
// full.
std::span<const PixelRechteck> Darstellung::Zeichne(double breite, double hoehe, double skalierung) {
    pruefeFaden();
    const double s = Skala(skalierung);
    setzeSkalierung(s);
    const double w = Endlich(breite), h = Endlich(hoehe);
    layoutRuhig_ = LayoutManager::Aktualisiere(wurzel_.get(), w, h);

    const Mass mass = Pixelmass(w * s, h * s);
    if (!flaeche_ || flaeche_->Breite() != mass.Breite || flaeche_->Hoehe() != mass.Hoehe) {
        // Layers with NurImBild have their current pixels in the old surface alone, so its rows
        // are put in order and the pixels fetched before it is replaced.
        Ordne();
        holeAlleAusBild();
        flaeche_ = std::make_shared<PixelFlaeche>(mass.Breite, mass.Hoehe);
        vollNeu_ = true;
    }
    // Set by ZeichneVektoren: while the window showed vectors, this pixel frame was not kept up.
    if (vollNeuNaechstes_) {
        vollNeu_ = true;
        vollNeuNaechstes_ = false;
    }
    // Turned rows may stay from the last frame if the window reads late and does no shifting of
    // its own; otherwise the frame has to be in plain row order.
    if (!spaetGelesen_ || hostVerschiebt_) Ordne();
    const auto rechtecke = wurzel_->SchmutzBereiche();
    const int anzahl = static_cast<int>(std::min<std::size_t>(rechtecke.size(), Hoechstbereiche));
    // Copied into an array of this object before NimmSchmutzBereich is called, so the code below
    // does not depend on what that call leaves of the root's list.
    std::copy_n(rechtecke.begin(), anzahl, schmutz_.begin());
    const Rect vereinigung = wurzel_->NimmSchmutzBereich();

    // A full repaint trusts nothing the frame holds.
    if (vollNeu_) holeAlleAusBild();
    const int n = pixelbereiche(anzahl, vereinigung, s);
    bereicheAnzahl_ = n;
    // pixelbereiche reads this flag, so it is cleared just after that call; the catch block below
    // sets it again if drawing fails.
    vollNeu_ = false;
    kopienAnzahl_ = 0;
    gemeldet_ = Verschiebung{};
    if (n == 0) return {};
    PixelRechteck huelle = bereiche_[0];
    for (int i = 1; i < n; ++i) huelle = Huelle(huelle, bereiche_[static_cast<std::size_t>(i)]);

    Signalbereich bereich;
    try {
        int sicht = 0;
        if (Kulling)
            for (int i = 0; i < n; ++i) {
                const PixelRechteck& p = bereiche_[static_cast<std::size_t>(i)];
                // One pixel of margin around the damaged area, divided back into layout units: X =
                // 15 and Breite = 30 at s = 1.5 give 14 / 1.5 and 32 / 1.5. Without Kulling the
                // span stays empty and sicht is 0.
                sicht_[static_cast<std::size_t>(sicht++)] =
                    Rect{(p.X - 1.0) / s, (p.Y - 1.0) / s, (p.Breite + 2.0) / s, (p.Hoehe + 2.0) / s};
            }
        nimmAuf(sicht, s);
        // When layers were created, dropped or resized, the first recording no longer fits their
        // images, so the tree is recorded a second time.
        if (Ebenen && ordneEbenen(s)) nimmAuf(sicht, s);
        offen_ = Verschiebung{};
        fuehreEbenenNach(s);
        // The shifted page has to be taken before zeichneBereich changes the frame. The shift is
        // used only if its rectangle lies inside the hull, because meldeNachVerschiebung reports
        // the hull as strips around that rectangle.
        if (hostVerschiebt_ && offen_.An && offen_.Bereich.Schnitt(huelle) == offen_.Bereich)
            bereiteSeiteVor(offen_.Bereich, offen_.Dx, offen_.Dy);
        else
            offen_ = Verschiebung{};
        sucheKopien(s);
        // A layer that only the frame holds and that is not copied there now takes its pixels
        // back before anything draws it.
        for (const auto& a : aktive_) {
            Verschiebeebene* e = a.Halt.expired() ? nullptr : a.Viewer->Ebene();
            if (e == nullptr || !e->NurImBild) continue;
            bool kopiert = false;
            for (std::size_t k = 0; k < kopienAnzahl_; ++k)
                if (kopien_[k].Ebene == e && kopien_[k].Bereich == e->ImBild)
                    for (int i = 0; i < n && !kopiert; ++i) kopiert = Enthaelt(bereiche_[static_cast<std::size_t>(i)], e->ImBild);
            if (!kopiert) holeAusBild(*e, e->Bild->Pixel()->data());
        }
        for (int i = 0; i < n; ++i) zeichneBereich(bereiche_[static_cast<std::size_t>(i)], s);
        if (offen_.An) meldeNachVerschiebung(huelle, offen_.Bereich, offen_.Dx, offen_.Dy);
    } catch (...) {
        // The exception may have come halfway through a layer or a rectangle. So the layers forget
        // their copies and debts, their images and the whole frame are marked for drawing anew,
        // and a recording still open is closed, before the exception is reported or passed on.
        Ordne();
        vollNeu_ = true;
        kopienAnzahl_ = 0;
        for (auto& a : aktive_)
            if (auto* e = a.Halt.expired() ? nullptr : a.Viewer->Ebene()) {
                e->SetzeGueltig(false);
                e->NurImBild = false;
                e->ImBild = PixelRechteck{};
                e->OffenDx = e->OffenDy = 0;
                e->NeuAnzahl = 0;
            }
        verwirfAufnahme();
        offen_ = Verschiebung{};
        if (SignalArgs::MeldeEinmal(std::current_exception())) return {};
        throw;
    }
    if (offen_.An) return ergebnis_;
    // A frame with a host shift may have left ergebnis_ shorter than the n entries needed here.
    if (ergebnis_.size() < static_cast<std::size_t>(n)) ergebnis_.resize(Hoechstbereiche);
    std::copy_n(bereiche_.begin(), n, ergebnis_.begin());
    return std::span<const PixelRechteck>(ergebnis_.data(), static_cast<std::size_t>(n));
}

// Clears and draws one frame rectangle; a layer copy inside it is copied, the rest around it drawn.
void Darstellung::zeichneBereich(const PixelRechteck& p, double s) {
    const Kopie* kopie = nullptr;
    // A copy counts if it lies wholly inside p; one that is merely cut by p is drawn from the list
    // like other content.
    for (std::size_t k = 0; k < kopienAnzahl_ && kopie == nullptr; ++k)
        if (Enthaelt(p, kopien_[k].Bereich)) kopie = &kopien_[k];
    if (kopie == nullptr) {
        // Drawn over: no layer's copy stays in the frame here.
        for (const auto& a : aktive_)
            if (Verschiebeebene* e = a.Halt.expired() ? nullptr : a.Viewer->Ebene();
                e != nullptr && !e->ImBild.IstLeer() && !p.Schnitt(e->ImBild).IstLeer())
                e->ImBild = PixelRechteck{};
        leereUndZeichne(flaeche_, liste_, p, hintergrund_, s);
        return;
    }
    const PixelRechteck& r = kopie->Bereich;
    // The strips above and below take the full width, those beside r just its height, so nothing
    // is drawn twice. For p = 100 x 100 and r = 50 x 40 at (20, 30) they are 100 x 30 twice, 20 x
    // 40 and 30 x 40, which makes 8000 pixels beside the 2000 copied.
    const std::array<PixelRechteck, 4> rund{PixelRechteck{p.X, p.Y, p.Breite, r.Y - p.Y},
                                            PixelRechteck{p.X, r.Unten(), p.Breite, p.Unten() - r.Unten()},
                                            PixelRechteck{p.X, r.Y, r.X - p.X, r.Hoehe},
                                            PixelRechteck{r.Rechts(), r.Y, p.Rechts() - r.Rechts(), r.Hoehe}};
    for (const PixelRechteck& t : rund) {
        if (!t.IstLeer()) leereUndZeichne(flaeche_, liste_, t, hintergrund_, s);
    }
    Verschiebeebene& e = *kopie->Ebene;
    // Turning needs a purely vertical shift smaller than the rectangle, and there is one
    // drehBereich_, so another rectangle that is already turned rules it out.
    if (e.ImBild == r && spaetGelesen_ && !hostVerschiebt_ && e.OffenDx == 0 && std::llabs(e.OffenDy) < r.Hoehe &&
        (drehung_ == 0 || drehBereich_ == r)) {
        // The frame still holds the image and the window reads late: the layer's shift turns the
        // rows, and what was drawn anew goes to its turned place.
        const std::int64_t h = r.Hoehe;
        drehBereich_ = r;
        // With a height of 100, no turn so far and OffenDy = -30, drehung_ becomes 30: the new
        // image row 0 is the old row 30 and stays where it is, while the new rows 70 to 99 go to
        // rows 0 to 29. The second modulo brings a negative remainder into 0 to h - 1.
        drehung_ = static_cast<std::int32_t>(((std::int64_t{drehung_} - e.OffenDy) % h + h) % h);
        for (std::size_t i = 0; i < e.NeuAnzahl; ++i) KopiereGedreht(*flaeche_, r, drehung_, kopie->Quelle, r.Breite, e.Neu[i]);
    } else if (e.ImBild == r) {
        // The frame still holds the image: it takes the layer's shift and what was drawn anew.
        ordneBei(r);
        // The shift comes first: the parts in Neu are already at their new place in the image and
        // would otherwise be moved along.
        VerschiebeTeil(flaeche_->Pixel.data(), flaeche_->Breite(), r, e.OffenDx, e.OffenDy);
        for (std::size_t i = 0; i < e.NeuAnzahl; ++i) KopiereInsBild(*flaeche_, r.X, r.Y, kopie->Quelle, r.Breite, e.Neu[i]);
    } else {
        // Every row is written anew: rows turned there need no ordering first.
        if (drehung_ != 0 && drehBereich_ == r) drehung_ = 0;
        ordneBei(r);
        KopiereInsBild(*flaeche_, r.X, r.Y, kopie->Quelle, r.Breite, PixelRechteck{0, 0, r.Breite, r.Hoehe});
    }
    // The frame now shows the layer's current state, so nothing is owed. NurImBild is left as it
    // is, since a shift done in the frame alone has not reached the image.
    e.ImBild = r;
    e.OffenDx = e.OffenDy = 0;
    e.NeuAnzahl = 0;
}

// Clears `r` to `wert` and replays the list into it; the clear is left out when the list's first
// drawing covers `r` with an opaque colour anyway (a window or panel background).
void Darstellung::leereUndZeichne(const std::shared_ptr<PixelFlaeche>& ziel, const std::shared_ptr<DrawingList>& liste,
                                  const PixelRechteck& r, std::uint32_t wert, double s) {
    // Turned rows and bands concern the frame alone; a layer's own surface is drawn by this thread
    // in one go.
    if (ziel == flaeche_) {
        ordneBei(r);
        if (const int n = baenderFuer(r, *liste); n > 1) {
            zeichneInBaendern(liste, r, n, wert, s);
            return;
        }
    }
    if (!rasterisierer_.DecktZuerst(*liste, r, s)) Fuelle(*ziel, r, wert);
    rasterisierer_.Zeichne(liste, ziel, r, s);
}

// A positive Faeden decides the number. Otherwise the hardware is asked, which may answer 0 for
// unknown; the clamp makes that one thread.
int Darstellung::faeden() const {
    const std::int64_t n = Faeden > 0 ? Faeden : std::min<std::int64_t>(8, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp<std::int64_t>(n, 1, HoechsteFaeden));
}

int Darstellung::baenderFuer(const PixelRechteck& r, const DrawingList& liste) const {
    // Small rectangles are not split, and a negative Bandpixel switches bands off altogether.
    if (Inhalt(r) < Bandpixel || Bandpixel < 0) return 1;
    // An opacity mask's content is drawn for the rows of each band alone: its edges could round
    // differently from the whole rectangle's.
    for (const DrawingCommand& b : liste.Commands())
        if (b.Kind == DrawingCommandKind::PushOpacityMask) return 1;
    std::int64_t n = Baender;
    // Bands are taken one after the other: with more bands than threads, a thread that starts
    // late or a band that holds more than others delays the frame less.
    if (n <= 0) n = 3 * std::int64_t{faeden()};
    // Four threads ask for twelve bands; too few rows lower that number. A height below
    // KleinsteBandhoehe divides to 0, which the last line turns into a single band.
    n = std::min<std::int64_t>({n, HoechsteBaender, r.Hoehe / KleinsteBandhoehe});
    return static_cast<int>(std::max<std::int64_t>(n, 1));
}

// The bands split the rows of `r` evenly; a thread draws every band it takes with the rasteriser
// it took on arrival, so that no two threads share a pool or a glyph cache.
void Darstellung::zeichneInBaendern(const std::shared_ptr<DrawingList>& liste, const PixelRechteck& r, int baender,
                                    std::uint32_t wert, double s) {
    const int faeden = std::min(baender, this->faeden());
    // The extra rasterisers are kept for later frames. rasterisierer_ belongs to the set too,
    // hence the + 1.
    while (bandRasterisierer_.size() + 1 < static_cast<std::size_t>(faeden))
        bandRasterisierer_.push_back(std::make_unique<Rasterisierer>());
    auto auftrag = std::make_shared<Bandauftrag>();
    auftrag->Anzahl = baender;
    auftrag->Ganz = r;
    auftrag->Ziel = &flaeche_;
    auftrag->Liste = &liste;
    auftrag->Wert = wert;
    auftrag->S = s;
    const std::int32_t hoehe = r.Hoehe / baender, rest = r.Hoehe % baender;
    std::int32_t y = r.Y;
    for (int i = 0; i < baender; ++i) {
        // The remainder goes to the first bands: 100 rows in 8 bands give four of 13 rows and four
        // of 12.
        const std::int32_t h = hoehe + (i < rest ? 1 : 0);
        auftrag->Baender[static_cast<std::size_t>(i)] = PixelRechteck{r.X, y, r.Breite, h};
        y += h;
    }
    // Slots are given out by arrival, so this thread need not be the one that gets rasterisierer_.
    for (int i = 0; i < faeden; ++i)
        auftrag->Raster[static_cast<std::size_t>(i)] = i == 0 ? &rasterisierer_ : bandRasterisierer_[static_cast<std::size_t>(i) - 1].get();
    // A pool that takes no more tasks (the program ends) leaves the bands to this thread.
    try {
        auto& pool = plattform::Pool::Geteilt();
        for (int i = 1; i < faeden; ++i) pool.Reihe([auftrag] { auftrag->Arbeite(); });
    } catch (const plattform::ObjektEntsorgt&) {
    }
    // This thread draws too, so a busy pool does not hold up the frame: if no task starts, it
    // works through the bands by itself. The wait below then concerns just the bands that other
    // threads have already taken.
    auftrag->Arbeite();
    std::unique_lock<std::mutex> halt(auftrag->Sperre);
    auftrag->Fertig.wait(halt, [&] { return auftrag->Erledigt == auftrag->Anzahl; });
    // Raised in the calling thread, so that a failed band reaches the same catch block of Zeichne
    // as other drawing errors.
    if (auftrag->Fehler) std::rethrow_exception(auftrag->Fehler);
}

// Gives a layer back the pixels that the frame alone holds. The target memory is passed
// separately, because fuehreEbenenNach calls this while the image's pixel vector is lent to the
// layer's surface and e.Bild does not hold it.
void Darstellung::holeAusBild(Verschiebeebene& e, std::uint32_t* pixel) {
    const bool offen = e.OffenDx != 0 || e.OffenDy != 0 || e.NeuAnzahl > 0;
    const PixelRechteck r = e.ImBild;
    ordneBei(r);
    const std::int32_t w = e.Bild ? e.Bild->Breite() : 0, h = e.Bild ? e.Bild->Hoehe() : 0;
    e.NurImBild = false;
    // With a shift or new parts owed, the image will be ahead of the copy in the frame, so that
    // copy may not serve as a base again. Without debts the two are equal and ImBild stays.
    if (offen) e.ImBild = PixelRechteck{};
    if (!flaeche_ || r.Breite != w || r.Hoehe != h || !Enthaelt(flaeche_->Gesamt(), r)) {
        e.SetzeGueltig(false);  // cannot happen while the copy is kept; drawn anew to be safe
        return;
    }
    // Each pixel outside the rectangles drawn anew comes from the frame's copy, moved by the
    // shift the layer owes: the image's pixel (x, y) was the copy's (x − dx, y − dy).
    std::array<std::pair<std::int32_t, std::int32_t>, 6> decke{};
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int32_t sy = y - e.OffenDy;
        if (sy < 0 || sy >= h) continue;
        // Gathers the spans of this row that were drawn anew, sorted by their left end, so that
        // the loop below can fill the gaps between them from left to right. Those spans are
        // already current in the image and must not be overwritten with older frame pixels.
        std::size_t k = 0;
        for (std::size_t i = 0; i < e.NeuAnzahl; ++i)
            if (y >= e.Neu[i].Y && y < e.Neu[i].Unten()) decke[k++] = {e.Neu[i].X, e.Neu[i].Rechts()};
        std::sort(decke.begin(), decke.begin() + static_cast<std::ptrdiff_t>(k));
        const std::uint32_t* quelle = flaeche_->Pixel.data() + static_cast<std::ptrdiff_t>(r.Y + sy) * flaeche_->Breite() + r.X;
        std::uint32_t* ziel = pixel + static_cast<std::ptrdiff_t>(y) * w;
        auto kopiere = [&](std::int32_t a, std::int32_t b) {
            // Limits the columns to those that have a source: with w = 100 and OffenDx = -10,
            // columns 0 to 89 come from columns 10 to 99.
            a = std::max(a, e.OffenDx);
            b = std::min(b, w + e.OffenDx);
            if (a < b) std::memcpy(ziel + a, quelle + (a - e.OffenDx), sizeof(std::uint32_t) * static_cast<std::size_t>(b - a));
        };
        std::int32_t x = 0;
        for (std::size_t i = 0; i < k; ++i) {
            if (decke[i].first > x) kopiere(x, decke[i].first);
            x = std::max(x, decke[i].second);
        }
        if (x < w) kopiere(x, w);
    }
    e.OffenDx = e.OffenDy = 0;
}

void Darstellung::holeAlleAusBild() {
    // Afterwards no living layer in aktive_ counts on a copy in the frame, so its next copy writes
    // the whole rectangle. A layer without NurImBild has its pixels already and just forgets the
    // place.
    for (const auto& a : aktive_)
        if (Verschiebeebene* e = a.Halt.expired() ? nullptr : a.Viewer->Ebene(); e != nullptr) {
            if (e->NurImBild && e->Bild) holeAusBild(*e, e->Bild->Pixel()->data());
            e->ImBild = PixelRechteck{};
        }
}

// Decides whether the layer's image can stand in for the drawn pixels one to one, and where. That
// takes whole pixel sizes and offsets, full opacity and no clip on the way up to the root, and a
// place wholly inside the frame. r is set before the last test, so it has a meaning just when the
// result is true.
bool Darstellung::kopierOrt(const ScrollViewer& v, const Verschiebeebene& e, double s, PixelRechteck& r) const {
    // The recording drew the image, and drew nothing after it.
    if (!e.Bild || e.BildDurchgang != aufnahmeDurchgang_ || e.BildStand != aufnahmeStand_ || e.Skalierung != s)
        return false;
    const double bw = v.Lage().Width * s, bh = v.Lage().Height * s;
    if (!Ganzzahlig(bw) || !Ganzzahlig(bh) || std::nearbyint(bw) != e.Bild->Breite() ||
        std::nearbyint(bh) != e.Bild->Hoehe() || !(v.Opacity() == 1) || !v.SchneidetNurSicht())
        return false;
    int tiefe = 0;
    // The walk has to end at wurzel_: a viewer outside this tree, or nested as deep as
    // Tiefengrenze, gives false. The root itself is tested before the loop ends, and !(x == 1)
    // turns NaN away as well.
    for (const Visual* o = v.VisualParent();; o = o->VisualParent()) {
        if (o == nullptr || ++tiefe >= Visual::Tiefengrenze) return false;
        if (!(o->Opacity() == 1) || o->Clip() || o->ClipToBounds()) return false;
        if (o == wurzel_.get()) break;
    }
    const Matrix m = v.LokalZuWurzel();
    if (!NurVerschoben(m) || !Ganzzahlig(m.OffsetX * s) || !Ganzzahlig(m.OffsetY * s)) return false;
    r = PixelRechteck{static_cast<std::int32_t>(Ganz(std::nearbyint(m.OffsetX * s), -Rand, Rand, 0)),
                      static_cast<std::int32_t>(Ganz(std::nearbyint(m.OffsetY * s), -Rand, Rand, 0)),
                      e.Bild->Breite(), e.Bild->Hoehe()};
    return Enthaelt(flaeche_->Gesamt(), r);
}

void Darstellung::sucheKopien(double s) {
    kopienAnzahl_ = 0;
    for (const auto& a : aktive_) {
        if (kopienAnzahl_ == kopien_.size()) break;
        if (a.Halt.expired()) continue;
        Verschiebeebene* e = a.Viewer->Ebene();
        PixelRechteck r;
        // A copy replaces pixels instead of blending with them, so the image has to be opaque and
        // up to date. Layers for which kopien_ has no room are drawn from the list.
        if (e == nullptr || !e->Deckend || !e->Gueltig() || !kopierOrt(*a.Viewer, *e, s, r)) continue;
        kopien_[kopienAnzahl_++] = Kopie{r, e->Bild->Pixel()->data(), e};
    }
}

void Darstellung::verwirfAufnahme() {
    // Called from the catch blocks. The registration is taken back even if no recording is open,
    // because kandidaten_ must not be filled by drawing outside nimmAuf. A context whose Close
    // fails is replaced, so that the next Open starts on a fresh one.
    Verschiebeebene::SetzeAnmeldung(nullptr);
    if (!aufnahmeOffen_) return;
    aufnahmeOffen_ = false;
    try {
        kontext_.Close();
    } catch (...) {
        kontext_ = DrawingContext();
    }
}

// Records the tree into liste_, handing the previous list to Open. With Ebenen set, kandidaten_ is
// open for registration while the tree draws itself, and ordneEbenen reads it afterwards. The
// stamps taken at the end let kopierOrt recognise images that belong to this very recording.
void Darstellung::nimmAuf(int sicht, double) {
    kandidaten_.clear();
    if (Ebenen) Verschiebeebene::SetzeAnmeldung(&kandidaten_);
    kontext_.Open(liste_);
    aufnahmeOffen_ = true;
    wurzel_->Zeichne(&kontext_, std::span<const Rect>(sicht_.data(), static_cast<std::size_t>(sicht)));
    ausgelassen_ = sicht > 0 && Visual::LetzteAufnahmeLiessAus();
    // Cleared before Close, so that after an exception there verwirfAufnahme does not close a
    // second time.
    aufnahmeOffen_ = false;
    liste_ = kontext_.Close();
    Verschiebeebene::SetzeAnmeldung(nullptr);
    aufnahmeDurchgang_ = Visual::AufnahmeDurchgang();
    aufnahmeStand_ = Visual::Zeichenstand();
}

// ---- layers ---------------------------------------------------------------------------------

void Darstellung::gibEbeneFrei(Verschiebeebene& e) {
    // The place in the frame and the debts go together with the image: without an image there is
    // nothing left into which the frame's pixels could be taken back.
    e.Bild.reset();
    e.Pixel.reset();
    e.SetzeGueltig(false);
    e.ImBild = PixelRechteck{};
    e.NurImBild = false;
    e.OffenDx = e.OffenDy = 0;
    e.NeuAnzahl = 0;
}

// True if the viewer can be missing from the recording merely because it lay outside the recorded
// area: the chain up to the root is complete and visible. A hidden, fully transparent or detached
// viewer gives false, and its layer is then given up.
bool Darstellung::ausgelassen(const Visual* viewer) const {
    const Visual* v = viewer;
    for (int n = 0; v != nullptr && n < Visual::Tiefengrenze; ++n, v = v->VisualParent()) {
        if (v->Visibility() != ui::Visibility::Visible || !(v->Opacity() > 0)) return false;
        if (v == wurzel_.get()) return true;
    }
    return false;
}

// Decides whether a viewer's content can live in a layer and sets w and h to its size in pixels.
// The viewer and its content may be moved but not scaled or turned, and the viewer has to start on
// a whole pixel, because the image is later moved and copied in whole pixels.
bool Darstellung::eignung(ScrollViewer& viewer, Verschiebeebene& ebene, double s, std::int64_t& w,
                          std::int64_t& h) const {
    const auto& inhalt = viewer.Content();
    if (!inhalt) return false;
    const Matrix zuWurzel = viewer.LokalZuWurzel();
    if (!NurVerschoben(zuWurzel) || !NurVerschoben(inhalt->LokalZuEltern())) return false;
    if (const auto* selbst = viewer.SelbstScrollend(); selbst != nullptr && !selbst->EbeneMoeglich()) return false;
    if (!Ganzzahlig(zuWurzel.OffsetX * s) || !Ganzzahlig(zuWurzel.OffsetY * s)) return false;
    // The tolerance is taken off before rounding up: 150.45 gives 151, but 100.0000001 stays 100
    // and does not gain a column.
    const double bw = std::ceil(viewer.Lage().Width * s - Genauigkeit);
    const double bh = std::ceil(viewer.Lage().Height * s - Genauigkeit);
    w = Ganz(bw, 0, HoechsteSeite + 1.0, 0);
    h = Ganz(bh, 0, HoechsteSeite + 1.0, 0);
    if (w < KleinsteEbene || h < KleinsteEbene || w * h > HoechstePixel) return false;
    // A layer is drawn onto transparent pixels of its own, so a blend mode would mix with those
    // instead of with the content behind the viewer. Lists with an opacity mask are turned down as
    // well.
    for (const DrawingCommand& b : ebene.Aufnahme()->Commands())
        if (b.Kind == DrawingCommandKind::PushBlendMode || b.Kind == DrawingCommandKind::PushOpacityMask) return false;
    return true;
}

// Brings aktive_ in line with the viewers of the last recording. True means that an image was
// created, replaced or dropped, and the recording has to be repeated. Layers are granted from a
// budget of as many pixels as the frame has, and viewers registered earlier are served first.
bool Darstellung::ordneEbenen(double s) {
    bool geaendert = false;
    auto angemeldet = [&](const ScrollViewer* v) {
        return std::find(kandidaten_.begin(), kandidaten_.end(), v) != kandidaten_.end();
    };
    // Runs backwards, so that erasing does not disturb the indices still to come. The stored
    // viewer pointer is used only after the weak pointer could be locked, since the viewer may
    // have gone between two frames.
    for (std::size_t i = aktive_.size(); i-- > 0;) {
        const auto halt = aktive_[i].Halt.lock();
        ScrollViewer* v = halt ? aktive_[i].Viewer : nullptr;
        Verschiebeebene* e = v != nullptr ? v->Ebene() : nullptr;
        // A layer left out by culling is kept; otherwise it would have to be drawn from scratch as
        // soon as its viewer is recorded again.
        const bool behalten = e != nullptr && e->Bild && (angemeldet(v) || (ausgelassen_ && ausgelassen(v)));
        if (behalten) continue;
        if (e != nullptr && e->Bild) {
            gibEbeneFrei(*e);
            geaendert = true;
        }
        aktive_.erase(aktive_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::int64_t budget = flaeche_ ? std::int64_t{flaeche_->Breite()} * flaeche_->Hoehe() : 0;
    for (const auto& a : aktive_)
        if (auto* e = a.Viewer->Ebene(); e != nullptr && e->Pixel)
            budget -= std::int64_t{e->Pixel->Breite()} * e->Pixel->Hoehe();
    for (ScrollViewer* v : kandidaten_) {
        Verschiebeebene* e = v->Ebene();
        if (e == nullptr) continue;
        auto platz = std::find_if(aktive_.begin(), aktive_.end(), [&](const Aktiv& a) { return a.Viewer == v; });
        // The layer's own share is returned first, so that it does not compete with itself. With a
        // frame of 800,000 pixels and a layer of 300,000, the budget is 500,000 after the loop
        // above, 800,000 for this test and 500,000 again once the layer is granted.
        if (e->Pixel && platz != aktive_.end()) budget += std::int64_t{e->Pixel->Breite()} * e->Pixel->Hoehe();
        std::int64_t w = 0, h = 0;
        if (eignung(*v, *e, s, w, h) && budget >= w * h) {
            budget -= w * h;
            if (!e->Bild || !e->Pixel || e->Pixel->Breite() != w || e->Pixel->Hoehe() != h || e->Skalierung != s) {
                const auto bw = static_cast<std::int32_t>(w), bh = static_cast<std::int32_t>(h);
                // The pixels live in the image; the surface borrows them while the layer is drawn.
                e->Pixel = std::make_shared<PixelFlaeche>(bw, bh);
                e->Bild = std::make_shared<BitmapSource>(
                    bw, bh, std::make_shared<std::vector<std::uint32_t>>(std::move(e->Pixel->Pixel)), 96, 96);
                e->Pixel->Pixel.clear();
                e->Bildgroesse = Size{static_cast<double>(w) / s, static_cast<double>(h) / s};
                e->Skalierung = s;
                e->SetzeGueltig(false);
                e->ImBild = PixelRechteck{};
                e->NurImBild = false;
                geaendert = true;
            }
            if (platz == aktive_.end()) aktive_.push_back(Aktiv{v, v->weak_from_this()});
        } else {
            if (e->Bild) {
                gibEbeneFrei(*e);
                geaendert = true;
            }
            if (platz != aktive_.end()) aktive_.erase(platz);
        }
    }
    return geaendert;
}

// Brings the layer images to the current scroll position and content. A shift by whole pixels
// moves the existing pixels and leaves strips to draw; other changes of the origin draw the image
// in full. What is drawn is noted in Neu, because zeichneBereich and holeAusBild need it to bring
// frame and image together.
void Darstellung::fuehreEbenenNach(double s) {
    for (const auto& a : aktive_) {
        if (a.Halt.expired()) continue;
        ScrollViewer& v = *a.Viewer;
        Verschiebeebene* e = v.Ebene();
        if (e == nullptr || !e->Pixel || !e->Bild || !v.Content()) continue;
        PixelFlaeche& pixel = *e->Pixel;
        auto& bild = *e->Bild->Pixel();
        pixel.Pixel.swap(bild);
        // Swaps the pixels back into the image at the end of the pass, also when drawing throws;
        // without it the image would be left without its pixels.
        struct Rueckgabe {
            std::vector<std::uint32_t>& a;
            std::vector<std::uint32_t>& b;
            ~Rueckgabe() { a.swap(b); }
        } rueckgabe{pixel.Pixel, bild};
        const PixelRechteck ganz = pixel.Gesamt();
        const Point o = v.EbenenUrsprung();
        std::size_t n = 0;
        bool verschoben = false;
        e->OffenDx = e->OffenDy = 0;
        e->NeuAnzahl = 0;
        if (!e->Gueltig()) {
            ebenenBereiche_[n++] = ganz;
        } else if (!(o == e->Ursprung)) {
            // Old origin minus new one, in pixels: when Y goes from 0 to -20 at s = 1.5, dy is 30,
            // the content moves 30 rows up and the lowest 30 rows are drawn anew.
            const double dx = (e->Ursprung.X - o.X) * s, dy = (e->Ursprung.Y - o.Y) * s;
            if (!Ganzzahlig(dx) || !Ganzzahlig(dy) || std::fabs(dx) >= ganz.Breite || std::fabs(dy) >= ganz.Hoehe) {
                ebenenBereiche_[n++] = ganz;
            } else {
                const auto ix = static_cast<std::int32_t>(std::nearbyint(dx));
                const auto iy = static_cast<std::int32_t>(std::nearbyint(dy));
                // When this frame will copy the image to where the frame already holds it, only
                // that copy is moved (one pass over the pixels instead of two); the image takes
                // its pixels back from it once something else needs them.
                PixelRechteck ort;
                bool imBild = !e->ImBild.IstLeer() && e->Deckend && kopierOrt(v, *e, s, ort) && ort == e->ImBild;
                bool bedeckt = false;
                for (int i = 0; imBild && i < bereicheAnzahl_ && !bedeckt; ++i)
                    bedeckt = Enthaelt(bereiche_[static_cast<std::size_t>(i)], ort);
                if (imBild && bedeckt) {
                    e->OffenDx = -ix;
                    e->OffenDy = -iy;
                    e->NurImBild = true;
                } else {
                    // The pixels have to be back in the layer before they are moved there.
                    // Afterwards the copy in the frame no longer matches the image, so ImBild is
                    // emptied.
                    if (e->NurImBild) holeAusBild(*e, pixel.Pixel.data());
                    Verschiebe(pixel, -ix, -iy);
                    e->ImBild = PixelRechteck{};
                }
                verschoben = true;
                if (iy > 0) ebenenBereiche_[n++] = PixelRechteck{0, ganz.Hoehe - iy, ganz.Breite, iy};
                if (iy < 0) ebenenBereiche_[n++] = PixelRechteck{0, 0, ganz.Breite, -iy};
                if (ix > 0) ebenenBereiche_[n++] = PixelRechteck{ganz.Breite - ix, 0, ix, ganz.Hoehe};
                if (ix < 0) ebenenBereiche_[n++] = PixelRechteck{0, 0, -ix, ganz.Hoehe};
                // Of several shifted layers, the one covering the largest part of the frame is
                // remembered, because a single shift can be reported per frame.
                const Matrix m = v.LokalZuWurzel();
                const PixelRechteck aufFrame =
                    PixelRechteck{static_cast<std::int32_t>(Ganz(std::nearbyint(m.OffsetX * s), -Rand, Rand, 0)),
                                  static_cast<std::int32_t>(Ganz(std::nearbyint(m.OffsetY * s), -Rand, Rand, 0)),
                                  ganz.Breite, ganz.Hoehe}
                        .Schnitt(flaeche_->Gesamt());
                if (!aufFrame.IstLeer() && (!offen_.An || Inhalt(aufFrame) > Inhalt(offen_.Bereich)))
                    offen_ = Verschiebung{true, -ix, -iy, aufFrame};
            }
        }
        const bool alles = n == 1 && ebenenBereiche_[0] == ganz;
        for (const Rect& r : e->Bereiche().Bereiche()) {
            if (alles || n >= ebenenBereiche_.size()) break;
            // The dirty rectangles are relative to the content; adding the origin gives their
            // place in the layer. InPixel's margin may reach beyond the image, so the result is
            // clipped.
            const PixelRechteck p = InPixel(Rect{r.X + o.X, r.Y + o.Y, r.Width, r.Height}, s).Schnitt(ganz);
            if (!p.IstLeer()) ebenenBereiche_[n++] = p;
        }
        e->Bereiche().Leere();
        // Invalid while it is being drawn: if the replay throws, the next pass draws the image in
        // full instead of trusting a half-finished one.
        e->SetzeGueltig(false);
        if (alles) e->NurImBild = false;
        std::copy_n(ebenenBereiche_.begin(), n, e->Neu.begin());
        e->NeuAnzahl = n;
        // Opaque stays known through shifts: only what was drawn again is looked at.
        bool deckend = alles || e->Deckend;
        for (std::size_t i = 0; i < n; ++i) {
            leereUndZeichne(e->Pixel, e->Aufnahme(), ebenenBereiche_[i], 0, s);
            deckend = deckend && Deckend(pixel, ebenenBereiche_[i]);
        }
        // Once false, this stays false until the image is drawn in full, even if the transparent
        // spot has been covered since.
        e->Deckend = deckend;
        if (verschoben || n > 0) e->Bild->NeueFassung();
        e->Ursprung = o;
        e->SetzeGueltig(true);
        // The same place seen from the content: with the origin at (0, -20) the visible part
        // starts at Y = 20.
        e->SetzeBeschnitt(Rect{-o.X, -o.Y, v.Lage().Width, v.Lage().Height});
    }
}

// ---- host-assisted shift ----------------------------------------------------------------------

void Darstellung::bereiteSeiteVor(const PixelRechteck& r, std::int32_t dx, std::int32_t dy) {
    // seite_ receives the old content of r, moved by the shift, as the picture against which
    // meldeNachVerschiebung compares the finished frame. The rows have to be in order first, since
    // they are read straight from top to bottom.
    ordneBei(r);
    if (!seite_ || seite_->Breite() != r.Breite || seite_->Hoehe() != r.Hoehe)
        seite_ = std::make_shared<PixelFlaeche>(r.Breite, r.Hoehe);
    for (std::int32_t y = 0; y < r.Hoehe; ++y)
        std::memcpy(seite_->Pixel.data() + static_cast<std::ptrdiff_t>(y) * r.Breite,
                    flaeche_->Pixel.data() + static_cast<std::ptrdiff_t>(r.Y + y) * flaeche_->Breite() + r.X,
                    sizeof(std::uint32_t) * static_cast<std::size_t>(r.Breite));
    Verschiebe(*seite_, dx, dy);
}

// Fills ergebnis_ with what still differs after the shift: up to four strips of the hull around r,
// then runs of rows inside r whose pixels are not those of seite_. It reads the finished frame, so
// it has to come after the drawing, and r has to lie inside huelle.
void Darstellung::meldeNachVerschiebung(const PixelRechteck& huelle, const PixelRechteck& r, std::int32_t dx,
                                        std::int32_t dy) {
    ergebnis_.clear();
    auto hinzu = [&](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
        if (w > 0 && h > 0)
            ergebnis_.push_back(PixelRechteck{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                              static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)});
    };
    const std::int64_t hx = huelle.X, hy = huelle.Y, hr = std::int64_t{huelle.X} + huelle.Breite,
                       hu = std::int64_t{huelle.Y} + huelle.Hoehe;
    const std::int64_t rx = r.X, ry = r.Y, rr = std::int64_t{r.X} + r.Breite, ru = std::int64_t{r.Y} + r.Hoehe;
    hinzu(hx, hy, hr - hx, ry - hy);
    hinzu(hx, ru, hr - hx, hu - ru);
    hinzu(hx, ry, rx - hx, ru - ry);
    hinzu(rr, ry, hr - rr, ru - ry);
    const std::size_t aussen = ergebnis_.size();
    std::int32_t erste = 0, letzte = 0, anfang = -1;
    // Ends a run of differing rows and reports it as one rectangle. If rows 5 to 7 differ in
    // columns 10-20, 8-12 and 15-30, it starts at column 8 and row 5 and is 30 - 8 + 1 = 23 wide
    // and 3 high. anfang = -1 means that no run is open.
    auto schliesse = [&](std::int32_t ende) {
        if (anfang < 0) return;
        hinzu(std::int64_t{r.X} + erste, std::int64_t{r.Y} + anfang, letzte - erste + 1, ende - anfang);
        anfang = -1;
    };
    for (std::int32_t y = 0; y < r.Hoehe; ++y) {
        const auto* neu = flaeche_->Pixel.data() + static_cast<std::ptrdiff_t>(r.Y + y) * flaeche_->Breite() + r.X;
        const auto* alt = seite_->Pixel.data() + static_cast<std::ptrdiff_t>(y) * r.Breite;
        std::int32_t a = 0;
        while (a < r.Breite && neu[a] == alt[a]) ++a;
        if (a == r.Breite) {
            schliesse(y);
            continue;
        }
        // Needs no lower bound: the row differs at a, so the loop below stops there at the latest.
        std::int32_t b = r.Breite - 1;
        while (neu[b] == alt[b]) --b;
        if (anfang < 0) {
            anfang = y;
            erste = a;
            letzte = b;
        } else {
            erste = std::min(erste, a);
            letzte = std::max(letzte, b);
        }
    }
    // A run that reaches the last row has no equal row after it to end it.
    schliesse(r.Hoehe);
    // Too many row rectangles: merge the neighbours with the smallest vertical gap.
    while (ergebnis_.size() - aussen > HoechsteZeilenbereiche) {
        std::size_t beste = aussen;
        std::int64_t luecke = INT64_MAX;
        // The runs were added from top to bottom, so neighbours in the vector are neighbours in
        // the frame. A merge also reports the rows in between, and the smallest gap adds the
        // fewest of them. The strips outside r, before aussen, are not touched.
        for (std::size_t i = aussen; i + 1 < ergebnis_.size(); ++i) {
            const std::int64_t g = std::int64_t{ergebnis_[i + 1].Y} - ergebnis_[i].Unten();
            if (g < luecke) {
                luecke = g;
                beste = i;
            }
        }
        ergebnis_[beste] = Huelle(ergebnis_[beste], ergebnis_[beste + 1]);
        ergebnis_.erase(ergebnis_.begin() + static_cast<std::ptrdiff_t>(beste) + 1);
    }
    // Belongs to ergebnis_: inside r those rectangles are complete only for a picture that has
    // been shifted by dx and dy.
    gemeldet_ = Verschiebung{true, dx, dy, r};
}

// ---- turned rows ------------------------------------------------------------------------------

void Darstellung::Ordne() {
    // Puts the turned rectangle back into plain row order. With h = 100 and k = 30, rows 0 to 29
    // hold image rows 70 to 99: they go to the buffer, rows 30 to 99 move up to 0 to 69, and the
    // buffer is written to 70 to 99.
    if (drehung_ == 0) return;
    const PixelRechteck r = drehBereich_;
    const std::int32_t k = drehung_;
    // Cleared before the test below, so that a turn whose surface is gone or no longer contains
    // the rectangle is simply forgotten.
    drehung_ = 0;
    if (!flaeche_ || !Enthaelt(flaeche_->Gesamt(), r)) return;
    // Row y of the rectangle lies in its row (y + k) mod h: the smaller part goes aside, the
    // larger one moves into place, the smaller one follows.
    const std::int64_t h = r.Hoehe, w = r.Breite, zeile = flaeche_->Breite();
    auto* oben = flaeche_->Pixel.data() + static_cast<std::ptrdiff_t>(r.Y) * zeile + r.X;
    auto reihe = [&](std::int64_t y) { return oben + y * zeile; };
    const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(w);
    const std::int64_t aside = std::min<std::int64_t>(k, h - k);
    drehPuffer_.resize(static_cast<std::size_t>(aside * w));
    auto* puffer = drehPuffer_.data();
    if (k <= h - k) {
        // Rows 0 … k − 1 hold the last k rows.
        for (std::int64_t y = 0; y < k; ++y) std::memcpy(puffer + y * w, reihe(y), bytes);
        // Moving up goes top row first, moving down in the other branch bottom row first; in the
        // opposite order rows would be overwritten before they were read.
        for (std::int64_t y = 0; y < h - k; ++y) std::memmove(reihe(y), reihe(y + k), bytes);
        for (std::int64_t y = 0; y < k; ++y) std::memcpy(reihe(h - k + y), puffer + y * w, bytes);
    } else {
        // Rows k … h − 1 hold the first h − k rows.
        for (std::int64_t y = 0; y < h - k; ++y) std::memcpy(puffer + y * w, reihe(k + y), bytes);
        for (std::int64_t y = k; y-- > 0;) std::memmove(reihe(h - k + y), reihe(y), bytes);
        for (std::int64_t y = 0; y < h - k; ++y) std::memcpy(reihe(y), puffer + y * w, bytes);
    }
}

void Darstellung::ordneBei(const PixelRechteck& r) {
    // A turned rectangle that r does not meet stays turned, which saves copying its rows for
    // drawing elsewhere.
    if (drehung_ != 0 && !r.Schnitt(drehBereich_).IstLeer()) Ordne();
}

// ---- vector hand-over, release ------------------------------------------------------------------

int Darstellung::ZeichneVektoren(IVektorFenster* fenster, double breite, double hoehe, double skalierung) {
    // Returns 0 if there was nothing to show or the error was reported, 1 if the window took the
    // list, and 2 if it declined; in that last case a full repaint is noted for the next frame.
    if (fenster == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    pruefeFaden();
    // The list handed over may refer to layer images, so their pixels have to be in the images and
    // not just in the frame.
    holeAlleAusBild();
    const double s = Skala(skalierung);
    setzeSkalierung(s);
    const double w = Endlich(breite), h = Endlich(hoehe);
    layoutRuhig_ = LayoutManager::Aktualisiere(wurzel_.get(), w, h);
    const Mass mass = Pixelmass(w * s, h * s);
    // The size is remembered apart from flaeche_, because this path neither creates nor resizes
    // the pixel frame.
    if (mass.Breite != vektorMass_.Breite || mass.Hoehe != vektorMass_.Hoehe) {
        vektorMass_ = mass;
        vollNeu_ = true;
    }
    const Rect vereinigung = wurzel_->NimmSchmutzBereich();
    if (mass.Breite == 0 || mass.Hoehe == 0) return 0;
    if (!vollNeu_ && InPixel(vereinigung, s).Schnitt(PixelRechteck{0, 0, mass.Breite, mass.Hoehe}).IstLeer()) return 0;
    vollNeu_ = false;
    Signalbereich bereich;
    try {
        // Has to be switched off again on the normal way out and after an exception, because
        // Zeichne records with the same context.
        kontext_.Verweismodus = true;
        kontext_.Open(liste_);
        aufnahmeOffen_ = true;
        wurzel_->Zeichne(&kontext_);
        aufnahmeOffen_ = false;
        liste_ = kontext_.Close();
        kontext_.Verweismodus = false;
        if (fenster->ZeigeVektoren(liste_, farbe_, mass.Breite, mass.Hoehe, s)) {
            // Kept apart from vollNeu_, which this method tests too: setting that one would make
            // the next vector frame record the tree again although nothing had changed.
            vollNeuNaechstes_ = true;
            return 1;
        }
        vollNeu_ = true;
        return 2;
    } catch (...) {
        kontext_.Verweismodus = false;
        vollNeu_ = true;
        verwirfAufnahme();
        if (SignalArgs::MeldeEinmal(std::current_exception())) return 0;
        throw;
    }
}

// Gives up the frame, the page, the layers and the rasterisers' stores. The object stays usable:
// vollNeu_ makes the next frame a full one, and the layers are created again from its recording.
void Darstellung::GibFrei() {
    pruefeFaden();
    Ordne();
    flaeche_.reset();
    seite_.reset();
    for (auto& a : aktive_)
        if (!a.Halt.expired())
            if (auto* e = a.Viewer->Ebene()) gibEbeneFrei(*e);
    aktive_.clear();
    rasterisierer_.GibVorraeteFrei();
    bandRasterisierer_.clear();
    vollNeu_ = true;
}

// Frees the rasterisers' stores alone; the frame and the layers stay, so no repaint has to be
// noted.
void Darstellung::Entlaste() {
    pruefeFaden();
    rasterisierer_.GibVorraeteFrei();
    for (auto& r : bandRasterisierer_) r->GibVorraeteFrei();
}

}  // namespace orvane::ui
