#pragma once

// What a scroll viewer keeps so that the renderer can shift already drawn content instead of
// redrawing it: the recorded content, a small collector of dirty rectangles inside the viewport,
// and the renderer's cached data with a flag saying whether it may be reused.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/elemente/Schmutzbereiche.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/PixelRechteck.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Rect.h"
#include "ui/grafik/Size.h"

namespace orvane::ui {

class ScrollViewer;

class Verschiebeebene {
public:
    // The scroll viewers that recorded into their layer during the current recording of this
    // thread, when the renderer set a list.
    static std::vector<ScrollViewer*>* Anmeldung();
    static void SetzeAnmeldung(std::vector<ScrollViewer*>* liste);

    Verschiebeebene();

    void Melde(double x, double y, double width, double height);
    static Rect Schnitt(const Rect& a, const Rect& b);
    void GibFrei();

    bool Gueltig() const { return gueltig_; }
    void SetzeGueltig(bool an) { gueltig_ = an; }
    const std::shared_ptr<DrawingList>& Aufnahme() const { return aufnahme_; }
    void SetzeAufnahme(std::shared_ptr<DrawingList> liste) { aufnahme_ = std::move(liste); }
    DrawingContext& Kontext() { return kontext_; }
    Schmutzbereiche& Bereiche() { return bereiche_; }
    const Rect& Beschnitt() const { return beschnitt_; }
    void SetzeBeschnitt(const Rect& r) { beschnitt_ = r.IsEmpty() ? Rect{} : r; }

    // The renderer's cached pixels: it rasterises into `Pixel` and copies what changed into the
    // pixels of `Bild`, which the frame's recording draws; both are null without an image.
    std::shared_ptr<BitmapSource> Bild;
    std::shared_ptr<PixelFlaeche> Pixel;
    // The scale the image was made for, its size in device-independent units and the content
    // origin of its last render.
    double Skalierung = 0;
    Size Bildgroesse;
    Point Ursprung;
    // Every pixel of the image is opaque (kept by the renderer as it draws into it).
    bool Deckend = false;
    // The drawing walk and drawing count right after the frame's recording drew the image.
    std::uint64_t BildDurchgang = 0;
    std::uint64_t BildStand = 0;
    // The frame rectangle that holds exactly this image since the frame copied it there (empty
    // when none does), and whether only the frame holds it: a scroll then moves the frame's copy
    // alone and the image's own pixels are right only inside `Neu`, until the renderer takes
    // the rest back from the frame.
    PixelRechteck ImBild;
    bool NurImBild = false;
    // This frame's shift still owed to the frame's copy, and the rectangles drawn anew.
    std::int32_t OffenDx = 0;
    std::int32_t OffenDy = 0;
    std::array<PixelRechteck, 6> Neu{};
    std::size_t NeuAnzahl = 0;

private:
    std::shared_ptr<DrawingList> aufnahme_;
    DrawingContext kontext_;
    Schmutzbereiche bereiche_;
    bool gueltig_ = false;
    Rect beschnitt_{};
};

}  // namespace orvane::ui
