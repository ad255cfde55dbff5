/*
 * Turns the bytes of a JPEG file into an image. Decode first lets VerlustfreierRahmen look for a
 * lossless frame header; if there is one, VerlustfreiAlsBild brings the samples of the lossless
 * decoder to 8-bit colour. Otherwise ParseFrame walks the segments in file order: table segments
 * fill slots held in its locals, a frame header creates the JpegFrame, and each scan is decoded
 * with the slots as they stand at that point. Malformed data throw UngueltigeDaten, variants that
 * are not handled throw NichtUnterstuetzt.
 */
#include "bilder/jpeg/JpegDecoder.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "bilder/Pixeldeckel.h"
#include "bilder/jpeg/LosslessJpegDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

[[noreturn]] void Ungueltig(const std::string& meldung) { throw plattform::UngueltigeDaten(meldung); }

std::string Hex2(std::uint8_t b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// Big-endian: the bytes 01 02 give 258. Nothing is checked here, so callers must know that p + 1
// lies inside b.
std::uint32_t Be16(plattform::ByteSicht b, std::size_t p) { return std::uint32_t{b[p]} << 8 | b[p + 1]; }

// The minimum of 12 bytes also covers the transform byte, so callers may read payload[11] once
// this returns true.
bool IstAdobe(plattform::ByteSicht payload) {
    return payload.size() >= 12 && payload[0] == 'A' && payload[1] == 'd' && payload[2] == 'o' && payload[3] == 'b' &&
           payload[4] == 'e';
}

[[noreturn]] void VerlustfreiAbgelehnt(std::int32_t typ) {
    throw plattform::NichtUnterstuetzt("JPEG-Frametyp SOF" + std::to_string(typ) +
                                       " (verlustfrei/differentiell) wird nicht unterstuetzt.");
}

}  // namespace

DecodedImage JpegDecoder::Decode(plattform::ByteSicht data) {
    // This has to come first, since ParseFrame throws on the frame types 3 and 11 that the
    // lossless decoder takes.
    const Verlustfrei v = VerlustfreierRahmen(data);
    if (v.Gefunden) return VerlustfreiAlsBild(LosslessJpegDecoder::Decode(data), v.AdobeTransform, v.Kennungen);
    return ParseFrame(data).ToImage();
}

// Anything malformed just ends the walk with Gefunden false and leaves the reporting to
// ParseFrame. The start at 2 skips the SOI marker without testing it.
JpegDecoder::Verlustfrei JpegDecoder::VerlustfreierRahmen(plattform::ByteSicht b) noexcept {
    Verlustfrei v;
    std::size_t p = 2;
    while (p + 3 < b.size()) {
        if (b[p] != 0xFF) break;
        const std::uint8_t m = b[p + 1];
        if (m == 0xFF) {
            ++p;
            continue;
        }
        const std::size_t l = Be16(b, p + 2);
        // The length counts its own two bytes, so less than 2 would make l - 2 wrap around. With
        // 20 bytes and p = 2, at most 20 - 2 - 2 = 16 is accepted.
        if (l < 2 || l > b.size() - p - 2) break;
        const plattform::ByteSicht payload = b.subspan(p + 4, l - 2);
        if (m == 0xEE && IstAdobe(payload)) v.AdobeTransform = payload[11];
        if (m == 0xC3 || m == 0xCB) {
            v.Gefunden = true;
            v.Frametyp = m - 0xC0;
            const std::size_t n = payload.size() < 6 ? 0 : payload[5];
            // The list is as long as the announced component count. An identifier is taken only if
            // its whole three-byte entry is there (k = 0 needs 9 payload bytes); the others stay
            // 0.
            v.Kennungen.assign(n, 0);
            for (std::size_t k = 0; k < n && 3 * k + 8 < payload.size(); ++k) v.Kennungen[k] = payload[6 + 3 * k];
            return v;
        }
        // C4, C8 and CC lie in the number range of the frame headers but are none, so the walk
        // goes on past them.
        if ((m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) || m == 0xDA) break;
        p += 2 + l;
    }
    return v;
}

