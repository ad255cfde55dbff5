#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/eingabe/DateiMerkspeicher.h"
#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/GpuSchnittstelle.h"
#include "ui/gpu/IGpuGeraet.h"
#include "ui/gpu/IGpuTextur.h"
#include "ui/gpu/IGpuZiel.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/PixelRechteck.h"
#include "ui/hosts/GpuWahl.h"

namespace orvane::ui {

// The opened GPU path of one window: device, window target and the texture holding the last
// frame. Changed rectangles only limit the upload; every present draws the whole frame.
class GpuZusammensetzer {
public:
    using Versuch = std::function<std::unique_ptr<GpuZusammensetzer>(gpu::GpuSchnittstelle)>;

    // The key under which the working backend is remembered.
    static constexpr const char* Merkschluessel = "gpu.schnittstelle";

    GpuZusammensetzer(std::shared_ptr<gpu::IGpuGeraet> geraet, std::shared_ptr<gpu::IGpuZiel> ziel);
    ~GpuZusammensetzer();
    GpuZusammensetzer(const GpuZusammensetzer&) = delete;
    GpuZusammensetzer& operator=(const GpuZusammensetzer&) = delete;

    // The per-user store of the UI stack, made at the first read; null when it cannot be made.
    static std::shared_ptr<const DateiMerkspeicher> RechnerMerker();

    static std::unique_ptr<GpuZusammensetzer> Oeffne(const gpu::GpuFenster& fenster, int breite, int hoehe,
                                                     const std::optional<GpuWahl>& wahl,
                                                     const std::shared_ptr<const DateiMerkspeicher>& speicher);
    // Tries the remembered backend first, then the choice's order; remembers the first success
    // and forgets a remembered backend that failed when none works.
    static std::unique_ptr<GpuZusammensetzer> Waehle(const GpuWahl& wahl,
                                                     const std::shared_ptr<const DateiMerkspeicher>& speicher,
                                                     const Versuch& versuche);
    static std::unique_ptr<GpuZusammensetzer> Versuche(gpu::GpuSchnittstelle schnittstelle,
                                                       const gpu::GpuFenster& fenster, int breite, int hoehe);

    // Uploads the changed rectangles (the whole surface after a size change) and presents the
    // frame; false when the GPU failed.
    bool Zeige(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche);

    // What a frame of the surface's size uploads for the changed rectangles: their parts inside
    // the surface, two of them united where their bounding box holds no more than both, then cut
    // apart so that no pixel is uploaded twice; or the whole surface once when they cover more
    // than half of it.
    static std::vector<PixelRechteck> Hochladebereiche(const PixelRechteck* bereiche, int anzahl, int breite,
                                                       int hoehe);

    static std::optional<std::string> LiesSicher(const DateiMerkspeicher* speicher);
    static void SchreibeSicher(const DateiMerkspeicher* speicher, const std::optional<std::string>& wert);

    const std::shared_ptr<gpu::IGpuGeraet>& Geraet() const { return geraet_; }
    const std::shared_ptr<gpu::IGpuZiel>& Ziel() const { return ziel_; }
    const std::shared_ptr<gpu::IGpuTextur>& Textur() const { return textur_; }
    std::int64_t Bilder() const { return bilder_; }

    // Disposes the texture, the target and the device, in this order; a second call does nothing.
    void Dispose();

private:
    void zeichne(const PixelRechteck* bereiche, int anzahl, const PixelFlaeche& flaeche);

    std::shared_ptr<gpu::IGpuGeraet> geraet_;
    std::shared_ptr<gpu::IGpuZiel> ziel_;
    std::shared_ptr<gpu::IGpuTextur> textur_;
    std::int64_t bilder_ = 0;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui
