#include "plattform/GrosseSeiten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace orvane::plattform;

// The advice leaves contents alone: buffers of every size come zeroed and keep what is written,
// and ranges smaller than a huge page or not aligned to one are accepted.
TEST(GrosseSeitenTest, PufferSindGenulltUndBleibenBeschreibbar) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
        std::vector<std::int32_t> v = GrosserVektor<std::int32_t>(n);
        ASSERT_EQ(v.size(), n);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::int32_t x) { return x == 0; })) << n;
        for (std::size_t i = 0; i < n; i += 4093) v[i] = static_cast<std::int32_t>(i);
        for (std::size_t i = 0; i < n; i += 4093) EXPECT_EQ(v[i], static_cast<std::int32_t>(i));
    }
    std::vector<char> klein(100, 'a');
    RateGrosseSeiten(klein.data() + 1, 99);
    RateGrosseSeiten(nullptr, 0);
    EXPECT_EQ(klein[1], 'a');
}
