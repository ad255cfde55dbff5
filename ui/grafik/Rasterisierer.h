#pragma once
// The software renderer: replays a drawing list into a rectangle of a premultiplied pixel
// surface. Keeps the transform, clip, clip mask and group layers of the open pushes on a stack;
// group layers are created only when something is drawn inside the group. All working buffers,
// the layer pool and the mask pool survive between calls, so that replaying the same list again
// allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>
#include "plattform/Datensatz.h"
#include "ui/grafik/Abtaster.h"
#include "ui/grafik/Akkumulator.h"
#include "ui/grafik/DrawingList.h"
#include "ui/grafik/Glyphencache.h"
#include "ui/grafik/Konturen.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Strichzieher.h"

namespace orvane::ui {

class Rasterisierer {
public:
    using Maske = std::shared_ptr<std::vector<std::uint8_t>>;
    static constexpr std::size_t Vorratsplaetze = 8;
    static constexpr std::size_t HoechsteMaske = 16777216;
    static constexpr std::size_t HoechsteEbene = 8388608;
    static constexpr std::int32_t Bandhoehe = 32;

    struct Ziel {
        std::shared_ptr<PixelFlaeche> Flaeche{};
        std::int32_t UrsprungX = 0;
        std::int32_t UrsprungY = 0;
        ORVANE_DATENSATZ(Ziel, Flaeche, UrsprungX, UrsprungY)
    };

    struct Eintrag {
        DrawingCommandKind Art = DrawingCommandKind::DrawGeometry;
        ui::Matrix Matrix{};
        PixelRechteck Grenze{};
        Rasterisierer::Ziel Ziel{};
        Rasterisierer::Maske Maske{};
        PixelRechteck Gitter{};
        double Deckkraft = 1;
        std::shared_ptr<PixelFlaeche> Ebene{};
        bool Wartet = false;
        BlendMode Mischung = BlendMode::Normal;
        std::shared_ptr<OpacityMask> Weich{};
        // Bounds of the pixels written into the layer, and the entry whose layer was the target
        // before (−1: the caller's surface); compositing reads only the written part.
        PixelRechteck Beschrieben{};
        std::int32_t VorherigeEbene = -1;
    };

    // With a glyph cache of 4,194,304 bytes.
    Rasterisierer();
    // `glyphen` may be null: glyphs are then always filled from their outlines.
    explicit Rasterisierer(std::shared_ptr<Glyphencache> glyphen);

    // Replays `liste` into `bereich` ∩ the surface, drawing coordinates times `skalierung`.
    void Zeichne(const std::shared_ptr<DrawingList>& liste, const std::shared_ptr<PixelFlaeche>& ziel,
                 PixelRechteck bereich, double skalierung);
    // The same, writing only the rows von … bis − 1 of `bereich`: every pixel there is the one the
    // whole call gives, since fills accumulate their coverage in the rows the whole call would use.
    // Contents of opacity masks are the exception: they are drawn for the rows written, which may
    // round their edges differently. Calls for disjoint rows of one surface may run at the same
    // time on different rasterisers (each with its own glyph cache).
    void Zeichne(const std::shared_ptr<DrawingList>& liste, const std::shared_ptr<PixelFlaeche>& ziel,
                 PixelRechteck bereich, double skalierung, std::int32_t von, std::int32_t bis);
    // Whether the first thing `liste` draws is one opaque colour filling all of `bereich` (device
    // pixels at `skalierung`) as whole pixels: replaying it then sets every pixel of `bereich`
    // regardless of what lay there, so clearing `bereich` first would change nothing.
    bool DecktZuerst(const DrawingList& liste, const PixelRechteck& bereich, double skalierung);
    // Empties both pools and the glyph cache.
    void GibVorraeteFrei();

    static std::uint32_t MischePixel(std::uint32_t& pixel, float r, float g, float b, float a) {
        return ui::MischePixel(pixel, r, g, b, a);
    }

    // The plain per-pixel routines instead of the row fast paths; both give the same pixels.
    bool Referenzpfad = false;

