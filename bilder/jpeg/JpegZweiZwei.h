#pragma once

// One output row of 8-bit 4:2:0 YCbCr as RGB in one pass: the triangle filter of the two chroma
// lines nearest the row (3:1 down, then 3:1 across, as JpegUpsampler::H2v2) feeds the T.871
// conversion directly. The AVX2 form takes thirty-two pixels at a time in the middle of the row and
// gives the bytes of the scalar one, which stays the reference and handles the ends.

#include <cstddef>
#include <cstdint>

namespace orvane::bilder::jpeg {

struct JpegZweiZwei {
    struct Zeilen {
        const std::uint8_t* Y;
        const std::uint8_t* CbNah;
        const std::uint8_t* CbFern;
        const std::uint8_t* CrNah;
        const std::uint8_t* CrFern;
        // Chroma samples per line (at least 1), and output pixels: 2 * Chroma - 1 or 2 * Chroma.
        std::size_t Chroma;
        std::size_t Breite;
    };

    // Writes Breite RGB pixels.
    static void Wandle(const Zeilen& z, std::uint8_t* rgb);
    // The pixels of chroma columns von..bis-1 (pixels 2 * von up to 2 * bis - 1).
    static void WandleSkalar(const Zeilen& z, std::uint8_t* rgb, std::size_t von, std::size_t bis);
    // Chroma columns from 1 on in steps of sixteen while the column after the step exists; gives
    // the column where it stopped (1 when it did nothing or there is no AVX2 form).
    static std::size_t WandleAvx2(const Zeilen& z, std::uint8_t* rgb);
};

}  // namespace orvane::bilder::jpeg
