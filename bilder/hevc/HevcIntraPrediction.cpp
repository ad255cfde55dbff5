/*
 * Predicts an n x n block from the row above, the column to the left and the corner sample.
 * Predict checks its arguments and hands over to PredictInto, which picks planar, DC or angular
 * prediction by mode number. The reference arrays hold 2n samples each, and the output is written
 * row by row without gaps.
 */
#include "bilder/hevc/HevcIntraPrediction.h"

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

int Log2(int n) {
    int l = 0;
    while ((1 << l) < n) ++l;
    return l;
}

}  // namespace

void HevcIntraPrediction::Planar(std::int32_t* pred, int n, const std::int32_t* top, const std::int32_t* left) {
    // Sums a horizontal and a vertical blend, each with weights adding up to n, so the total is
    // divided by 2n; the n in the sum rounds it.
    const int shift = Log2(n) + 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            pred[x + n * y] = ((n - 1 - x) * left[y] + (x + 1) * top[n] + (n - 1 - y) * top[x] + (y + 1) * left[n] + n) >> shift;
}

void HevcIntraPrediction::Dc(std::int32_t* pred, int n, const std::int32_t* top, const std::int32_t* left, bool filtern) {
    // Starting at n rounds the division by the 2n reference samples: for n = 4 the sum begins at 4
    // and is shifted by 3.
    int summe = n;
    for (int i = 0; i < n; ++i) summe += top[i] + left[i];
    const int dc = summe >> (Log2(n) + 1);
    std::fill(pred, pred + n * n, dc);
    if (!filtern) return;
    pred[0] = (left[0] + 2 * dc + top[0] + 2) >> 2;
    for (int x = 1; x < n; ++x) pred[x] = (top[x] + 3 * dc + 2) >> 2;
    for (int y = 1; y < n; ++y) pred[n * y] = (left[y] + 3 * dc + 2) >> 2;
}

void HevcIntraPrediction::Angular(std::int32_t* pred, int n, int modus, const std::int32_t* top, const std::int32_t* left,
                                  std::int32_t corner, bool filtern, int bitDepth) {
    const int winkel = tabellen::IntraPredAngle[static_cast<std::size_t>(modus)];
    const bool vertikal = modus >= 18;
    // Main side and side for projection: top and left for vertical modes, exchanged otherwise.
    const std::int32_t* haupt = vertikal ? top : left;
    const std::int32_t* seite = vertikal ? left : top;
    // Holds indices -n to 2n around the corner at ref[0], at most 97 entries for n = 32.
    std::int32_t puffer[3 * 32 + 1];
    std::int32_t* ref = puffer + n;
    ref[0] = corner;
    for (int x = 1; x <= n; ++x) ref[x] = haupt[x - 1];
    const int ende = (n * winkel) >> 5;
    if (winkel < 0) {
        // At ende = -1 the lowest index read is ref[0], so the projection of the side samples is
        // needed only below that.
        if (ende < -1) {
            const int inv = tabellen::InvAngle[static_cast<std::size_t>(modus - 11)];
            for (int x = -1; x >= ende; --x) {
                const int i = ((x * inv + 128) >> 8) - 1;
                ref[x] = i < 0 ? corner : seite[i];
            }
        }
    } else {
        for (int x = n + 1; x <= 2 * n; ++x) ref[x] = haupt[x - 1];
    }
    for (int j = 0; j < n; ++j) {
        // The shift rounds down and the mask stays non-negative, also for negative angles: winkel
        // -5 in row 0 gives iIdx -1 and iFact 27, that is 5/32 of ref[i] and 27/32 of ref[i + 1].
        const int iIdx = ((j + 1) * winkel) >> 5;
        const int iFact = ((j + 1) * winkel) & 31;
        for (int i = 0; i < n; ++i) {
            // The whole-sample case must not touch the second reference: at winkel 32 the last
            // sample would read ref[2n + 1], one past the filled range.
            const int wert = iFact == 0 ? ref[i + iIdx + 1]
                                        : ((32 - iFact) * ref[i + iIdx + 1] + iFact * ref[i + iIdx + 2] + 16) >> 5;
            if (vertikal) pred[i + n * j] = wert;
            else pred[j + n * i] = wert;
        }
    }
    // Purely horizontal or vertical modes add half the side's gradient to the first line along
    // that side; the sum can leave the sample range, hence the clamp.
    if (filtern && winkel == 0) {
        const int hoechst = (1 << bitDepth) - 1;
        for (int k = 0; k < n; ++k) {
            const int wert = std::clamp(haupt[0] + ((seite[k] - corner) >> 1), 0, hoechst);
            if (vertikal) pred[n * k] = wert;
            else pred[k] = wert;
        }
    }
}

std::vector<std::int32_t> HevcIntraPrediction::Predict(int modus, int n, const std::vector<std::int32_t>* top,
                                                       const std::vector<std::int32_t>* left, std::int32_t corner,
                                                       bool chroma, int bitDepth) {
    if (n != 4 && n != 8 && n != 16 && n != 32) throw plattform::ArgumentFehler("Ungueltige Blockgroesse " + std::to_string(n) + ".", "size");
    if (modus < 0 || modus > 34) throw plattform::ArgumentFehler("Ungueltiger Intra-Modus " + std::to_string(modus) + ".", "mode");
    if (top == nullptr) throw plattform::ArgumentFehler("top darf nicht null sein.", "top");
    if (left == nullptr) throw plattform::ArgumentFehler("left darf nicht null sein.", "left");
    if (top->size() < static_cast<std::size_t>(2 * n) || left->size() < static_cast<std::size_t>(2 * n)) {
        throw plattform::ArgumentFehler("Referenz-Samples zu kurz (Laenge < 2N).");
    }
    std::vector<std::int32_t> pred(static_cast<std::size_t>(n * n));
    PredictInto(pred.data(), modus, n, top->data(), left->data(), corner, chroma, bitDepth);
    return pred;
}

void HevcIntraPrediction::PredictInto(std::int32_t* pred, int modus, int n, const std::int32_t* top, const std::int32_t* left,
                                      std::int32_t corner, bool chroma, int bitDepth) {
    // Chroma and 32x32 blocks go without boundary smoothing.
    const bool filtern = !chroma && n < 32;
    if (modus == 0) Planar(pred, n, top, left);
    else if (modus == 1) Dc(pred, n, top, left, filtern);
    else Angular(pred, n, modus, top, left, corner, filtern, bitDepth);
}

}  // namespace orvane::bilder::hevc
