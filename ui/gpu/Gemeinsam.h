#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/gpu/GpuFarbe.h"
#include "ui/gpu/GpuFormat.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

// What every backend shares: the size checks, the write rectangle of an upload and the 16 floats
// of per-draw constants its shaders read as four vectors (destination edges in clip coordinates,
// source edges in texture coordinates, opacity and the NV12 flag, zeros).
class Gemeinsam {
public:
    using WerteFeld = std::array<float, 16>;

    static void PruefeGroesse(int breite, int hoehe, int max, GpuFormat format);

    // Validates and clips an upload. True with the clipped rectangle in x, y, breite, hoehe and the
    // byte offsets of the first plane and of the chroma plane; false when nothing is to be written.
    static bool Schreibbereich(const IGpuTextur& textur, int& x, int& y, int& breite, int& hoehe,
                               std::span<const std::uint8_t> daten, int zeilenlaenge, std::int64_t& start,
                               std::int64_t& chromaStart);

    // One plane of an upload: plane 0 (Bgra or luma) or 1 (chroma), its clipped rectangle, bytes
    // per pixel and the offset of its first byte in the caller's data.
    struct Ebene {
        int Nummer, X, Y, Breite, Hoehe, Bpp;
        std::int64_t Start;
    };
    // Clips an upload (Schreibbereich) and lists its non-empty planes, each checked to lie within
    // `daten` with rows `zeilenlaenge` apart; empty when nothing is to be written.
    static std::vector<Ebene> Ebenen(const IGpuTextur& textur, int x, int y, int breite, int hoehe,
                                     std::span<const std::uint8_t> daten, int zeilenlaenge);

    // True when a frame started with `fuellung` (still pending) may skip that fill and draw
    // without blending: transparent black under a draw that covers the whole target.
    static bool Ersetzt(const std::optional<GpuFarbe>& fuellung, const GpuRechteck& ziel, int breite, int hoehe);
    // True when `quelle` maps onto `ziel` one pixel to one pixel, on whole pixel positions.
    static bool Unskaliert(const GpuRechteck& quelle, const GpuRechteck& ziel);
    // False for the draws that draw nothing: an empty rectangle or no opacity.
    static bool Zeichnet(const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft);
    // Fills the per-draw constants; false when nothing is to be drawn.
    static bool Werte(int texturBreite, int texturHoehe, int zielBreite, int zielHoehe, bool nv12, bool spiegeln,
                      WerteFeld& werte, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft);
};

}  // namespace orvane::ui::gpu
