#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

// A window target's frame drawn straight into the window's own image (its back buffer or
// swapchain image) rather than into the target's drawing image. A frame that starts transparent
// black under a draw covering the whole target needs nothing of the drawing image, and a
// software rasteriser spends most of such a frame copying the drawing image into the window.
// The frame's draws are kept, so that the drawing image gets the frame when something reads or
// draws on it before the next Beginne; it is then drawn from the textures as they are by then.
class Fensterbild {
public:
    struct Zug {
        std::weak_ptr<IGpuTextur> Textur;
        GpuRechteck Quelle;
        GpuRechteck Ziel;
        float Deckkraft = 0;
        bool Mischen = false;
    };

    // The frame since Beginne goes into the window.
    bool ImFenster() const { return imFenster_; }
    // The drawing image lacks the frame that went into the window.
    bool Fehlt() const { return imFenster_ || fehlt_; }

    // The frame's first draw went into the window.
    void Betrete(Zug zug) {
        Vergiss();
        imFenster_ = true;
        zuege_.push_back(std::move(zug));
    }
    void Merke(Zug zug) { zuege_.push_back(std::move(zug)); }
    // Zeige presented the frame: the window shows it, the drawing image does not hold it.
    void Gezeigt() {
        imFenster_ = false;
        fehlt_ = true;
    }
    void Vergiss() {
        imFenster_ = false;
        fehlt_ = false;
        zuege_.clear();
    }

    // Hands each kept draw whose texture still exists to `zeichne`, in order, onto a drawing
    // image the caller has cleared to transparent black; the drawing image then holds the frame.
    template <class Zeichne>
    void Hole(Zeichne&& zeichne) {
        for (const auto& zug : zuege_) {
            if (auto textur = zug.Textur.lock()) zeichne(*textur, zug);
        }
        fehlt_ = false;
    }

private:
    bool imFenster_ = false;
    bool fehlt_ = false;
    std::vector<Zug> zuege_;
};

}  // namespace orvane::ui::gpu
