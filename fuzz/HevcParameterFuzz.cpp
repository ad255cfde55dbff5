// The HEVC front end: hvcC record, SPS, PPS and slice header parsed from the NAL units of an
// Annex B stream. Only UngueltigeDaten may escape the parsers.
#include <cstdint>
#include <optional>

#include "bilder/hevc/HevcConfiguration.h"
#include "bilder/hevc/HevcPictureParameterSet.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "bilder/hevc/HevcSliceHeader.h"
#include "plattform/Fehler.h"
#include "tests/bilder/HevcStrom.h"

using namespace orvane::bilder::hevc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    try {
        HevcConfiguration::Parse(daten, groesse);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    std::optional<HevcSequenceParameterSet> sps;
    std::optional<HevcPictureParameterSet> pps;
    for (const auto& nal : orvane::bilder::test::NalEinheiten(orvane::plattform::Bytes(daten, daten + groesse))) {
        if (nal.empty()) continue;
        const int typ = (nal[0] >> 1) & 0x3F;
        try {
            if (typ == 33) sps = HevcSequenceParameterSet::Parse(nal.data(), nal.size());
            else if (typ == 34) pps = HevcPictureParameterSet::Parse(nal.data(), nal.size());
            else if (typ < 32 && sps && pps) HevcSliceHeader::Parse(nal.data(), nal.size(), &*sps, &*pps);
        } catch (const orvane::plattform::UngueltigeDaten&) {
        }
    }
    return 0;
}
