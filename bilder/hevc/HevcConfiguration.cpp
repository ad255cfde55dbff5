/*
 * Walks the NAL arrays behind the fixed head of an hvcC record and sorts copies of the units into
 * three lists by type, failing on the first truncated field.
 */
#include "bilder/hevc/HevcConfiguration.h"

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

using plattform::UngueltigeDaten;

HevcConfiguration HevcConfiguration::Parse(const std::uint8_t* payload, std::size_t laenge) {
    // Covers the head, so bytes 21 and 22 can be read without further checks.
    if (payload == nullptr || laenge < 23) throw UngueltigeDaten("hvcC: zu kurz.");
    auto vps = std::make_shared<std::vector<plattform::Bytes>>();
    auto sps = std::make_shared<std::vector<plattform::Bytes>>();
    auto pps = std::make_shared<std::vector<plattform::Bytes>>();
    const int anzahlFelder = payload[22];
    std::size_t pos = 23;
    for (int a = 0; a < anzahlFelder; ++a) {
        // pos never passes laenge, because each advance is checked first; the unsigned subtraction
        // therefore cannot wrap.
        if (laenge - pos < 3) throw UngueltigeDaten("hvcC: NAL-Array-Kopf abgeschnitten.");
        const int typ = payload[pos] & 0x3F;
        const int anzahl = (payload[pos + 1] << 8) | payload[pos + 2];
        pos += 3;
        for (int n = 0; n < anzahl; ++n) {
            if (laenge - pos < 2) throw UngueltigeDaten("hvcC: NAL-Laenge abgeschnitten.");
            const std::size_t groesse = static_cast<std::size_t>((payload[pos] << 8) | payload[pos + 1]);
            pos += 2;
            if (groesse > laenge - pos) throw UngueltigeDaten("hvcC: NAL-Einheit abgeschnitten.");
            plattform::Bytes einheit(payload + pos, payload + pos + groesse);
            pos += groesse;
            // Units of other types are dropped, but pos has already moved past them, so the next
            // length field is still found.
            if (typ == 32) vps->push_back(std::move(einheit));
            else if (typ == 33) sps->push_back(std::move(einheit));
            else if (typ == 34) pps->push_back(std::move(einheit));
        }
    }
    // The low two bits hold the length size minus one, so a stored 3 means 4-byte lengths.
    return HevcConfiguration{.VideoParameterSets = std::move(vps),
                             .SequenceParameterSets = std::move(sps),
                             .PictureParameterSets = std::move(pps),
                             .NalLengthSize = (payload[21] & 3) + 1};
}

}  // namespace orvane::bilder::hevc