DecodedImage JpegDecoder::VerlustfreiAlsBild(const LosslessJpegImage& bild, std::int32_t adobe,
                                             const std::vector<std::uint8_t>& kennungen) {
    const std::int32_t n = bild.Components;
    if (n != 1 && n != 3 && n != 4)
        throw plattform::NichtUnterstuetzt("Verlustfreies JPEG mit " + std::to_string(n) +
                                           " Komponenten wird als Bild nicht unterstuetzt (1, 3 oder 4 erwartet).");
    const std::vector<std::uint16_t> leer;
    const std::vector<std::uint16_t>& s = bild.Samples ? *bild.Samples : leer;
    // 12-bit samples lose their low 4 bits: 4095 >> 4 = 255. Up to 8 bits nothing is shifted, and
    // the cap at 255 stops a larger value from wrapping in the cast.
    const int shift = bild.Precision >= 9 ? bild.Precision - 8 : 0;
    auto bytes = std::make_shared<plattform::Bytes>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) (*bytes)[i] = static_cast<std::uint8_t>(std::min(s[i] >> shift, 255));
    JpegColorSpace raum = JpegColorSpace::Gray;
    if (n == 3) {
        raum = JpegColorSpace::Rgb;
        const bool rgb = kennungen.size() == 3 && kennungen[0] == 'R' && kennungen[1] == 'G' && kennungen[2] == 'B';
        // Three components count as RGB already if Adobe says transform 0 or, with no Adobe
        // segment, if the identifiers spell R, G, B. Everything else is taken as YCbCr and
        // converted.
        if (!(adobe == 0 || (adobe == -1 && rgb)))
            for (std::size_t i = 0; i + 2 < bytes->size(); i += 3) {
                const std::uint32_t w = JpegFrame::YCbCrToRgb((*bytes)[i], (*bytes)[i + 1], (*bytes)[i + 2]);
                (*bytes)[i] = static_cast<std::uint8_t>(w);
                (*bytes)[i + 1] = static_cast<std::uint8_t>(w >> 8);
                (*bytes)[i + 2] = static_cast<std::uint8_t>(w >> 16);
            }
    } else if (n == 4) {
        raum = JpegColorSpace::Cmyk;
        // An Adobe segment with any transform value marks the inks as stored inverted, so 255
        // becomes 0; without one the samples stay as they are.
        if (adobe >= 0)
            for (std::uint8_t& x : *bytes) x = static_cast<std::uint8_t>(255 - x);
    }
    return DecodedImage(bild.Width, bild.Height, raum, std::move(bytes));
}

// Returns the position of the FF of the marker that ends a scan, or b.size() if none follows. FF
// 00 (a stuffed data byte), FF FF (fill) and the restart markers are passed over.
std::size_t JpegDecoder::FindNextMarker(plattform::ByteSicht b, std::size_t start) noexcept {
    // memchr skips the runs of entropy-coded bytes between FF bytes many at a time.
    for (std::size_t p = start; p + 1 < b.size(); ++p) {
        // The last byte is left out of the search so that b[p + 1] can be read after a hit. In FF
        // FF D9 the second FF is the one returned.
        const void* ff = std::memchr(b.data() + p, 0xFF, b.size() - 1 - p);
        if (ff == nullptr) break;
        p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - b.data());
        const std::uint8_t n = b[p + 1];
        if (n != 0x00 && n != 0xFF && !(n >= 0xD0 && n <= 0xD7)) return p;
    }
    return b.size();
}

