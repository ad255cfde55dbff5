#pragma once

// The focusable, clickable area a text block lays over the text of one link: its hit
// rectangles (one per line piece) and underline rectangles in the block's coordinates. A press
// and release inside, Enter, or the automation invoke action activate the link.

#include <cstdint>
#include <vector>

#include "ui/elemente/FrameworkElement.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class Hyperlink;
class PointerEventArgs;
class TextBlock;
struct TextLayout;

class TextBlock_Verweisflaeche : public FrameworkElement {
    ORVANE_UI_TYP(TextBlock_Verweisflaeche, FrameworkElement)

public:
    TextBlock_Verweisflaeche();

    TextBlock* Block = nullptr;
    Hyperlink* Verweis = nullptr;
    std::uint64_t Durchgang = 0;
    std::int32_t Anfang = 0, Ende = 0;
    std::vector<Rect> Treffer, Linien;
    Rect Grenzen;
    bool Gefangen = false;
    std::uint32_t ZeigerId = 0;
    bool FokusSichtbar = false;

    void Berechne(const TextLayout& layout, double breite, double hoehe);
    void Aktualisiere();
    void Ordne();
    void Aufraeumen();
    // A point in the block's coordinates.
    bool Trifft(double x, double y) const;
    bool Enthaelt(const PointerEventArgs& e) const;
    void Ausloesen();
    bool Lebt() const;

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double x, double y) override;
    bool IsEnabledCore() const override;

protected:
    Groesse MeasureOverride(double, double) override { return {Grenzen.Width, Grenzen.Height}; }

private:
    struct Handler;
    void setzeGedrueckt(bool an);
};

}  // namespace orvane::ui
