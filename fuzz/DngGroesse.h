#pragma once

// The fuzz targets skip DNG inputs whose raw image has more than a million samples, and any with a
// large lossless-JPEG frame: a few bytes can declare the reader's full cap of 64,000,000 samples,
// which development turns into gigabytes of doubles and seconds of work. The cap itself is
// covered by the unit tests.

#include <cstdint>
#include <span>

#include "bilder/dng/DngReader.h"
#include "fuzz/JpegGroesse.h"
#include "plattform/Fehler.h"

namespace orvane::fuzz {

inline constexpr std::int64_t DngFuzzSamples = 1'000'000;

inline bool DngZuGross(std::span<const std::uint8_t> b) {
    if (JpegZuGross(b)) return true;
    using bilder::dng::TiffDirectory;
    try {
        bool be = false, big = false;
        std::int64_t erster = 0;
        if (!TiffDirectory::TryReadHeader(b, be, erster, big)) return false;
        const auto roh = bilder::dng::DngReader::FindRawDirectory(b, TiffDirectory::Read(b, erster, be, big), be, big);
        if (!roh || !roh->contains(256) || !roh->contains(257)) return false;
        const auto w = TiffDirectory::ReadValues(b, roh->at(256), be);
        const auto h = TiffDirectory::ReadValues(b, roh->at(257), be);
        return !w.empty() && !h.empty() && w[0] > 0 && h[0] > 0 && (w[0] > DngFuzzSamples || h[0] > DngFuzzSamples / w[0]);
    } catch (const plattform::UngueltigeDaten&) {
        return false;
    }
}

}  // namespace orvane::fuzz
