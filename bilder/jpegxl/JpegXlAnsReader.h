#pragma once

// Reads the values of one entropy-coded stream (ISO/IEC 18181-1, entropy decoding): rANS symbols
// through alias tables or prefix-code symbols, expanded as hybrid integers, with LZ77 copies out
// of a 2^20-value window. The code must outlive the reader.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bilder/jpegxl/JpegXlAnsCode.h"
#include "bilder/jpegxl/JpegXlBitReader.h"

namespace orvane::bilder {

class JpegXlAnsReader {
public:
    static constexpr std::uint32_t Endzustand = 0x130000;

    JpegXlAnsReader(const JpegXlAnsCode& code, JpegXlBitReader& reader, std::int32_t distanceMultiplier);

    std::uint32_t ReadHybridUintClustered(std::size_t cluster, JpegXlBitReader& reader);
    std::uint32_t State() const noexcept { return state_; }
    const JpegXlAnsCode& Code() const noexcept { return *code_; }
    // Reads with the cluster the code's context map gives the context.
    std::uint32_t ReadContext(std::size_t context, JpegXlBitReader& reader);

    static std::uint32_t ReadHybridUint(const JpegXlHybridUintConfig& config, std::uint32_t token,
                                        JpegXlBitReader& reader) noexcept;
    static std::int32_t SpecialDistance(std::size_t index, std::int32_t multiplier) noexcept;

private:
    std::uint32_t LiesSymbol(std::size_t cluster, JpegXlBitReader& reader);
    std::uint32_t Kopiere() noexcept;

    static constexpr std::uint64_t Fenstermaske = (1u << 20) - 1;

    const JpegXlAnsCode* code_;
    std::uint32_t state_ = Endzustand;
    int shift_ = 0;
    std::uint32_t maske_ = 0;
    struct Frei {
        void operator()(std::int32_t* p) const noexcept { std::free(p); }
    };
    // Zeroed by calloc, which maps fresh pages: a stream that copies little never touches most of
    // its 4 MB, and no pass clears or destroys them element by element.
    std::unique_ptr<std::int32_t[], Frei> fenster_;
    std::uint64_t dekodiert_ = 0;
    std::uint64_t kopierStelle_ = 0;
    std::uint32_t nochKopieren_ = 0;
    std::array<std::int32_t, 120> besondere_{};
    std::uint32_t besondereInGebrauch_ = 0;
};

}  // namespace orvane::bilder
