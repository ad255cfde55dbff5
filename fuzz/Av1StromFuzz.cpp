// The AV1 stream layer and headers: OBU scan, sequence header, frame header, tile splitting and
// the av1C record. Only UngueltigeDaten and NichtUnterstuetzt may escape.
#include <cstdint>
#include <optional>
#include <span>

#include "bilder/av1/Av1Configuration.h"
#include "bilder/av1/Av1FrameHeader.h"
#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "bilder/av1/Av1TileGroup.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::av1;

// Hands the same bytes first to the av1C reader and then to the OBU scan, whose payloads go to the
// header parsers and the tile split. The last sequence header that parsed stays in force across
// OBUs, because a frame header is read against it; frames that come before one are passed over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    try {
        Av1Configuration::Parse(bytes);
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    std::optional<Av1SequenceHeader> sequenz;
    for (const Av1ObuInfo& o : Av1Obu::Enumerate(bytes)) {
        const auto teil = bytes.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
        // Caught per OBU, so a refused payload does not end the walk and an earlier sequence
        // header stays usable.
        try {
            if (o.Type == Av1ObuType::SequenceHeader) {
                sequenz = Av1SequenceHeader::Parse(teil);
            } else if (sequenz && (o.Type == Av1ObuType::Frame || o.Type == Av1ObuType::FrameHeader)) {
                const Av1FrameHeader kopf = Av1FrameHeader::Parse(teil, &*sequenz);
                // Rounds up to whole bytes: 17 header bits put the tile data at byte 3.
                const auto start = static_cast<std::size_t>((kopf.HeaderBits + 7) / 8);
                if (start <= teil.size()) Av1TileGroup::Split(teil.subspan(start), &kopf);
            }
        } catch (const orvane::plattform::UngueltigeDaten&) {
        } catch (const orvane::plattform::NichtUnterstuetzt&) {
        }
    }
    return 0;
}
