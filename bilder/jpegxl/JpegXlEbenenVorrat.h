#pragma once

// Float planes kept on this thread from one VarDCT frame to the next. A photograph's three planes
// are some 50 MB, and fresh ones cost a page fault per page and a pass of value-initialisation
// before the first varblock is written, nearly a fifth of the decode. A plane handed out holds the
// values of its last use: only callers that write every sample before reading any may take one.

#include <cstddef>
#include <vector>

namespace orvane::bilder {

class JpegXlEbenenVorrat {
public:
    // The most floats this thread keeps, all planes together, and the most planes.
    static constexpr std::size_t HoechsteWerte = std::size_t{1} << 25;
    static constexpr std::size_t HoechsteEbenen = 3;

    // A plane of n floats: a kept one large enough, or a new zeroed one.
    static std::vector<float> Nimm(std::size_t n);
    // Keeps the plane for a later Nimm while the limits allow, and frees it otherwise.
    static void Gib(std::vector<float> plane);
};

}  // namespace orvane::bilder
