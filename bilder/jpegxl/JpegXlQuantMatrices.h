#pragma once

// Dequantisation matrices of a VarDCT frame (ISO/IEC 18181-1, dequantisation matrices): the 17
// table encodings of the HF global section, default or read, turned into one multiplier per
// coefficient and channel (the reciprocal of the weights the encodings describe).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"

namespace orvane::bilder {

class JpegXlQuantMatrices {
public:
    struct Kodierung {
        std::array<std::vector<float>, 3> Parameter, Baender, Baender2, Multiplikatoren;
        std::array<std::vector<std::int32_t>, 3> Roh;
        std::int32_t Modus = 6;  // 1 identity, 2 DCT2, 3 DCT4, 4 DCT4X8, 5 AFV, 6 DCT, 7 raw
        float RohNenner = 1;
    };
    // (8·rows, 8·columns, table, denominator) → the three channels of the raw table.
    using RohLeser = std::function<std::array<std::vector<std::int32_t>, 3>(std::int32_t, std::int32_t, std::int32_t, float)>;
    using Matrizen = std::array<std::array<std::vector<float>, 3>, 17>;

    static constexpr std::int32_t Tabellen = 17;
    // Size of table q in 8×8 blocks: rows, columns (columns ≥ rows).
    static std::array<std::int32_t, 2> Groesse(std::int32_t table);

    static Matrizen Read(JpegXlBitReader& reader, const RohLeser& raw);
    // The same, shared: the default matrices are one instance for every frame, not a copy.
    static std::shared_ptr<const Matrizen> ReadShared(JpegXlBitReader& reader, const RohLeser& raw);
    static Kodierung LiesKodierung(JpegXlBitReader& reader, std::int32_t table, const RohLeser& raw);
    static Kodierung Vorgabe(std::int32_t table);
    static std::array<std::vector<float>, 3> Berechne(const Kodierung& encoding, std::int32_t table);

    static std::vector<float> LiesF16(JpegXlBitReader& reader, std::int32_t count, float factor);
    static std::array<std::vector<float>, 3> LiesBaender(JpegXlBitReader& reader);
    static std::vector<float> Bandwerte(const std::vector<float>& bands);
    static float Interpolate(const std::vector<float>& values, float position, float maximum);
    static std::vector<float> Gewichte(std::int32_t rows, std::int32_t columns, const std::vector<float>& bands);
};

}  // namespace orvane::bilder
