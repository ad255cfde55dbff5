#pragma once

// Patches of ISO/IEC 18181-1 (frame patches): rectangles of saved reference frames copied into
// the current frame with one of eight blend modes per channel group. Every rectangle is checked
// in 64 bits against its reference and the frame before anything is copied.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlReferenz.h"

namespace orvane::bilder {

class JpegXlPatches {
public:
    struct Quelle {
        std::int32_t Ref = 0, X0 = 0, Y0 = 0, W = 0, H = 0;
    };
    struct Mischung {
        std::int32_t Modus = 0;
        std::int32_t Deckkraft = 0;
        bool Begrenzen = false;
    };
    struct Flicken {
        std::shared_ptr<const Quelle> Herkunft;
        std::int32_t X = 0, Y = 0;
        std::vector<Mischung> Mischungen;
    };
    using Slots = std::array<std::optional<JpegXlReferenz>, 4>;

    static JpegXlPatches Read(JpegXlBitReader& reader, std::int64_t frameWidth, std::int64_t frameHeight,
                              std::int32_t extraChannels, const Slots& slots);
    static void Apply(const JpegXlPatches& patches, JpegXlEbenen& colour, JpegXlEbenen& extra, std::int64_t frameWidth,
                      const Slots& slots);
    // The rectangle checks of reading, in 64 bits.
    static void PruefeQuelle(std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h, const JpegXlReferenz& ref);
    static void PruefePlatz(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::int64_t frameWidth,
                            std::int64_t frameHeight);
    static void Mische(const Mischung& m, std::vector<float*>& ziel, std::size_t zi, const std::vector<const float*>& quelle,
                       std::size_t qi, const JpegXlEbenen& zielZusatz, const JpegXlEbenen& quellZusatz);

    std::vector<Flicken> Liste;
};

}  // namespace orvane::bilder
