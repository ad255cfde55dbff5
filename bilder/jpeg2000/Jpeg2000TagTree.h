#pragma once

// A tag tree of packet headers: what the decoder has learnt so far about each node's value.
// Every level lies in one array, leaves first, so that a precinct's two trees cost one
// allocation each however many levels they have.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::bilder::jpeg2000 {

class Jpeg2000TagTree {
public:
    static Jpeg2000TagTree Build(const std::vector<std::int32_t>& leafValues, std::int32_t width, std::int32_t height);
    // The same tree without leaf values, which take no part in decoding.
    static Jpeg2000TagTree Build(std::int32_t width, std::int32_t height);

    // The leaf's lower bound after reading; exact when below the threshold.
    std::int32_t DecodeValue(std::int32_t x, std::int32_t y, std::int32_t threshold, const std::function<int()>& readBit);

private:
    struct Knoten {
        std::int32_t Untergrenze = 0;
        bool Bekannt = false;
    };
    // Halving a positive 32-bit side reaches 1 within 32 levels.
    static constexpr std::size_t HoechsteStufen = 33;

    std::int32_t stufen_ = 0;
    std::array<std::int32_t, HoechsteStufen> breiten_{};  // per level, 0 = leaves
    std::array<std::size_t, HoechsteStufen> anfang_{};     // first node of each level
    std::vector<Knoten> knoten_;
};

}  // namespace orvane::bilder::jpeg2000
