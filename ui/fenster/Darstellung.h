#pragma once

// The frame renderer of one window: brings the layout up to date, turns the tree's dirty regions
// into at most eight merged pixel rectangles, records the tree culled to them, keeps pixel layers
// for scroll viewers so that a scroll moves pixels instead of redrawing content, clears each
// rectangle to the background and rasterises the recording into it.
//
// Layers: every scroll viewer that recorded into its layer this frame is a candidate; a suitable
// one (pure translations to the root, pixel-aligned, at least 32 × 32 pixels, no blend modes or
// opacity masks in its content) gets an image of its viewport. All images together never hold
// more pixels than one frame (the budget). A scroll by whole pixels shifts the layer in place and
// redraws only the uncovered strip; anything else redraws the whole layer.
//
// Turned rows: for a window that reads its surface only on request (`IHostSpaeteFlaeche`), a
// vertical scroll of a layer that the frame holds turns the rows of the layer's frame rectangle
// (row y of the rectangle lies in its row (y + turn) mod height) instead of moving them, and
// copies the uncovered strip into its turned place. `Ordne` puts the rows in order again; every
// other reader or writer of that rectangle does so first, so only this path sees turned rows.
//
// Bands: a damaged rectangle of at least `Bandpixel` pixels on the frame surface is cleared and
// drawn as horizontal bands of rows at the same time, on the shared pool and on the calling
// thread, each thread with a rasteriser of its own (with its own glyph cache) kept from frame to
// frame. The calling thread takes bands as the workers do and waits until all are drawn, so a
// busy pool only slows a frame down. A band's pixels are those of the whole rectangle drawn at
// once (a list with opacity masks is drawn whole); an exception in a band reaches the caller
// after all bands are done. Such a frame allocates its pool tasks.
//
// Sizes, areas and edges are computed in 64 bits, and every double is clamped before it becomes
// an integer. In the steady state a frame allocates nothing: the recording, the context and all
// rectangle arrays are reused; surfaces change only with size or scale.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ui/grafik/Color.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Rasterisierer.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class IVektorFenster;
class ScrollViewer;
class UIElement;
class Verschiebeebene;
class Visual;

class Darstellung {
public:
    static constexpr int Hoechstbereiche = 8;
    static constexpr std::int64_t HoechstePixel = 132710400;
    static constexpr std::int32_t HoechsteSeite = 65536;
    static constexpr std::int32_t Rand = 1048576;
    static constexpr std::int32_t KleinsteEbene = 32;
    static constexpr int HoechsteZeilenbereiche = 12;
    static constexpr int HoechsteBaender = 64;
    static constexpr int HoechsteFaeden = 16;

    struct Verschiebung {
        bool An = false;
        std::int32_t Dx = 0;
        std::int32_t Dy = 0;
        PixelRechteck Bereich;
    };

    // The root is the window root; none for the background means opaque white. A null root is an
    // argument error naming "wurzel".
    Darstellung(std::shared_ptr<UIElement> wurzel, std::optional<Color> hintergrund = std::nullopt);
    ~Darstellung();
    Darstellung(const Darstellung&) = delete;
    Darstellung& operator=(const Darstellung&) = delete;

    // This frame's changed pixel rectangles, valid until the next call.
    std::span<const PixelRechteck> Zeichne(double breite, double hoehe, double skalierung);
    // 0 nothing to draw, 1 presented by the window, 2 not handled.
    int ZeichneVektoren(IVektorFenster* fenster, double breite, double hoehe, double skalierung);
    void GibFrei();
    void Entlaste();

    // The frame surface; its rows may be turned (see above) until `Ordne` while the window reads late.
    const std::shared_ptr<PixelFlaeche>& Flaeche() const { return flaeche_; }
    // Puts the frame surface's rows in order; nothing to do when they are.
    void Ordne();
    // Whether the window reads the surface's pixels only after asking `Ordne`; off by default.
    void SetzeSpaetGelesen(bool an) { spaetGelesen_ = an; }
    // Whether the frame surface holds turned rows now.
    bool Gedreht() const { return drehung_ != 0; }
    // The recording of the last frame. A layer image in it that only the frame holds (a scroll
    // moved just the frame's copy) shows its pixels again after the next frame that needs them.
    const std::shared_ptr<DrawingList>& Aufnahme() const { return liste_; }
    bool LayoutRuhig() const { return layoutRuhig_; }
    bool VollNeu() const { return vollNeu_; }
    void SetzeVollNeu() { vollNeu_ = true; }
    void SetzeHostVerschiebt(bool an) { hostVerschiebt_ = an; }
    const Verschiebung& GemeldeteVerschiebung() const { return gemeldet_; }
    // Off only for measurements and tests.
    bool Kulling = true;
    bool Ebenen = true;
    // The smallest damaged area drawn in bands, how many bands (0: three per thread; each at least
    // KleinsteBandhoehe rows) and on how many threads at most, the calling one included (0: one per
    // processor, at most 8). Settable for measurements and tests.
    std::int64_t Bandpixel = 262144;
    int Baender = 0;
    int Faeden = 0;
    static constexpr std::int32_t KleinsteBandhoehe = 32;
    // The viewers whose layer owns pixels now.
    std::size_t AktiveEbenen() const { return aktive_.size(); }
    // The layer images the last frame copied into its pixels instead of drawing them.
    std::size_t Kopien() const { return kopienAnzahl_; }

