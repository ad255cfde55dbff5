/*
 * Sets up the decoding state of one entropy-coded stream and handles the rarer steps around the
 * inline per-value reads. The constructor takes the initial ANS state from the bit stream, so it
 * must run exactly where the stream begins. A token at or above the LZ77 threshold leads to
 * BeginneKopie, which fixes source and length of a copy; later reads then drain it value by value
 * before they decode a new symbol. Window position, growth limit and copy source all count decoded
 * values from the start of the stream.
 */
#include "bilder/jpegxl/JpegXlAnsReader.h"

#include <algorithm>
#include <new>

#include "bilder/jpegxl/JpegXlTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

JpegXlAnsReader::JpegXlAnsReader(const JpegXlAnsCode& code, JpegXlBitReader& reader, std::int32_t multiplier)
    : code_(&code) {
    if (!code.UsePrefixCode) {
        state_ = reader.ReadLenient(32);
        // The low 12 state bits split into bucket and offset: LogAlphaSize 5 gives shift_ 7 and
        // maske_ 127.
        shift_ = 12 - code.LogAlphaSize;
        maske_ = (1u << shift_) - 1;
    }
    if (code.Lz77.Enabled) {
        fenster_.reset(static_cast<std::int32_t*>(std::calloc(Anfangsfenster, sizeof(std::int32_t))));
        if (!fenster_) throw std::bad_alloc();
        // Multiplier 0 turns the special distances off, and every coded distance is then taken
        // literally, plus one.
        besondereInGebrauch_ = multiplier != 0 ? 120 : 0;
        for (std::size_t i = 0; i < besondereInGebrauch_; ++i) besondere_[i] = SpecialDistance(i, multiplier);
    }
}

std::int32_t JpegXlAnsReader::SpecialDistance(std::size_t i, std::int32_t multiplier) noexcept {
    const auto& p = jpegxl_tabellen::SpecialDistances[i];
    // 64 bits hold the product; the clamp keeps the distance at least 1.
    const std::int64_t d = p[0] + std::int64_t{multiplier} * p[1];
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, 1, INT32_MAX));
}

// A length token: reads the distance and returns the first value of the copy.
std::uint32_t JpegXlAnsReader::BeginneKopie(std::uint32_t token, JpegXlBitReader& reader) {
    const JpegXlLz77Params& lz = code_->Lz77;
    const std::uint32_t laenge =
        ReadHybridUint(lz.LengthConfig, token - static_cast<std::uint32_t>(lz.MinSymbol), reader) +
        static_cast<std::uint32_t>(lz.MinLength);
    // The sum is unsigned, so a result below MinLength means it wrapped around.
    if (laenge < static_cast<std::uint32_t>(lz.MinLength))
        throw plattform::UngueltigeDaten("JPEG XL: unbrauchbare LZ77-Wiederholungslaenge.");
    const auto abstandsCluster = static_cast<std::size_t>(lz.DistanceContext);
    // Read as a bare symbol, so the distance neither enters the window nor counts as a decoded
    // value.
    const std::uint32_t abstandsToken = LiesSymbol(abstandsCluster, reader);
    std::uint64_t abstand = ReadHybridUint(code_->UintConfigs[abstandsCluster], abstandsToken, reader);
    // With 120 special distances in use, 5 selects besondere_[5], while 120 means distance 1 and
    // 121 distance 2.
    abstand = abstand < besondereInGebrauch_ ? static_cast<std::uint64_t>(besondere_[abstand])
                                             : abstand - besondereInGebrauch_ + 1;
    // A copy cannot reach back before the first value or beyond the window.
    abstand = std::min<std::uint64_t>({abstand, dekodiert_, std::uint64_t{1} << 20});
    kopierStelle_ = dekodiert_ - abstand;
    // The whole copy lands in the window as it is now, or the window grows first.
    if (dekodiert_ + laenge > vergroessernBei_) VergroessereFenster(dekodiert_ + laenge);
    // Nothing is decoded yet, so the distance is 0 and the copy reads the same entries it writes;
    // it yields zeros.
    if (dekodiert_ == 0)
        std::fill_n(fenster_.get(), std::min<std::uint32_t>(laenge, 1u << 20), 0);
    nochKopieren_ = laenge;
    return Kopiere();
}

void JpegXlAnsReader::VergroessereFenster(std::uint64_t bedarf) {
    std::uint64_t groesse = 2 * vergroessernBei_;
    while (groesse < bedarf && groesse <= Fenstermaske) groesse *= 2;
    groesse = std::min(groesse, Fenstermaske + 1);
    std::unique_ptr<std::int32_t[], Frei> neu(static_cast<std::int32_t*>(std::calloc(groesse, sizeof(std::int32_t))));
    if (!neu) throw std::bad_alloc();
    // Position equals index as long as nothing has wrapped, so a straight copy keeps every value
    // in place.
    std::copy_n(fenster_.get(), dekodiert_, neu.get());
    fenster_ = std::move(neu);
    // The full window must not grow again; no position exceeds this limit.
    vergroessernBei_ = groesse > Fenstermaske ? UINT64_MAX : groesse;
}

void JpegXlAnsReader::ClusterFehler() {
    throw plattform::BereichsFehler("cluster ausserhalb der Verteilungen", "cluster");
}

std::uint32_t JpegXlAnsReader::ReadContext(std::size_t context, JpegXlBitReader& reader) {
    if (context >= code_->ContextMap.size()) throw plattform::BereichsFehler("Kontext ausserhalb der Abbildung", "context");
    return ReadHybridUintClustered(code_->ContextMap[context], reader);
}

}  // namespace orvane::bilder
