#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder {

// One integer channel of a modular image, row-major. Shifts are the subsampling relative to the
// frame; -1 marks a palette channel. Sizes come from hostile input and are checked before the
// samples are allocated.
class JpegXlModularChannel {
public:
    static constexpr std::int64_t HoechsteAbtastwerte = std::int64_t{1} << 30;

    JpegXlModularChannel(std::int64_t width, std::int64_t height, std::int32_t hshift, std::int32_t vshift);

    void Resize(std::int64_t width, std::int64_t height);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    std::int32_t HShift = 0;
    std::int32_t VShift = 0;
    std::int32_t* Zeile(std::int64_t y) noexcept { return data_.data() + y * width_; }
    const std::int32_t* Zeile(std::int64_t y) const noexcept { return data_.data() + y * width_; }
    std::vector<std::int32_t>& Data() noexcept { return data_; }
    const std::vector<std::int32_t>& Data() const noexcept { return data_; }

    bool GleicheForm(const JpegXlModularChannel& o) const noexcept {
        return width_ == o.width_ && height_ == o.height_ && HShift == o.HShift && VShift == o.VShift;
    }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::int32_t> data_;
};

}  // namespace orvane::bilder