    // The shared rules, public for their tests.
    static double Skala(double s);
    static double Endlich(double x);
    struct Mass {
        std::int32_t Breite = 0;
        std::int32_t Hoehe = 0;
    };
    static Mass Pixelmass(double breite, double hoehe);
    static PixelRechteck InPixel(const Rect& r, double s);
    static bool Beruehren(const PixelRechteck& a, const PixelRechteck& b);
    static PixelRechteck Huelle(const PixelRechteck& a, const PixelRechteck& b);
    // Merges touching rectangles in place until none touch; returns the new count.
    static int Verschmelze(PixelRechteck* bereiche, int anzahl);
    // Moves the content dx pixels right and dy down; the uncovered part keeps its old pixels.
    static void Verschiebe(PixelFlaeche& flaeche, std::int32_t dx, std::int32_t dy);

private:
    struct Aktiv {
        ScrollViewer* Viewer = nullptr;
        std::weak_ptr<Visual> Halt;
    };

    void pruefeFaden() const;
    void setzeSkalierung(double s);
    int pixelbereiche(int anzahl, const Rect& vereinigung, double s);
    void nimmAuf(int sicht, double s);
    bool ordneEbenen(double s);
    bool eignung(ScrollViewer& viewer, Verschiebeebene& ebene, double s, std::int64_t& w, std::int64_t& h) const;
    bool ausgelassen(const Visual* viewer) const;
    void fuehreEbenenNach(double s);
    void sucheKopien(double s);
    // Where the layer's image would be copied into the frame, as sucheKopien asks, leaving out
    // what only the layer update settles (opaque, valid).
    bool kopierOrt(const ScrollViewer& v, const Verschiebeebene& e, double s, PixelRechteck& r) const;
    // Gives a layer that only the frame holds its pixels back from the frame.
    void holeAusBild(Verschiebeebene& e, std::uint32_t* pixel);
    void holeAlleAusBild();
    void zeichneBereich(const PixelRechteck& p, double s);
    void leereUndZeichne(const std::shared_ptr<PixelFlaeche>& ziel, const std::shared_ptr<DrawingList>& liste,
                         const PixelRechteck& r, std::uint32_t wert, double s);
    void zeichneInBaendern(const std::shared_ptr<DrawingList>& liste, const PixelRechteck& r, int baender,
                           std::uint32_t wert, double s);
    int baenderFuer(const PixelRechteck& r, const DrawingList& liste) const;
    int faeden() const;
    void gibEbeneFrei(Verschiebeebene& ebene);
    void bereiteSeiteVor(const PixelRechteck& r, std::int32_t dx, std::int32_t dy);
    void meldeNachVerschiebung(const PixelRechteck& huelle, const PixelRechteck& r, std::int32_t dx, std::int32_t dy);
    void verwirfAufnahme();
    // Ordne when `r` meets the turned rectangle.
    void ordneBei(const PixelRechteck& r);

    std::shared_ptr<UIElement> wurzel_;
    Rasterisierer rasterisierer_;
    // The rasterisers of the threads drawing bands beside the first one, which uses rasterisierer_.
    std::vector<std::unique_ptr<Rasterisierer>> bandRasterisierer_;
    DrawingContext kontext_;
    std::shared_ptr<DrawingList> liste_;
    bool aufnahmeOffen_ = false;
    std::shared_ptr<PixelFlaeche> flaeche_;
    std::shared_ptr<PixelFlaeche> seite_;

    std::array<Rect, Hoechstbereiche> schmutz_{};
    std::array<PixelRechteck, Hoechstbereiche> bereiche_{};
    int bereicheAnzahl_ = 0;
    std::array<Rect, Hoechstbereiche> sicht_{};
    std::array<PixelRechteck, 6> ebenenBereiche_{};
    std::vector<PixelRechteck> ergebnis_;

    // Frame rectangles whose pixels are exactly a layer's image this frame (opaque, drawn 1:1, not
    // clipped, faded or drawn over): they are copied from it instead of drawn.
    struct Kopie {
        PixelRechteck Bereich;
        const std::uint32_t* Quelle = nullptr;
        Verschiebeebene* Ebene = nullptr;
    };
    std::array<Kopie, 4> kopien_{};
    std::size_t kopienAnzahl_ = 0;
    std::uint64_t aufnahmeDurchgang_ = 0;
    std::uint64_t aufnahmeStand_ = 0;

    std::vector<ScrollViewer*> kandidaten_;
    std::vector<Aktiv> aktive_;

    Color farbe_;
    std::uint32_t hintergrund_;
    bool vollNeu_ = true;
    bool vollNeuNaechstes_ = false;
    bool layoutRuhig_ = true;
    bool hostVerschiebt_ = false;
    bool ausgelassen_ = false;
    bool spaetGelesen_ = false;
    // The frame rectangle whose rows are turned, and the turn (0 when in order).
    PixelRechteck drehBereich_;
    std::int32_t drehung_ = 0;
    std::vector<std::uint32_t> drehPuffer_;
    Verschiebung offen_;
    Verschiebung gemeldet_;
    Mass vektorMass_;
};

}  // namespace orvane::ui
