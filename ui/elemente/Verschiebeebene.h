#pragma once

// What a scroll viewer keeps so that the renderer can shift already drawn content instead of
// redrawing it: the recorded content, a small collector of dirty rectangles inside the viewport,
// and the renderer's cached data with a flag saying whether it may be reused.

#include <memory>

#include "ui/elemente/Schmutzbereiche.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class Verschiebeebene {
public:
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

    // The renderer's cached content (two references it owns).
    std::shared_ptr<void> Zwischenspeicher;
    std::shared_ptr<void> ZwischenspeicherZwei;
    // How many image uses the drawing walk counted in the recorded content.
    int Bildnutzungen = 0;

private:
    std::shared_ptr<DrawingList> aufnahme_;
    DrawingContext kontext_;
    Schmutzbereiche bereiche_;
    bool gueltig_ = false;
    Rect beschnitt_{};
};

}  // namespace orvane::ui