JpegFrame JpegDecoder::ParseFrame(plattform::ByteSicht data) {
    if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8) Ungueltig("Kein JPEG (SOI-Marker fehlt).");
    QuantSlots quant;
    HuffmanSlots dc, ac;
    // The conditioning values the standard prescribes until a DAC segment changes them.
    std::array<std::int32_t, 4> lower{0, 0, 0, 0}, upper{1, 1, 1, 1}, kx{5, 5, 5, 5};
    std::uint16_t restart = 0;
    std::int32_t adobe = -1;
    std::optional<JpegFrame> frame;
    // Finish gets the quantisation tables as they stand when the walk ends, so a DQT segment that
    // follows a scan still counts. The frame is moved out, and both callers return at once.
    auto fertig = [&]() -> JpegFrame {
        frame->Finish(quant);
        return std::move(*frame);
    };
    std::size_t p = 2;
    while (true) {
        if (p + 1 >= data.size()) {
            if (frame) return fertig();
            Ungueltig("JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
        }
        if (data[p] != 0xFF) Ungueltig("Erwartet wurde ein Markerbyte 0xFF, gefunden 0x" + Hex2(data[p]) + ".");
        const std::uint8_t c = data[p + 1];
        // Any number of FF fill bytes may precede a marker; single steps leave the last FF paired
        // with its code.
        if (c == 0xFF) {
            ++p;
            continue;
        }
        if (c == 0xD9) {
            if (frame) return fertig();
            Ungueltig("JPEG endet (EOI) ohne Bilddaten-Scan.");
        }
        // TEM and the restart markers stand alone without a length field, so they must be skipped
        // before one is read.
        if (c == 0x01 || (c >= 0xD0 && c <= 0xD7)) {
            p += 2;
            continue;
        }
        if (p + 3 >= data.size()) Ungueltig("JPEG-Segment ist abgeschnitten.");
        const std::size_t l = Be16(data, p + 2);
        if (l < 2 || l > data.size() - p - 2) Ungueltig("Ungueltige oder abgeschnittene JPEG-Segmentlaenge.");
        const plattform::ByteSicht payload = data.subspan(p + 4, l - 2);
        const std::size_t naechste = p + 2 + l;
        switch (c) {
            case 0xC0:
            case 0xC1:
            case 0xC2:
                // A further frame header discards the earlier frame with all its scans. The Adobe
                // value is passed on as known here, so an APP14 segment after the header no longer
                // affects this frame.
                frame.reset();
                frame.emplace(ReadFrameHeader(payload, adobe, c == 0xC2, false));
                break;
            case 0xC9:
            case 0xCA:
                frame.reset();
                frame.emplace(ReadFrameHeader(payload, adobe, c == 0xCA, true));
                break;
            case 0xC3:
            case 0xC5:
            case 0xC7:
            case 0xCB:
            case 0xCD:
            case 0xCF:
                VerlustfreiAbgelehnt(c - 0xC0);
            case 0xC6:
            case 0xCE:
                throw plattform::NichtUnterstuetzt(
                    "Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss unveraendert "
                    "weiterverwendet werden.");
            case 0xC4: ReadHuffmanTables(payload, dc, ac); break;
            case 0xCC: ReadArithmeticConditioning(payload, lower, upper, kx); break;
            case 0xDB: ReadQuantizationTables(payload, quant); break;
            case 0xDD:
                if (payload.size() < 2) Ungueltig("DRI-Segment ist zu kurz.");
                restart = static_cast<std::uint16_t>(Be16(payload, 0));
                break;
            case 0xDA:
                if (!frame) Ungueltig("Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF).");
            {
                // When only EOI can follow, the quantisation tables are final and a sequential
                // frame may reconstruct its blocks while the scan runs.
                const std::size_t ende = FindNextMarker(data, naechste);
                const bool zuletzt = ende + 1 >= data.size() || data[ende + 1] == 0xD9;
                // A null table pointer tells DecodeScan that more segments follow, so a table
                // could still change and reconstruction has to wait for Finish.
                frame->DecodeScan(data, payload, naechste, dc, ac, restart, lower, upper, kx, zuletzt ? &quant : nullptr);
                // Entropy-coded data has no length field, so the walk resumes at the marker found;
                // naechste is only where this data begins.
                p = ende;
                continue;
            }
            case 0xEE:
                if (IstAdobe(payload)) adobe = payload[11];
                break;
            default: break;
        }
        p = naechste;
    }
}

JpegFrame JpegDecoder::ReadFrameHeader(plattform::ByteSicht payload, std::int32_t adobe, bool progressive,
                                       bool arithmetic) {
    if (payload.size() <= 5) Ungueltig("SOF-Segment ist zu kurz.");
    const std::int32_t p = payload[0];
    const auto y = static_cast<std::int32_t>(Be16(payload, 1));
    const auto x = static_cast<std::int32_t>(Be16(payload, 3));
    const std::size_t nf = payload[5];
    if (p != 8 && p != 12)
        throw plattform::NichtUnterstuetzt("Nur 8 und 12 Bit je Komponente werden unterstuetzt, nicht " +
                                           std::to_string(p) + ".");
    if (x == 0 || y == 0) Ungueltig("JPEG mit Breite oder Hoehe 0.");
    if (nf != 1 && nf != 3 && nf != 4)
        throw plattform::NichtUnterstuetzt("JPEG mit " + std::to_string(nf) +
                                           " Komponenten wird nicht unterstuetzt (1, 3 oder 4 erwartet).");
    if (UeberDeckel(x, y))
        Ungueltig("JPEG ist zu gross: " + std::to_string(x) + "x" + std::to_string(y) +
                  " Pixel ueberschreitet die Grenze von 64000000 Pixeln.");
    if (payload.size() < 6 + 3 * nf) Ungueltig("SOF-Segment ist zu kurz fuer die angekuendigten Komponenten.");
    std::vector<JpegComponent> komponenten(nf);
    for (std::size_t i = 0; i < nf; ++i) {
        JpegComponent& k = komponenten[i];
        k.Id = payload[6 + 3 * i];
        k.H = payload[7 + 3 * i] >> 4;
        k.V = payload[7 + 3 * i] & 15;
        k.Tq = payload[8 + 3 * i];
        // Zero is ruled out here because EnsureSupportedSampling divides by both factors.
        if (k.H < 1 || k.H > 4 || k.V < 1 || k.V > 4)
            Ungueltig("Ungueltige Abtastfaktoren " + std::to_string(k.H) + "x" + std::to_string(k.V) + ".");
        // DecodeScan indexes the table slots with Tq without another check.
        if (k.Tq > 3) Ungueltig("Ungueltiger Quantisierungstabellen-Index " + std::to_string(k.Tq) + ".");
    }
    EnsureSupportedSampling(komponenten);
    return JpegFrame(x, y, std::move(komponenten), adobe, progressive, arithmetic, p);
}

