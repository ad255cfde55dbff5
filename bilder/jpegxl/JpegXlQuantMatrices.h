#pragma once

// Dequantisation matrices of a VarDCT frame (ISO/IEC 18181-1, dequantisation matrices): the 17
// table encodings of the HF global section, default or read, turned into one multiplier per
// coefficient and channel (the reciprocal of the weights the encodings describe).
//
// A frame uses only the tables of the transforms it holds, and the large ones take most of the
// time: a table whose computation cannot fail (distance bands of moderate range) is computed on
// first use; every other table is computed as it is read, so that a refusal comes where it did.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    using Kanaele = std::array<std::vector<float>, 3>;

    // The 17 tables of one frame, each computed on first use.
    class Tabellensatz {
    public:
        const Kanaele& operator[](std::size_t table) const;

    private:
        friend class JpegXlQuantMatrices;
        std::array<Kodierung, 17> kodierungen_;
        mutable Matrizen werte_;
        mutable std::array<std::once_flag, 17> berechnet_;
    };

    static constexpr std::int32_t Tabellen = 17;
    // Size of table q in 8×8 blocks: rows, columns (columns ≥ rows).
    static std::array<std::int32_t, 2> Groesse(std::int32_t table);

    static Matrizen Read(JpegXlBitReader& reader, const RohLeser& raw);
    // The same, shared and computed on first use: the default matrices are one instance for
    // every frame, not a copy.
    static std::shared_ptr<const Tabellensatz> ReadShared(JpegXlBitReader& reader, const RohLeser& raw);
    static Kodierung LiesKodierung(JpegXlBitReader& reader, std::int32_t table, const RohLeser& raw);
    static Kodierung Vorgabe(std::int32_t table);
    static std::array<std::vector<float>, 3> Berechne(const Kodierung& encoding, std::int32_t table);
    // True when Berechne of the encoding cannot refuse it.
    static bool SicherBerechenbar(const Kodierung& encoding);

    static std::vector<float> LiesF16(JpegXlBitReader& reader, std::int32_t count, float factor);
    static std::array<std::vector<float>, 3> LiesBaender(JpegXlBitReader& reader);
    static std::vector<float> Bandwerte(const std::vector<float>& bands);
    static float Interpolate(const std::vector<float>& values, float position, float maximum);
    static std::vector<float> Gewichte(std::int32_t rows, std::int32_t columns, const std::vector<float>& bands);
};

}  // namespace orvane::bilder
