// DecodePicture on the first SPS, PPS and slice NAL units of an Annex B stream. Pictures above a
// quarter megapixel are left out so that one input stays fast; the size limit itself is tested.
#include <cstdint>

#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "plattform/Fehler.h"
#include "tests/bilder/HevcStrom.h"

using namespace orvane::bilder::hevc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const auto e = orvane::bilder::test::HevcBild(orvane::plattform::Bytes(daten, daten + groesse));
    try {
        const auto sps = HevcSequenceParameterSet::Parse(e.Sps.data(), e.Sps.size());
        if (std::int64_t{sps.PicWidthInLumaSamples} * sps.PicHeightInLumaSamples > (1 << 18)) return 0;
        HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    } catch (const orvane::plattform::NichtUnterstuetzt&) {
    }
    return 0;
}
