#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "ui/gpu/GpuFenster.h"
#include "ui/hosts/GpuWahl.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace orvane::ui {

// The GPU side of one native window. The first present decides once whether a GPU path
// exists; the first failed present ends it for good and the window blits from then on.
class GpuAnschluss {
public:
    // Opens a compositor for the window and pixel size with the choice and store.
    using Oeffner = std::function<std::unique_ptr<GpuZusammensetzer>(
        const gpu::GpuFenster&, int, int, const std::optional<GpuWahl>&, const std::shared_ptr<const DateiMerkspeicher>&)>;

    // The choice of ORVANE_UI_GPU and the per-user store.
    GpuAnschluss();
    // For hosts and tests that bring their own choice, store and way to open a compositor.
    GpuAnschluss(std::optional<GpuWahl> wahl, std::shared_ptr<const DateiMerkspeicher> speicher, Oeffner oeffner);
    ~GpuAnschluss();
    GpuAnschluss(const GpuAnschluss&) = delete;
    GpuAnschluss& operator=(const GpuAnschluss&) = delete;

    // True when the GPU presented the frame.
    bool Zeige(const std::function<gpu::GpuFenster()>& fenster, const PixelRechteck* bereiche, int anzahl,
               const std::shared_ptr<PixelFlaeche>& flaeche);
    // Presents the last uploaded frame again; false without a compositor.
    bool ZeigeNeu(const std::shared_ptr<PixelFlaeche>& flaeche);

    const std::optional<GpuWahl>& Wahl() const { return wahl_; }
    bool Versucht() const { return versucht_; }
    GpuZusammensetzer* Zusammensetzer() const { return zusammensetzer_.get(); }

    void Dispose();

private:
    bool zeige(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche);

    std::optional<GpuWahl> wahl_;
    std::shared_ptr<const DateiMerkspeicher> speicher_;
    Oeffner oeffner_;
    bool versucht_ = false;
    std::unique_ptr<GpuZusammensetzer> zusammensetzer_;
};

}  // namespace orvane::ui