void JpegDecoder::EnsureSupportedSampling(const std::vector<JpegComponent>& komponenten) {
    std::int32_t hmax = 1, vmax = 1;
    for (const JpegComponent& k : komponenten) {
        hmax = std::max(hmax, k.H);
        vmax = std::max(vmax, k.V);
    }
    // Each factor must divide the largest one so that a component is enlarged by a whole number: 2
    // with 1 passes, 3 with 2 does not, as 3 % 2 = 1.
    for (const JpegComponent& k : komponenten)
        if (hmax % k.H != 0 || vmax % k.V != 0)
            throw plattform::NichtUnterstuetzt("Die Abtastfaktoren " + std::to_string(k.H) + "x" + std::to_string(k.V) +
                                               " passen nicht zum Maximum " + std::to_string(hmax) + "x" +
                                               std::to_string(vmax) +
                                               " der Datei. Das Bild muss unveraendert weiterverwendet werden.");
}

void JpegDecoder::ReadQuantizationTables(plattform::ByteSicht payload, QuantSlots& tables) {
    std::size_t p = 0;
    while (p < payload.size()) {
        const std::uint8_t kopf = payload[p++];
        const std::size_t pq = kopf >> 4, tq = kopf & 15;
        if (tq > 3) Ungueltig("Ungueltiger DQT-Index " + std::to_string(tq) + ".");
        if (pq > 1 || payload.size() - p < (pq == 0 ? 64u : 128u))
            Ungueltig("DQT-Segment ist ungueltig oder abgeschnitten.");
        std::array<std::int32_t, 64> t;
        for (std::size_t k = 0; k < 64; ++k) {
            // Entries keep the zig-zag order of the file; DecodeBlockHuffman pairs them with
            // coefficients by that same index and reorders only afterwards.
            t[k] = pq == 0 ? payload[p] : static_cast<std::int32_t>(Be16(payload, p));
            p += pq == 0 ? 1 : 2;
        }
        tables[tq] = t;
    }
}

void JpegDecoder::ReadHuffmanTables(plattform::ByteSicht payload, HuffmanSlots& dc, HuffmanSlots& ac) {
    std::size_t p = 0;
    while (p < payload.size()) {
        const std::uint8_t kopf = payload[p++];
        const std::size_t tc = kopf >> 4, th = kopf & 15;
        if (tc > 1 || th > 3)
            Ungueltig("Ungueltige DHT-Kennung (Klasse " + std::to_string(tc) + ", Index " + std::to_string(th) + ").");
        if (payload.size() - p < 16) Ungueltig("DHT-Segment ist abgeschnitten.");
        std::array<std::uint8_t, 16> counts;
        std::size_t n = 0;
        // counts[i] is the number of codes of length i + 1, and the sum is the number of values
        // that follow.
        for (std::size_t i = 0; i < 16; ++i) n += counts[i] = payload[p++];
        if (n == 0 || payload.size() - p < n) Ungueltig("DHT-Wertetabelle ist leer oder abgeschnitten.");
        std::vector<std::uint8_t> werte(payload.begin() + static_cast<std::ptrdiff_t>(p),
                                        payload.begin() + static_cast<std::ptrdiff_t>(p + n));
        p += n;
        auto tabelle = std::make_shared<const JpegHuffmanTable>(counts, std::move(werte));
        (tc == 0 ? dc : ac)[th] = std::move(tabelle);
    }
}

void JpegDecoder::ReadArithmeticConditioning(plattform::ByteSicht payload, std::array<std::int32_t, 4>& lower,
                                             std::array<std::int32_t, 4>& upper, std::array<std::int32_t, 4>& kx) {
    std::size_t p = 0;
    while (p < payload.size()) {
        const std::uint8_t kopf = payload[p];
        const std::size_t tb = kopf & 15;
        if (tb > 3) Ungueltig("Ungueltiger DAC-Tabellenindex " + std::to_string(tb) + ".");
        if (payload.size() - p < 2) Ungueltig("DAC-Segment ist ungueltig oder abgeschnitten.");
        const std::uint8_t cs = payload[p + 1];
        p += 2;
        // Class 0 sets the DC bounds, low half L and high half U: 0x10 gives L 0 and U 1, the
        // default. New values take hold with the next scan, since DecodeScan drops the models when
        // it starts.
        if (kopf < 16) {
            const std::int32_t l = cs & 15, u = cs >> 4;
            if (u < l) Ungueltig("Ungueltige DAC-Bedingungsgrenzen 0x" + Hex2(cs) + " (L > U).");
            lower[tb] = l;
            upper[tb] = u;
        } else {
            kx[tb] = cs;
        }
    }
}

}  // namespace orvane::bilder::jpeg
