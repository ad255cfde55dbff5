#pragma once

#include "ui/gpu/GpuFarbe.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

// A window target: an offscreen Bgra image of the target's size, drawn into between Beginne and
// Zeige and copied to the window by Zeige. A backend may draw a frame that starts transparent
// black under a draw covering the whole target straight into the window instead; the drawing
// image then gets that frame only when something reads or draws on it, or Zeige presents again,
// before the next Beginne, and it gets the frame as it was drawn: what a texture of the frame
// gave is kept before that texture changes or goes away.
class IGpuZiel {
public:
    virtual ~IGpuZiel() = default;
    // A changed size replaces the drawing image; its content is lost.
    virtual void Groesse(int breite, int hoehe) = 0;
    // Starts a frame by filling the whole drawing image with the colour.
    virtual void Beginne(const GpuFarbe& farbe) = 0;
    // Draws `quelle` (texture pixels) scaled into `ziel` (target pixels), multiplied by
    // `deckkraft`, source-over for premultiplied colours.
    virtual void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) = 0;
    virtual void Zeige() = 0;
    virtual void Dispose() = 0;
};

}  // namespace orvane::ui::gpu