    const std::shared_ptr<Glyphencache>& Glyphen() const { return glyphen_; }
    const std::vector<std::shared_ptr<PixelFlaeche>>& Ebenenvorrat() const { return ebenenVorrat_; }
    std::size_t Maskenvorrat() const { return maskenVorrat_.size(); }
    // Layers and masks created because the pools had none that fit.
    std::int64_t AngelegteEbenen() const { return angelegteEbenen_; }
    std::int64_t AngelegteMasken() const { return angelegteMasken_; }
    std::int32_t Wartende() const { return wartend_; }

private:
    // Replay and state (Rasterisierer.cpp).
    void Abwickeln();
    void Lege(const DrawingCommand& befehl, bool gruppe);
    void Hebe();
    void Beschneide(const PathGeometry& geometrie);
    void Materialisiere();
    Maske HoleMaske(std::size_t n);
    void GibMaskeFrei(Maske& maske);
    std::shared_ptr<PixelFlaeche> HoleEbene(std::int32_t breite, std::int32_t hoehe);
    // `schmutz`: the part of the layer (its own pixel coordinates) that may hold non-zero pixels.
    void GibEbeneFrei(std::shared_ptr<PixelFlaeche>& ebene, PixelRechteck schmutz);
    PixelRechteck Beschmutzt(const Eintrag& e) const;
    void Verschmelze(const Eintrag& e, const float* werte);
    void Maskenwerte(const Eintrag& e);
    bool Ausserhalb(const Rect& r, const ui::Matrix& m, double rand) const;
    double Strichrand(const Pen& stift) const;

    // Scan conversion (RasterisiererFuellen.cpp).
    void Fuelle(Konturen& k, std::int32_t regel, const Brush* pinsel, const ui::Matrix* pinselMatrix,
                std::uint8_t* maskenziel);
    // `r` is the part of the outline's pixel bounds `grenzen` inside the clip.
    void Fuelle_2(Konturen& k, std::int32_t regel, PixelRechteck r, const PixelRechteck& grenzen,
                  const Abtaster* abtaster, std::uint8_t* maskenziel);
    static bool Grenzen(const Konturen& k, PixelRechteck& r);
    // With `ordnen`, ordnung_ lists the edges by their top (then edge number).
    std::int32_t LegeKantenAn(const Konturen& k, PixelRechteck r, bool ordnen);
    void Kantenpuffer(std::size_t n);
    // deckung[laufA … laufE − 1] (possibly empty) is known to hold one value; with `kopf` only
    // its first element is written, and the rest is filled in here if a routine reads it.
    void Mische(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl, const Abtaster& a,
                std::int32_t laufA = 0, std::int32_t laufE = 0, bool kopf = false);
    // Mische for `zeilen` rows from y on with this same coverage.
    void MischeZeilen(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl, const Abtaster& a,
                      std::int32_t laufA, std::int32_t laufE, bool kopf, std::int32_t zeilen);
    // Fills in a head-only run for the routines that read it.
    void Kopf(float*& deckung, std::int32_t anzahl, const Abtaster& a, std::int32_t laufA, std::int32_t laufE, bool& kopf);
    void MischeZeile(std::int32_t y, std::int32_t x0, float* deckung, std::int32_t anzahl, const Abtaster& a,
                     std::int32_t laufA, std::int32_t laufE, bool kopf);
    // Solid paint onto z[0 … anzahl − 1] with coverage f (masked when `maske`), and onto the same
    // pixels of the `zeilen` − 1 rows below, `abstand` pixels apart.
    template <bool Mehrere>
    void MischeVoll(std::uint32_t* z, float* f, std::int32_t anzahl, const Abtaster& a, std::int32_t laufA,
                    std::int32_t laufE, bool kopf, bool maske, std::int32_t zeilen = 1, std::ptrdiff_t abstand = 0);
    // Scope of one fill for the row colour reuse.
    struct Zeilenfarben {
        Rasterisierer& r;
        Zeilenfarben(Rasterisierer& ras, const Abtaster* a) : r(ras) {
            r.zeilenGleich_ = a && a->art == Abtaster::Linear && a->ky == 0;
            r.farbenN_ = -1;
        }
        ~Zeilenfarben() {
            r.zeilenGleich_ = false;
            r.farbenN_ = -1;
        }
    };
    void SchreibeMaske(std::int32_t y, std::int32_t x0, const float* deckung, std::int32_t anzahl,
                       std::uint8_t* maske) const;
    std::uint32_t* Zeile(std::int32_t y) const;
    std::uint8_t MaskenWert(std::int32_t x, std::int32_t y) const;
    void Merke(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe);

