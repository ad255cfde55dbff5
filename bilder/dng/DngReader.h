#pragma once

// DNG raw files: the colour-filter-array image of the first directory or of one of its
// sub-directories, 8 to 16 bits per sample, uncompressed or lossless-JPEG strips and tiles, one
// black and one white level; and its fixed development (levels, white balance from the shot's
// neutral, bilinear demosaicing, the file's colour matrix to sRGB, the sRGB curve). BigTIFF-headed
// files have their directories read in BigTIFF layout.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bilder/RgbaImage.h"
#include "bilder/dng/DngRawImage.h"
#include "bilder/dng/TiffDirectory.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::dng {

class DngReader {
public:
    // Sensor images above this many samples are refused, as every other decoder does.
    static constexpr std::int64_t Groessendeckel = 64'000'000;

    static DngRawImage ReadRaw(plattform::ByteSicht bytes);
    static std::optional<TiffDirectory::Verzeichnis> FindRawDirectory(plattform::ByteSicht bytes,
                                                                      const TiffDirectory::Verzeichnis& first,
                                                                      bool bigEndian, bool bigTiff = false);
    static std::vector<std::uint16_t> ReadSamples(plattform::ByteSicht bytes, const TiffDirectory::Verzeichnis& raw,
                                                  bool bigEndian, std::int32_t width, std::int32_t height, std::int32_t bits);
    static void CopyPacked(const std::uint8_t* block, std::int64_t length, std::vector<std::uint16_t>& samples,
                           std::int32_t width, std::int32_t height, std::int64_t blockX, std::int64_t blockY,
                           std::int64_t blockWidth, std::int64_t blockHeight, std::int32_t bits, bool bigEndian);
    static void CopyLosslessJpeg(const std::uint8_t* block, std::int64_t length, std::vector<std::uint16_t>& samples,
                                 std::int32_t width, std::int32_t height, std::int64_t blockX, std::int64_t blockY,
                                 std::int64_t blockWidth, std::int64_t blockHeight);
    static std::uint32_t ReadBitsBigEndian(const std::uint8_t* bytes, std::int64_t length, std::int64_t bitPosition,
                                           std::int32_t bitCount) noexcept;
    static std::vector<std::int32_t> ReadPattern(plattform::ByteSicht bytes, const TiffDirectory::Verzeichnis& raw);
    static std::pair<double, double> ReadLevels(plattform::ByteSicht bytes, const TiffDirectory::Verzeichnis& raw,
                                                bool bigEndian, std::int32_t bits);
    static std::optional<std::string> ReadAscii(plattform::ByteSicht bytes, const TiffDirectory::Verzeichnis& directory,
                                                std::int32_t tag);

    // Development; a null raw image is `ArgumentFehler` naming "raw".
    static RgbaImage Develop(const DngRawImage* raw);
    static std::array<double, 3> Weissabgleich(const DngRawImage* raw);
    static std::array<double, 9> KameraNachSrgb(const DngRawImage* raw);
    static std::array<double, 3> WhiteBalanceGain(const std::vector<double>* neutral);
    static std::array<double, 9> CameraToSrgb(const std::vector<double>* colorMatrix);
    static std::optional<std::array<double, 9>> Invert3x3(const std::vector<double>& m);
    static double SrgbCurve(double linear) noexcept;
};

}  // namespace orvane::bilder::dng
