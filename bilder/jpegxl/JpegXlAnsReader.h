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
    std::uint32_t BeginneKopie(std::uint32_t token, JpegXlBitReader& reader);
    [[noreturn]] static void ClusterFehler();
    // To at least bedarf values (a power of two), at least twice the size it has, at most the full window.
    void VergroessereFenster(std::uint64_t bedarf);

    static constexpr std::uint64_t Fenstermaske = (1u << 20) - 1;
    static constexpr std::uint64_t Anfangsfenster = 1u << 12;

    const JpegXlAnsCode* code_;
    std::uint32_t state_ = Endzustand;
    int shift_ = 0;
    std::uint32_t maske_ = 0;
    struct Frei {
        void operator()(std::int32_t* p) const noexcept { std::free(p); }
    };
    // Zeroed by calloc, which maps fresh pages: a stream that copies little never touches most of
    // its 4 MB, and no pass clears or destroys them element by element. It holds the first 4096
    // values alone and doubles as more are due, so that a stream of a few thousand values never
    // maps (nor, under a sanitizer, poisons) the whole window; until it is whole no position has
    // wrapped. vergroessernBei_ is its size until then.
    std::unique_ptr<std::int32_t[], Frei> fenster_;
    std::uint64_t vergroessernBei_ = Anfangsfenster;
    std::uint64_t dekodiert_ = 0;
    std::uint64_t kopierStelle_ = 0;
    std::uint32_t nochKopieren_ = 0;
    std::array<std::int32_t, 120> besondere_{};
    std::uint32_t besondereInGebrauch_ = 0;
};

// The steps of one value are defined here, so that the decoders' sample loops inline them.

inline std::uint32_t JpegXlAnsReader::ReadHybridUint(const JpegXlHybridUintConfig& c, std::uint32_t token,
                                                     JpegXlBitReader& reader) noexcept {
    const auto split = static_cast<std::uint32_t>(c.SplitToken());
    if (token < split) return token;
    const int innen = c.MsbInToken + c.LsbInToken;
    const int n = static_cast<int>((static_cast<std::uint32_t>(c.SplitExponent - innen) + ((token - split) >> innen)) & 31);
    const std::uint32_t low = token & ((1u << c.LsbInToken) - 1);
    const std::uint64_t high = ((token >> c.LsbInToken) & ((1u << c.MsbInToken) - 1)) | (1u << c.MsbInToken);
    return static_cast<std::uint32_t>((((high << n) | reader.ReadLenient(n)) << c.LsbInToken) | low);
}

inline std::uint32_t JpegXlAnsReader::LiesSymbol(std::size_t cluster, JpegXlBitReader& reader) {
    if (cluster >= code_->Clusters()) ClusterFehler();
    if (code_->UsePrefixCode) return JpegXlPrefixCode::ReadSymbol(code_->PrefixCodes[cluster], reader);
    const std::uint32_t x = state_ & 0xFFF;
    const std::uint32_t i = x >> shift_;
    const std::uint32_t j = x & maske_;
    const JpegXlAliasEntry& e = code_->AliasTables[(cluster << code_->LogAlphaSize) + i];
    std::uint32_t symbol, offset, frequenz;
    if (j < e.Cutoff) {
        symbol = i;
        offset = j;
        frequenz = e.Freq0;
    } else {
        symbol = e.RightValue;
        offset = j + e.Offsets1;
        frequenz = e.Freq0 ^ e.Freq1XorFreq0;
    }
    state_ = frequenz * (state_ >> 12) + offset;
    if (state_ < 65536) state_ = (state_ << 16) | reader.ReadLenient(16);
    return symbol;
}

inline std::uint32_t JpegXlAnsReader::Kopiere() noexcept {
    const std::int32_t wert = fenster_[kopierStelle_++ & Fenstermaske];
    --nochKopieren_;
    fenster_[dekodiert_++ & Fenstermaske] = wert;
    return static_cast<std::uint32_t>(wert);
}

inline std::uint32_t JpegXlAnsReader::ReadHybridUintClustered(std::size_t cluster, JpegXlBitReader& reader) {
    const JpegXlLz77Params& lz = code_->Lz77;
    if (nochKopieren_ > 0) return Kopiere();
    const std::uint32_t token = LiesSymbol(cluster, reader);
    if (lz.Enabled && token >= static_cast<std::uint32_t>(lz.MinSymbol)) return BeginneKopie(token, reader);
    const std::uint32_t wert = ReadHybridUint(code_->UintConfigs[cluster], token, reader);
    if (lz.Enabled) {
        if (dekodiert_ == vergroessernBei_) [[unlikely]] VergroessereFenster(dekodiert_ + 1);
        fenster_[dekodiert_++ & Fenstermaske] = static_cast<std::int32_t>(wert);
    }
    return wert;
}

}  // namespace orvane::bilder
