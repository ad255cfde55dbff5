#pragma once

// Bilinear demosaicing of a 2 x 2 colour filter array: every missing colour is the mean of the
// cells of that colour in the 3 x 3 window that lie inside the image.

#include <cstdint>
#include <vector>

namespace orvane::bilder::dng {

class BayerDemosaic {
public:
    // Plane of width x height values; pattern of four colour codes. Returns red, green, blue per
    // pixel. Null arguments and unfitting sizes are `ArgumentFehler`.
    static std::vector<double> Bilinear(const std::vector<double>* plane, std::int32_t width, std::int32_t height,
                                        const std::vector<std::int32_t>* pattern);
    static double Neighbourhood(const std::vector<double>& plane, std::int32_t width, std::int32_t height,
                                const std::vector<std::int32_t>& pattern, std::int32_t x, std::int32_t y, std::int32_t colour);
};

}  // namespace orvane::bilder::dng
