#pragma once

// A tag tree of packet headers: what the decoder has learnt so far about each node's value.

#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::bilder::jpeg2000 {

class Jpeg2000TagTree {
public:
    static Jpeg2000TagTree Build(const std::vector<std::int32_t>& leafValues, std::int32_t width, std::int32_t height);

    // The leaf's lower bound after reading; exact when below the threshold.
    std::int32_t DecodeValue(std::int32_t x, std::int32_t y, std::int32_t threshold, const std::function<int()>& readBit);

private:
    std::vector<std::int32_t> breiten_;                 // per level, 0 = leaves
    std::vector<std::vector<std::int32_t>> untergrenzen_;
    std::vector<std::vector<std::uint8_t>> bekannt_;
};

}  // namespace orvane::bilder::jpeg2000
