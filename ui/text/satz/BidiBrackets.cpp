/*
 * Maps a bracket character to its pair and side, and a pair back to its two characters. The pair
 * table keeps the order of its source, and a second table, sorted at compile time, serves the
 * binary search in Index. Both sides of a pair share index / 2, and the lowest bit tells closing
 * from opening, so callers can go from an Index result to Closing or Opening.
 */
#include "ui/text/satz/BidiBrackets.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::ui {

namespace {

// Opening, closing; in the order of BidiBrackets.txt (Unicode 17.0).
constexpr std::array<std::pair<std::int32_t, std::int32_t>, BidiBrackets::Pairs> Paare{{
    {0x0028, 0x0029}, {0x005B, 0x005D}, {0x007B, 0x007D}, {0x0F3A, 0x0F3B}, {0x0F3C, 0x0F3D},
    {0x169B, 0x169C}, {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E}, {0x2308, 0x2309},
    {0x230A, 0x230B}, {0x2329, 0x232A}, {0x2768, 0x2769}, {0x276A, 0x276B}, {0x276C, 0x276D},
    {0x276E, 0x276F}, {0x2770, 0x2771}, {0x2772, 0x2773}, {0x2774, 0x2775}, {0x27C5, 0x27C6},
    {0x27E6, 0x27E7}, {0x27E8, 0x27E9}, {0x27EA, 0x27EB}, {0x27EC, 0x27ED}, {0x27EE, 0x27EF},
    {0x2983, 0x2984}, {0x2985, 0x2986}, {0x2987, 0x2988}, {0x2989, 0x298A}, {0x298B, 0x298C},
    {0x298D, 0x2990}, {0x298F, 0x298E}, {0x2991, 0x2992}, {0x2993, 0x2994}, {0x2995, 0x2996},
    {0x2997, 0x2998}, {0x29D8, 0x29D9}, {0x29DA, 0x29DB}, {0x29FC, 0x29FD}, {0x2E22, 0x2E23},
    {0x2E24, 0x2E25}, {0x2E26, 0x2E27}, {0x2E28, 0x2E29}, {0x2E55, 0x2E56}, {0x2E57, 0x2E58},
    {0x2E59, 0x2E5A}, {0x2E5B, 0x2E5C}, {0x3008, 0x3009}, {0x300A, 0x300B}, {0x300C, 0x300D},
    {0x300E, 0x300F}, {0x3010, 0x3011}, {0x3014, 0x3015}, {0x3016, 0x3017}, {0x3018, 0x3019},
    {0x301A, 0x301B}, {0xFE59, 0xFE5A}, {0xFE5B, 0xFE5C}, {0xFE5D, 0xFE5E}, {0xFF08, 0xFF09},
    {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D}, {0xFF5F, 0xFF60}, {0xFF62, 0xFF63},
}};

// Index is 2k or 2k + 1 for pair k of Paare, the value that BidiBrackets::Index returns.
struct Eintrag {
    std::int32_t Zeichen;
    std::int32_t Index;
};

// The 128 brackets sorted by code point, for a binary search.
constexpr std::array<Eintrag, 2 * BidiBrackets::Pairs> Sortiert = [] {
    std::array<Eintrag, 2 * BidiBrackets::Pairs> e{};
    for (int k = 0; k < BidiBrackets::Pairs; ++k) {
        e[static_cast<std::size_t>(2 * k)] = {Paare[static_cast<std::size_t>(k)].first, 2 * k};
        e[static_cast<std::size_t>(2 * k + 1)] = {Paare[static_cast<std::size_t>(k)].second, 2 * k + 1};
    }
    // Paare is not in code point order: U+298F opens the pair that U+298E closes.
    std::sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) { return a.Zeichen < b.Zeichen; });
    return e;
}();

}  // namespace

std::int32_t BidiBrackets::Index(std::int32_t codepoint) {
    // U+FF63 is the highest bracket in Paare, so the bound has to move if a higher one is added.
    if (codepoint < 0x28 || codepoint > 0xFF63) return -1;
    // Running text asks for every character; below U+0F3A only the three ASCII pairs are brackets.
    if (codepoint < 0x0F3A) {
        // These results rely on the ASCII pairs being the first three entries of Paare.
        switch (codepoint) {
            case 0x28: return 0;
            case 0x29: return 1;
            case 0x5B: return 2;
            case 0x5D: return 3;
            case 0x7B: return 4;
            case 0x7D: return 5;
            default: return -1;
        }
    }
    auto it = std::lower_bound(Sortiert.begin(), Sortiert.end(), codepoint,
                               [](const Eintrag& e, std::int32_t c) { return e.Zeichen < c; });
    return it != Sortiert.end() && it->Zeichen == codepoint ? it->Index : -1;
}

// For both lookups pair has to lie between 0 and Pairs - 1, as index / 2 does for any Index result
// other than -1.
std::int32_t BidiBrackets::Opening(std::int32_t pair) { return Paare[static_cast<std::size_t>(pair)].first; }
std::int32_t BidiBrackets::Closing(std::int32_t pair) { return Paare[static_cast<std::size_t>(pair)].second; }

}  // namespace orvane::ui
