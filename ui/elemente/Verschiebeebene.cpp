/*
 * Collects a scroll viewer's dirty rectangles, cut to the clip when one is set, and drops the
 * cached image on release. The registration list is a plain per-thread pointer, not owned here.
 */
#include "ui/elemente/Verschiebeebene.h"

#include <algorithm>

namespace orvane::ui {

namespace {
thread_local std::vector<ScrollViewer*>* anmeldung = nullptr;
}

std::vector<ScrollViewer*>* Verschiebeebene::Anmeldung() { return anmeldung; }
void Verschiebeebene::SetzeAnmeldung(std::vector<ScrollViewer*>* liste) { anmeldung = liste; }

Verschiebeebene::Verschiebeebene() : aufnahme_(DrawingList::CreateReusable()), bereiche_(4) {}

Rect Verschiebeebene::Schnitt(const Rect& a, const Rect& b) {
    const double l = std::max(a.X, b.X), o = std::max(a.Y, b.Y);
    const double r = std::min(a.X + a.Width, b.X + b.Width), u = std::min(a.Y + a.Height, b.Y + b.Height);
    // Negated so that a NaN extent also gives the empty rectangle; areas that only touch, such as
    // 0 to 10 and 10 to 20, do not overlap.
    if (!(r > l) || !(u > o)) return Rect{};
    return Rect{l, o, r - l, u - o};
}

void Verschiebeebene::Melde(double x, double y, double width, double height) {
    Rect r{x, y, width, height};
    if (!beschnitt_.IsEmpty()) r = Schnitt(r, beschnitt_);
    bereiche_.Melde(r);
}

void Verschiebeebene::GibFrei() {
    Bild.reset();
    Pixel.reset();
    gueltig_ = false;
    // Without a clip, later reports reach the collector uncut.
    beschnitt_ = Rect{};
}

}  // namespace orvane::ui
