#include "bilder/av1/Av1LoopRestoration.h"

#include <algorithm>
#include <array>

namespace orvane::bilder::av1 {

namespace {
constexpr std::array<std::array<int, 4>, 16> Saetze = {{
    {{2, 12, 1, 4}}, {{2, 15, 1, 6}}, {{2, 18, 1, 8}}, {{2, 21, 1, 9}},
    {{2, 24, 1, 10}}, {{2, 29, 1, 11}}, {{2, 36, 1, 12}}, {{2, 45, 1, 13}},
    {{2, 56, 1, 14}}, {{2, 68, 1, 15}}, {{0, 0, 1, 5}}, {{0, 0, 1, 8}},
    {{0, 0, 1, 11}}, {{0, 0, 1, 14}}, {{2, 30, 0, 0}}, {{2, 75, 0, 0}},
}};
}  // namespace

std::pair<int, int> Av1LoopRestoration::Satzparameter(int set, int pass) {
    const auto& s = Saetze[static_cast<std::size_t>(std::clamp(set, 0, 15))];
    const auto p = static_cast<std::size_t>(std::clamp(pass, 0, 1));
    return {s[2 * p], s[2 * p + 1]};
}

}  // namespace orvane::bilder::av1
