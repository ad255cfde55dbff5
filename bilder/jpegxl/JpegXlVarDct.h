#pragma once

// The VarDCT part of one JPEG XL frame (ISO/IEC 18181-1, VarDCT mode): LF global fields, the LF
// groups (LF coefficients and HF metadata), HF global (dequantisation matrices, coefficient
// orders, histograms) and the pass groups with the HF coefficients, reconstructed into three
// float planes in XYB (or YCbCr) with LF smoothing, Gaborish and EPF, or chroma upsampling.
//
// Frames of several passes or with subsampled chroma keep the whole frame's coefficients as 32-bit
// integers, 64 per 8×8 block in block order, so that passes accumulate and reconstruction runs
// block by block over contiguous memory: storage index k of a varblock lies in its block k / 64
// (row by row) at slot k mod 64. Memory is bounded by the 2^24-block limit. Single-pass 4:4:4
// frames, the common case, reconstruct each varblock into the planes as soon as its coefficients
// are read, from a buffer of one varblock, so the frame's coefficients never exist and the pixels
// are written while the block is hot.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsCode.h"
#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "bilder/jpegxl/JpegXlModularFrame.h"
#include "bilder/jpegxl/JpegXlQuantMatrices.h"
#include "bilder/jpegxl/JpegXlReferenz.h"

namespace orvane::bilder {

class JpegXlVarDct {
public:
    using Ebenen = std::vector<std::vector<float>>;
    using ModularLeser = std::function<JpegXlModularFrame()>;
    static constexpr std::int64_t HoechsteBloecke = std::int64_t{1} << 24;

    // Allocates every per-block array; more than 2^24 blocks are refused before any allocation.
    JpegXlVarDct(const JpegXlImageInfo& info, const JpegXlFrameHeader& header, const JpegXlFrameDimensions& dims);

    static std::unique_ptr<JpegXlVarDct> ReadGlobal(JpegXlBitReader& reader, const JpegXlImageInfo& info,
                                                    const JpegXlFrameHeader& header, const JpegXlFrameDimensions& dims,
                                                    const std::array<float, 3>& lfDequant, const ModularLeser& modular,
                                                    const Ebenen* lfFrame);
    void ReadDcGroup(JpegXlBitReader& reader, std::int32_t group);
    void ReadAcGlobal(JpegXlBitReader& reader);
    void ReadPassGroup(JpegXlBitReader& reader, std::int32_t pass, std::int32_t group);
    // Before the first pass group: keep the frame's coefficients and reconstruct all varblocks in
    // Reconstruct, as frames of several passes do. The same floats come out either way.
    void BehalteKoeffizienten();
    // Before the first pass group of a 4:4:4 frame: the planes are made unzeroed (every sample is
    // written by its varblock's inverse transform before anything reads it) and go only to
    // Reconstruct's fertig, which must then be set; Reconstruct returns no planes.
    void SchreibeDirekt();
    // The planes and their row stride. fertig, which needs SchreibeDirekt before, receives the
    // planes and their stride with each strip of final rows [y0, y1) in order as soon as the
    // filters are done with it.
    using RohEbenen = JpegXlRohEbenen;
    using Zeilenziel = std::function<void(RohEbenen& planes, std::int64_t stride, std::int64_t y0, std::int64_t y1)>;
    std::pair<Ebenen, std::int64_t> Reconstruct(const Zeilenziel& fertig = {});

    bool Ist444() const noexcept;
    float DcFaktorX() const noexcept { return BaseCorrelationX + static_cast<float>(XDcFactor) / ColourFactor; }
    float DcFaktorB() const noexcept { return BaseCorrelationB + static_cast<float>(BDcFactor) / ColourFactor; }

    JpegXlModularFrame Modular;
    float BaseCorrelationX = 0, BaseCorrelationB = 1, ColourFactor = 84;
    // The LF planes: after Reconstruct the smoothed copies when LF smoothing ran.
    Ebenen Lf;
    std::array<std::int32_t, 3> LfBreite{};

private:
    std::vector<std::int32_t> LiesEigenstaendig(JpegXlBitReader& reader, std::int32_t stream,
                                                const std::vector<std::array<std::int64_t, 2>>& groessen,
                                                std::vector<JpegXlModularChannel>& kanaele);
    void LiesAcMetadaten(JpegXlBitReader& reader, std::int32_t group, std::int64_t x0, std::int64_t y0, std::int64_t w,
                         std::int64_t h);
    // A pass's coefficient orders: where the order of each bucket and channel (3 · bucket +
    // channel) starts, in the shared natural orders or, for the buckets the pass codes, in its own
    // storage, which holds those buckets alone.
    struct Reihenfolgen {
        static constexpr std::size_t Anzahl = 3 * 13;
        std::array<const std::int32_t*, Anzahl> Anfang{};
        std::unique_ptr<std::int32_t[]> Eigene;
    };
    void LiesReihenfolgen(JpegXlBitReader& reader, std::uint32_t mask, Reihenfolgen& order);
    std::int32_t BlockKontext(std::int32_t type, std::int32_t channel, std::int64_t block) const;
    void GlaetteGleichanteil();
    void LegeKoeffizientenAn();
    // Before the first block is reconstructed: LF smoothing, the planes and the dequantisation factors.
    void Bereite();
    // One varblock whose top-left block is (bx, by), from the frame's coefficients or, lokal, from
    // the varblock buffer, which is left zeroed.
    void Rekonstruiere(std::int64_t bx, std::int64_t by, bool lokal);
    Ebenen HochrechnenChroma(Ebenen planes) const;

    JpegXlImageInfo info_;
    JpegXlFrameHeader header_;
    JpegXlFrameDimensions dims_;
    std::array<float, 3> lfDequant_{};
    std::array<std::vector<std::int32_t>, 3> lfThresholds_;
    std::vector<std::int32_t> qfThresholds_;
    std::vector<std::uint8_t> blockContextMap_;
    std::vector<std::int32_t> type_, owner_, quantField_;
    std::vector<std::uint8_t> sharpness_, lfContext_;
    std::vector<std::int32_t> xFromY_, bFromY_;
    // Zeroed by calloc: fresh pages come zeroed from the system, so no pass over ~50 MB is spent on it.
    struct Freigabe {
        void operator()(std::int32_t* p) const noexcept;
    };
    std::array<std::unique_ptr<std::int32_t[], Freigabe>, 3> coefficients_;
    std::array<std::int64_t, 3> coeffWidth_{}, coeffHeight_{};
    bool sofort_ = false, bereit_ = false;
    std::array<std::vector<std::int32_t>, 3> block_;
    std::vector<std::uint8_t> gelesen_;
    Ebenen ebenen_;
    RohEbenen roh_;
    bool direkt_ = false;
    // Where the inverse transforms write: the planes of ebenen_ or, direkt_, of roh_.
    std::array<float*, 3> ziel_{};
    std::array<std::size_t, 3> zielGroesse_{};
    std::array<std::vector<float>, 3> werte_;
    float xm_ = 1, bm_ = 1;
    std::shared_ptr<const JpegXlQuantMatrices::Tabellensatz> matrices_;
    // Per pass; buckets without their own orders point into the natural ones.
    std::vector<Reihenfolgen> orders_;
    std::vector<JpegXlAnsCode> histograms_;
    std::int32_t globalScale_ = 1, lfQuant_ = 16, blockContexts_ = 15, lfContexts_ = 1;
    std::int32_t XDcFactor = 0, BDcFactor = 0;
    std::int64_t tileStride_ = 0;
    std::int32_t histogramSets_ = 1;
    bool usesLfFrame_ = false;
};

}  // namespace orvane::bilder
