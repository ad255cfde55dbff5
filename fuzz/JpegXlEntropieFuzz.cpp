// JPEG XL codestream layers that read outside input: the container walk, a histogram set with the
// values of its stream, and the ICC profile stream (of a size JpegXlGroesse.h allows). Only
// UngueltigeDaten may escape.
#include <cstdint>
#include <span>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlIcc.h"
#include "fuzz/JpegXlGroesse.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        orvane::plattform::Bytes puffer;
        JpegXlContainer::ExtractCodestream(bytes, puffer);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    try {
        JpegXlBitReader r(bytes);
        const std::uint32_t kontexte = r.ReadLenient(6) + 1;
        const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, kontexte, false);
        JpegXlAnsReader ans(code, r, static_cast<std::int32_t>(r.ReadLenient(4)));
        for (int i = 0; i < 4096 && !r.PastEnd(); ++i) ans.ReadHybridUintClustered(code.ContextMap[i % kontexte], r);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    try {
        JpegXlBitReader r(bytes);
        if (!orvane::fuzz::JpegXlIccZuGross(r)) JpegXlIcc::Read(r);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    try {
        JpegXlIcc::Unpredict(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    return 0;
}
