#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "ui/gpu/Bereichsmenge.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

// A window target's frame drawn straight into the window's own image (its back buffer or
// swapchain image) rather than into the target's drawing image. A frame that starts transparent
// black under a draw covering the whole target needs nothing of the drawing image, and a
// software rasteriser spends most of such a frame copying the drawing image into the window.
// The frame's draws are kept, so that the drawing image gets the frame when something reads or
// draws on it before the next Beginne, or when Zeige presents again. So that it gets the frame
// as it was drawn, a texture of the frame that is about to change or go away is saved first
// (Sichere): the changing part of a lone unscaled draw, else the whole frame.
class Fensterbild {
public:
    struct Zug {
        std::weak_ptr<IGpuTextur> Textur;
        GpuRechteck Quelle;
        GpuRechteck Ziel;
        float Deckkraft = 0;
        bool Mischen = false;
    };
    using Rechteck = Bereichsmenge::Rechteck;

    // The frame since Beginne goes into the window.
    bool ImFenster() const { return imFenster_; }
    // The drawing image lacks the frame that went into the window.
    bool Fehlt() const { return imFenster_ || fehlt_; }

    // The frame's first draw, which covers the whole target of that size and writes without
    // blending, went into the window.
    void Betrete(Zug zug, int breite, int hoehe) {
        Vergiss();
        imFenster_ = true;
        ganz_ = {0, 0, breite, hoehe};
        Merke(std::move(zug));
    }
    void Merke(Zug zug) {
        texturen_.push_back(zug.Textur.lock().get());
        zuege_.push_back(std::move(zug));
    }
    // Zeige presented the frame: the window shows it, the drawing image does not hold it.
    void Gezeigt() {
        imFenster_ = false;
        fehlt_ = true;
    }
    void Vergiss() {
        imFenster_ = false;
        fehlt_ = false;
        zuege_.clear();
        texturen_.clear();
        gesichert_.Leere();
    }

    // Hands `zeichne` (texture, draw) what the drawing image lacks of the frame, in order: the
    // first draw where Sichere kept nothing, the others whole. The drawing image then holds the
    // frame, and the rest of the frame goes into it. `gehend` is a texture on its way out, which
    // can no longer be held.
    template <class Zeichne>
    void Hole(Zeichne&& zeichne, IGpuTextur* gehend = nullptr) {
        if (!Fehlt()) return;
        for (std::size_t i = 0; i < zuege_.size(); ++i) {
            const auto& zug = zuege_[i];
            const auto gehalten = zug.Textur.lock();
            IGpuTextur* textur = texturen_[i] != nullptr && texturen_[i] == gehend ? gehend : gehalten.get();
            if (textur == nullptr) continue;
            if (i > 0 || gesichert_.Leer()) {
                zeichne(*textur, zug);
                continue;
            }
            for (const auto& stueck : gesichert_.Fehlend(ganz_)) zeichne(*textur, Ausschnitt(zug, stueck));
        }
        Vergiss();
    }

    // Before `bereich` (texture pixels) of the texture changes, or the whole texture goes away:
    // when the frame the drawing image lacks uses it, `zeichne` gets what keeps that frame. A lone
    // unscaled draw gives the part of the target that shows `bereich`, less what was kept
    // before; any other frame is fetched whole (Hole).
    template <class Zeichne>
    void Sichere(IGpuTextur& textur, const Rechteck& bereich, Zeichne&& zeichne, bool geht) {
        if (!Fehlt() || bereich.IstLeer()) return;
        bool betroffen = false;
        for (const auto* t : texturen_) betroffen = betroffen || t == &textur;
        if (!betroffen) return;
        const auto& erster = zuege_.front();
        if (zuege_.size() > 1 || !Gemeinsam::Unskaliert(erster.Quelle, erster.Ziel)) {
            Hole(zeichne, geht ? &textur : nullptr);
            return;
        }
        const int qx = static_cast<int>(erster.Quelle.X);
        const int qy = static_cast<int>(erster.Quelle.Y);
        const int dx = static_cast<int>(erster.Ziel.X) - qx;
        const int dy = static_cast<int>(erster.Ziel.Y) - qy;
        Rechteck teil = bereich.Schnitt(
            {qx, qy, static_cast<int>(erster.Quelle.Breite), static_cast<int>(erster.Quelle.Hoehe)});
        teil.X += dx;
        teil.Y += dy;
        for (const auto& stueck : gesichert_.Fuege(teil.Schnitt(ganz_))) zeichne(textur, Ausschnitt(erster, stueck));
    }

private:
    // The lone unscaled draw restricted to a part of the target.
    static Zug Ausschnitt(const Zug& zug, const Rechteck& stueck) {
        Zug teil = zug;
        teil.Ziel = {static_cast<float>(stueck.X), static_cast<float>(stueck.Y), static_cast<float>(stueck.Breite),
                     static_cast<float>(stueck.Hoehe)};
        teil.Quelle = {teil.Ziel.X - zug.Ziel.X + zug.Quelle.X, teil.Ziel.Y - zug.Ziel.Y + zug.Quelle.Y, teil.Ziel.Breite,
                       teil.Ziel.Hoehe};
        return teil;
    }

    bool imFenster_ = false;
    bool fehlt_ = false;
    std::vector<Zug> zuege_;
    // The draws' textures, to know them by while they go away.
    std::vector<const IGpuTextur*> texturen_;
    Rechteck ganz_;
    // The parts of the target the drawing image already holds of the frame.
    Bereichsmenge gesichert_;
};

}  // namespace orvane::ui::gpu