    // Drawing commands (RasterisiererZeichnen.cpp).
    void ZeichneGeometrie(const DrawingCommand& befehl);
    void FuelleRechteck(PixelRechteck r, const Brush* pinsel);
    void FuelleRechteck(PixelRechteck r, const Abtaster& a);
    static bool RechteckAufPixeln(const Konturen& k, PixelRechteck& r);
    static bool RingAufPixeln(const Konturen& k, PixelRechteck& aussen, PixelRechteck& innen);
    static bool KonturAufPixeln(const Konturen& k, std::size_t index, PixelRechteck& r);
    void ZeichneGlyphen(const GlyphRun& lauf, const Brush* pinsel);
    bool ZeichneMaske(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe, const ui::Matrix& g,
                      const Abtaster& a);
    void ZeichneFarbig(const ui::Matrix& g, const Brush* pinsel);
    void ZeichneFarbbild(const Farbbild& bild, const ui::Matrix& g);
    void ZeichneBild(const DrawingCommand& befehl);
    static bool Deckungsgleich(const ui::Matrix& m, std::int32_t& dx, std::int32_t& dy);
    void KopiereBild(const BitmapSource& bild, std::int32_t dx, std::int32_t dy, PixelRechteck r);

    std::shared_ptr<Glyphencache> glyphen_;
    Akkumulator akku_{1024};
    Konturen pfad_;
    Konturen strich_;
    Strichzieher strichzieher_;
    std::vector<Eintrag> stapel_ = std::vector<Eintrag>(16);
    std::int32_t tiefe_ = 0;
    std::int32_t wartend_ = 0;
    std::vector<std::shared_ptr<PixelFlaeche>> ebenenVorrat_;
    // Per pooled layer the rectangle outside which all its pixels are 0, so that taking a layer
    // clears only what was drawn into it.
    std::vector<PixelRechteck> ebenenSchmutz_;
    std::vector<Maske> maskenVorrat_;
    Maske maske_{};
    std::vector<float> deckung_ = std::vector<float>(256);
    // Masked coverage and sampled colours of one row (four channel rows), for the row routines.
    std::vector<float> gewicht_;
    std::vector<float> farben_;
    // Full coverage for rows that are one run of it (read instead of filling the coverage row).
    std::vector<float> einsen_;
    // The image sampler's column tables and level rows of the running fill.
    Bildzeilen bildzeilen_;
    // Set while one fill runs with a sampler whose colours do not change from row to row (a
    // linear gradient along x): the colours of the last row are kept for the next one.
    bool zeilenGleich_ = false;
    std::int32_t farbenX_ = 0;
    std::int32_t farbenN_ = -1;
    // zusammen_: where a band's kept and new edges are merged.
    std::vector<std::int32_t> kanteAnfang_, kanteEnde_, ordnung_, aktiv_, zusammen_;
    std::vector<float> kanteOben_, kanteUnten_;
    std::vector<std::uint64_t> sortierung_;
    std::vector<Farbebene> farbebenen_;
    std::vector<float> maskenwerte_;
    PixelRechteck bereich_{};
    PixelRechteck clip_{};
    // The clip of the whole call when only some of its rows are written (clip_ is that one cut to
    // those rows): fills place their 32-row bands in it.
    PixelRechteck gitter_{};
    ui::Matrix matrix_ = ui::Matrix::Identity();
    Ziel ziel_{};
    std::int32_t zielEbene_ = -1;
    std::int64_t angelegteEbenen_ = 0;
    std::int64_t angelegteMasken_ = 0;
};

}  // namespace orvane::ui
