/*
 * Rebuilds one transform block by predicting it, scaling its levels, turning them into a residual
 * and adding the two. ReconstructIntraBlock runs that chain and AddResidual does the final clipped
 * sum, which can also be called alone.
 */
#include "bilder/hevc/HevcIntraReconstruction.h"

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcDequant.h"
#include "bilder/hevc/HevcIntraPrediction.h"
#include "bilder/hevc/HevcTransform.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

std::vector<std::int32_t> HevcIntraReconstruction::ReconstructIntraBlock(int modus, int n, const std::vector<std::int32_t>& top,
                                                                         const std::vector<std::int32_t>& left,
                                                                         std::int32_t corner,
                                                                         const std::vector<std::int32_t>* coeffs, int qp,
                                                                         bool dst, bool chroma, int bitDepth,
                                                                         bool transformSkip) {
    if (coeffs == nullptr) throw plattform::ArgumentFehler("coeffs darf nicht null sein.", "coeffs");
    // The product is formed in size_t. A size such as n = 5 with 25 levels passes this test and is
    // refused by Predict, which checks the permitted block sizes.
    if (coeffs->size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        throw plattform::ArgumentFehler("coeffs muss " + std::to_string(n * n) + " Eintraege haben.", "coeffs");
    }
    const auto pred = HevcIntraPrediction::Predict(modus, n, &top, &left, corner, chroma, bitDepth);
    const auto skaliert = HevcDequant::Dequantize(coeffs, n, qp, bitDepth);
    // With transform skip the scaled levels go through InverseSkip instead of an inverse
    // transform, and dst has no effect.
    const auto rest = transformSkip ? HevcTransform::InverseSkip(skaliert, n, bitDepth)
                                    : HevcTransform::InverseFast(skaliert, n, dst, bitDepth);
    return AddResidual(&pred, &rest, bitDepth);
}

std::vector<std::int32_t> HevcIntraReconstruction::AddResidual(const std::vector<std::int32_t>* pred,
                                                               const std::vector<std::int32_t>* residual, int bitDepth) {
    if (pred == nullptr) throw plattform::ArgumentFehler("pred darf nicht null sein.", "pred");
    if (residual == nullptr) throw plattform::ArgumentFehler("residual darf nicht null sein.", "residual");
    // Equal lengths let the loop below index both inputs by the output's size.
    if (pred->size() != residual->size()) throw plattform::ArgumentFehler("Vorhersage und Residuum muessen gleich lang sein.");
    const int hoechst = (1 << bitDepth) - 1;
    std::vector<std::int32_t> aus(pred->size());
    // Prediction plus residual may leave the sample range: at 8 bits 250 + 20 is stored as 255 and
    // 5 - 9 as 0.
    for (std::size_t i = 0; i < aus.size(); ++i) aus[i] = std::clamp((*pred)[i] + (*residual)[i], 0, hoechst);
    return aus;
}

}  // namespace orvane::bilder::hevc
