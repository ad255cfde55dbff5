/*
 * Reads the predictor's parameters from the bit stream and sizes its zeroed error rows, the state
 * Predict and UpdateErrors then share.
 */
#include "bilder/jpegxl/JpegXlWeightedPredictor.h"

namespace orvane::bilder {

JpegXlWeightedHeader JpegXlWeightedHeader::Read(JpegXlBitReader& r) {
    JpegXlWeightedHeader h;
    if (r.ReadBool()) return h;
    h.P1 = static_cast<std::int32_t>(r.Read(5));
    h.P2 = static_cast<std::int32_t>(r.Read(5));
    for (std::int32_t& p : h.P3) p = static_cast<std::int32_t>(r.Read(5));
    for (std::int32_t& w : h.W) w = static_cast<std::int32_t>(r.Read(4));
    return h;
}

JpegXlWeightedPredictor::JpegXlWeightedPredictor(const JpegXlWeightedHeader& header, std::int64_t breite)
    : header_(header), zeile_(breite + 2) {
    // Four sub-predictors times two parity rows; UpdateErrors also writes column x + 1, so a row
    // must exceed breite.
    fehler_.assign(static_cast<std::size_t>(4 * 2 * zeile_), 0);
    wahrerFehler_.assign(static_cast<std::size_t>(2 * zeile_), 0);
}

}  // namespace orvane::bilder
