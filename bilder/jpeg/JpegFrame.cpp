/*
 * Decodes the scans of one frame, block by block, into coefficients or straight into samples.
 * DecodeScan drives it: it reads the scan header, decides whether the frame can be streamed, has
 * PrepareComponents size the buffers to match, and sends each block to the Huffman or the
 * arithmetic decoder. Predictors and table choices sit in the components; the end-of-band run,
 * refinement state and models sit in the frame and carry from block to block within a scan.
 * Without streaming the coefficients stay between scans, so later progressive passes can refine
 * them.
 */
#include "bilder/jpeg/JpegFrame.h"

#include <algorithm>
#include <string>

#include "bilder/jpeg/JpegTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

[[noreturn]] void Ungueltig(const std::string& meldung) { throw plattform::UngueltigeDaten(meldung); }

// Rounds up, for a >= 0 and b > 0: 17 pixels in MCUs of 16 give (17 + 15) / 16 = 2. The 64-bit
// arguments leave room for products such as width times sampling factor.
std::int32_t AufDurch(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b - 1) / b); }

// The Huffman DC predictor has no bound in the format; it wraps in 32 bits instead of overflowing.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Links(std::int32_t v, int n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << n);
}

// A sequential frame decodes whole blocks whatever its scan header says, so it can need a table
// the header check did not ask for.
const JpegHuffmanTable& Tabelle(const HuffmanSlots& dc, const HuffmanSlots& ac, std::int32_t td, std::int32_t ta,
                                bool wechsel) {
    const auto& t = wechsel ? ac[static_cast<std::size_t>(ta)] : dc[static_cast<std::size_t>(td)];
    if (!t)
        Ungueltig("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(td) + ", AC " +
                  std::to_string(ta) + ").");
    return *t;
}

}  // namespace

// Everything one DecodeScan call hands to its block decoders. The pointers are borrowed from that
// call's arguments, so a Kontext must not outlive it. Either Bits or Arith is filled, depending on
// arithmetic_.
struct JpegFrame::Kontext {
    Scan S;
    std::optional<JpegBitReader> Bits;
    std::optional<JpegArithmeticDecoder> Arith;
    const HuffmanSlots* Dc = nullptr;
    const HuffmanSlots* Ac = nullptr;
    const std::array<std::int32_t, 4>* L = nullptr;
    const std::array<std::int32_t, 4>* U = nullptr;
    const std::array<std::int32_t, 4>* Kx = nullptr;
    // Set while a streamed Huffman frame runs: blocks are stored dequantised in natural order,
    // and HatteAc says whether the last one got any AC coefficient.
    const QuantSlots* Quant = nullptr;
    bool HatteAc = false;
};

JpegFrame::JpegFrame(std::int32_t width, std::int32_t height, std::vector<JpegComponent> components,
                     std::int32_t adobeTransform, bool progressive, bool arithmetic, std::int32_t precision)
    : width_(width),
      height_(height),
      components_(std::move(components)),
      adobeTransform_(adobeTransform),
      progressive_(progressive),
      arithmetic_(arithmetic),
      precision_(precision) {
    for (const JpegComponent& c : components_) {
        maxH_ = std::max(maxH_, c.H);
        maxV_ = std::max(maxV_, c.V);
    }
}

void JpegFrame::PrepareComponents() {
    const std::int32_t mcusX = AufDurch(width_, 8 * maxH_);
    const std::int32_t mcusY = AufDurch(height_, 8 * maxV_);
    for (JpegComponent& c : components_) {
        // A non-zero stride marks a component already set up. Later scans add to its coefficients,
        // so its buffers are sized only once.
        if (c.Stride != 0) continue;
        c.Width = AufDurch(std::int64_t{width_} * c.H, maxH_);
        c.Height = AufDurch(std::int64_t{height_} * c.V, maxV_);
        // There are two grids: the plain one covers the real samples, the padded one whole MCUs. A
        // width of 100 with H = maxH_ = 2 gives 13 blocks per line, but 7 MCUs and so 14 padded
        // blocks.
        c.BlocksPerLine = AufDurch(c.Width, 8);
        c.BlockRows = AufDurch(c.Height, 8);
        c.PaddedBlocksPerLine = c.H * mcusX;
        c.PaddedBlockRows = c.V * mcusY;
        c.Stride = c.PaddedBlocksPerLine * 8;
        // Sized in 64 bits: the frame header bounds the pixels, not the padded grid.
        const std::int64_t bloecke = std::int64_t{c.PaddedBlocksPerLine} * c.PaddedBlockRows;
        // Streamed blocks pass through the row buffers of DecodeScan, so no coefficient store is
        // needed. This is why gestreamt_ must be settled before this method runs.
        if (!gestreamt_) c.Coefficients.resize(static_cast<std::size_t>(bloecke * 64));
        // A streamed 8-bit frame converts each row once its lines are there, and no row reads
        // further back than the MCU row before its own.
        if (gestreamt_ && precision_ == 8 && 3 * c.V < c.PaddedBlockRows) c.Ringzeilen = 3 * 8 * c.V;
        // With V 2 the ring is 3 * 8 * 2 = 48 lines high. Frames of up to three MCU rows,
        // unstreamed ones and 12-bit ones keep the whole plane.
        if (precision_ == 8 && c.Ringzeilen != 0)
            c.Samples8.resize(static_cast<std::size_t>(c.Ringzeilen) * static_cast<std::size_t>(c.Stride));
        else if (precision_ == 8)
            c.Samples8.resize(static_cast<std::size_t>(bloecke * 64));
        else
            c.Samples16.resize(static_cast<std::size_t>(bloecke * 64));
    }
}

JpegFrame::Scan JpegFrame::ReadScanHeader(plattform::ByteSicht sos, const HuffmanSlots& dcTables,
                                          const HuffmanSlots& acTables) {
    if (sos.empty()) Ungueltig("SOS-Segment ist zu kurz.");
    const std::size_t ns = sos[0];
    // One count byte, two bytes per component and three closing bytes: three components need 10.
    if (ns == 0 || ns > components_.size() || sos.size() < 2 * ns + 4)
        Ungueltig("SOS-Segment nennt eine ungueltige Komponentenzahl.");
    Scan s;
    s.Ss = sos[2 * ns + 1];
    s.Se = sos[2 * ns + 2];
    s.Ah = sos[2 * ns + 3] >> 4;
    s.Al = sos[2 * ns + 3] & 15;
    if (!(s.Ss <= 63 && s.Se <= 63 && s.Ss <= s.Se && s.Ah <= 13 && s.Al <= 13))
        Ungueltig("SOS nennt einen ungueltigen Spektralbereich (" + std::to_string(s.Ss) + ".." + std::to_string(s.Se) +
                  ", Ah " + std::to_string(s.Ah) + ", Al " + std::to_string(s.Al) + ").");
    for (std::size_t i = 0; i < ns; ++i) {
        const std::int32_t cs = sos[1 + 2 * i];
        const std::uint8_t tabellen = sos[2 + 2 * i];
        const auto gefunden = std::find_if(components_.begin(), components_.end(),
                                           [&](const JpegComponent& c) { return c.Id == cs; });
        if (gefunden == components_.end()) Ungueltig("SOS nennt die unbekannte Komponente " + std::to_string(cs) + ".");
        gefunden->DcTable = tabellen >> 4;
        gefunden->AcTable = tabellen & 15;
        if (tabellen > 63 || gefunden->AcTable > 3) Ungueltig("SOS nennt einen ungueltigen Huffman-Tabellenindex.");
        // Only the tables the band needs are demanded: DC if it starts at 0, AC if it goes beyond
        // 0. The index test above has to come first, since it keeps both lookups within the slots.
        if (!arithmetic_ && ((s.Ss == 0 && !dcTables[static_cast<std::size_t>(gefunden->DcTable)]) ||
                             (s.Se > 0 && !acTables[static_cast<std::size_t>(gefunden->AcTable)])))
            Ungueltig("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(gefunden->DcTable) + ", AC " +
                      std::to_string(gefunden->AcTable) + ").");
        s.Komponenten.push_back(static_cast<std::size_t>(gefunden - components_.begin()));
    }
    return s;
}

void JpegFrame::DecodeScan(plattform::ByteSicht daten, plattform::ByteSicht sos, std::size_t entropieStart,
                           const HuffmanSlots& dcTables, const HuffmanSlots& acTables, std::uint16_t restartInterval,
                           const std::array<std::int32_t, 4>& dcL, const std::array<std::int32_t, 4>& dcU,
                           const std::array<std::int32_t, 4>& acKx, const QuantSlots* endgueltig) {
    Kontext k;
    k.S = ReadScanHeader(sos, dcTables, acTables);
    k.Dc = &dcTables;
    k.Ac = &acTables;
    k.L = &dcL;
    k.U = &dcU;
    k.Kx = &acKx;
    if (k.S.Ss > 0 && k.S.Komponenten.size() > 1)
        Ungueltig("Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
    // Streaming needs a sequential frame, final quantisation tables and one scan that brings every
    // component; otherwise reconstruction has to wait until all coefficients are in.
    if (!progressive_ && endgueltig != nullptr && k.S.Komponenten.size() == components_.size()) {
        bool strom = true;
        std::vector<bool> genannt(components_.size(), false);
        for (std::size_t i : k.S.Komponenten) {
            // Matching counts alone are not enough: a scan naming one component three times would
            // leave the other two without data. Hence each must be new to this scan, untouched by
            // an earlier one and have its table.
            strom = strom && !genannt[i] && components_[i].ScanCount == 0 &&
                    (*endgueltig)[static_cast<std::size_t>(components_[i].Tq)].has_value();
            genannt[i] = true;
        }
        gestreamt_ = strom;
    }
    PrepareComponents();
    // One MCU row of coefficients per component while streaming.
    std::vector<std::vector<std::int32_t>> zeilen(gestreamt_ ? components_.size() : 0);
    // Each buffer holds V rows of blocks in the padded width: V 2 and 14 blocks give 2 * 14 * 64 =
    // 1792 values. It starts at zero because the Huffman decoder writes only the coefficients it
    // finds.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i].assign(static_cast<std::size_t>(components_[i].V) *
                             static_cast<std::size_t>(components_[i].PaddedBlocksPerLine) * 64,
                         0);
    if (gestreamt_ && !arithmetic_) k.Quant = endgueltig;
    std::vector<std::vector<std::uint8_t>> mitAc(k.Quant ? components_.size() : 0);
    for (std::size_t i = 0; i < mitAc.size(); ++i)
        mitAc[i].assign(static_cast<std::size_t>(components_[i].V) *
                            static_cast<std::size_t>(components_[i].PaddedBlocksPerLine),
                        0);
    std::vector<std::int32_t> fertigeBlockzeilen(components_.size(), 0);
    auto zeileFertig = [&](JpegComponent& c, std::int32_t by) {
        const auto i = static_cast<std::size_t>(&c - components_.data());
        // The remainder finds the row inside the buffer: with V 2, block row 5 is buffer row 1.
        const std::size_t zeile = static_cast<std::size_t>(by % c.V) * static_cast<std::size_t>(c.PaddedBlocksPerLine);
        RekonstruiereBlockzeile(c, by, zeilen[i].data() + zeile * 64, *(*endgueltig)[static_cast<std::size_t>(c.Tq)],
                                true, k.Quant ? mitAc[i].data() + zeile : nullptr);
        fertigeBlockzeilen[i] = by + 1;
        if (wandler_) StreamAusgeben(fertigeBlockzeilen);
    };
    if (gestreamt_ && precision_ == 8) StreamBeginnen();
    // ScanCount may rise only now, after the streaming test has read it.
    for (std::size_t i : k.S.Komponenten) {
        components_[i].DcPredictor = 0;
        components_[i].DcContext = 0;
        ++components_[i].ScanCount;
    }
    if (arithmetic_) {
        // The models are dropped rather than cleared so that the first block of the scan builds
        // them anew with the conditioning values now in force.
        for (auto& m : dcModels_) m.reset();
        for (auto& m : acModels_) m.reset();
        k.Arith.emplace(daten, entropieStart);
    } else {
        // A run left over from an earlier scan would make the first blocks be skipped.
        // refineZeroRun_ needs no reset: states 1 and 2, which read it, are entered only after it
        // has been set.
        eobRun_ = refineState_ = refineValue_ = 0;
        k.Bits.emplace(daten, entropieStart);
    }

    auto restart = [&] {
        if (!arithmetic_) {
            k.Bits->ExpectRestartMarker();
            for (std::size_t i : k.S.Komponenten) components_[i].DcPredictor = 0;
            eobRun_ = 0;
            refineState_ = 0;
            return;
        }
        k.Arith->Restart();
        for (std::size_t i : k.S.Komponenten) {
            JpegComponent& c = components_[i];
            // Only the statistics this kind of scan uses are cleared. A DC refinement pass uses
            // neither kind of model, and one not yet built is null and starts fresh anyway.
            if (!progressive_ || (k.S.Ss == 0 && k.S.Ah == 0)) {
                if (auto& m = dcModels_[static_cast<std::size_t>(c.DcTable & 3)]) m->Clear();
                c.DcPredictor = 0;
                c.DcContext = 0;
            }
            if (!progressive_ || k.S.Ss > 0)
                if (auto& m = acModels_[static_cast<std::size_t>(c.AcTable & 3)]) m->Clear();
        }
    };
    // `ci` is the index of c and `v` is by % c.V, which the callers know without a division per
    // block.
    auto block = [&](std::size_t ci, JpegComponent& c, std::int64_t bx, std::int64_t by, std::int64_t v) {
        if (bx >= c.PaddedBlocksPerLine || by >= c.PaddedBlockRows)
            Ungueltig("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
        // While streaming, a block is placed within its MCU row, otherwise within the whole frame.
        // For V 2, 14 blocks per line, by 5 and bx 3 that is 1 * 14 + 3 = 17 against 5 * 14 + 3 =
        // 73.
        const std::int64_t inZeile = v * c.PaddedBlocksPerLine + bx;
        std::int32_t* b =
            gestreamt_ ? zeilen[ci].data() + static_cast<std::size_t>(inZeile * 64)
                       : c.Coefficients.data() + static_cast<std::size_t>((by * c.PaddedBlocksPerLine + bx) * 64);
        if (arithmetic_) {
            DecodeBlockArithmetic(k, c, b);
        } else {
            DecodeBlockHuffman(k, c, b);
            if (k.Quant) mitAc[ci][static_cast<std::size_t>(inZeile)] = k.HatteAc;
        }
    };

    std::int32_t zaehler = 0;
    // Called before each unit: a block in a single-component scan, an MCU otherwise. Restarting
    // ahead of the next unit means no marker is expected after the last one; with interval 4 the
    // first restart comes before the fifth unit.
    auto vorEinheit = [&] {
        if (restartInterval > 0 && zaehler == restartInterval) {
            restart();
            zaehler = 0;
        }
        ++zaehler;
    };
    // Past the end of the data the coder reads zeros, so a file cut short would still decode to
    // a whole picture of its declared size: a scan whose first row needed more made-up data than
    // complete data leave is refused (as a Huffman scan refuses any cut), a later cut keeps the
    // rows decoded so far. A file that ends right after its last scan decodes.
    auto ersteZeileFertig = [&] {
        if (arithmetic_ && k.Arith->DatenFehlen())
            Ungueltig("Arithmetischer JPEG-Scan: die Daten enden vor seiner ersten Zeile.");
    };
    if (k.S.Komponenten.size() == 1) {
        JpegComponent& c = components_[k.S.Komponenten[0]];
        // A scan of one component codes only the plain grid, in raster order and without MCU
        // padding; blocks beyond it get no data.
        for (std::int32_t by = 0; by < c.BlockRows; ++by) {
            const std::int32_t v = by % c.V;
            for (std::int32_t bx = 0; bx < c.BlocksPerLine; ++bx) {
                vorEinheit();
                block(k.S.Komponenten[0], c, bx, by, v);
            }
            if (by == 0) ersteZeileFertig();
            if (gestreamt_) zeileFertig(c, by);
        }
        // The padding rows no scan reaches hold zero coefficients.
        if (gestreamt_)
            for (std::int32_t by = c.BlockRows; by < c.PaddedBlockRows; ++by) zeileFertig(c, by);
        wandler_.reset();
        return;
    }
    const std::int32_t mcusX = AufDurch(width_, 8 * maxH_);
    const std::int32_t mcusY = AufDurch(height_, 8 * maxV_);
    for (std::int32_t my = 0; my < mcusY; ++my) {
        for (std::int32_t mx = 0; mx < mcusX; ++mx) {
            vorEinheit();
            // Inside an MCU the components come in the order of the scan header, each with V rows
            // of H blocks: factors 2x2, 1x1 and 1x1 make 4 + 1 + 1 = 6 blocks.
            for (std::size_t i : k.S.Komponenten) {
                JpegComponent& c = components_[i];
                for (std::int32_t v = 0; v < c.V; ++v)
                    for (std::int32_t h = 0; h < c.H; ++h)
                        block(i, c, std::int64_t{mx} * c.H + h, std::int64_t{my} * c.V + v, v);
            }
        }
        if (my == 0) ersteZeileFertig();
        // A streamed scan names every component, so after each MCU row all the row buffers are
        // complete and must be reconstructed before the next row reuses them.
        if (gestreamt_)
            for (JpegComponent& c : components_)
                for (std::int32_t v = 0; v < c.V; ++v) zeileFertig(c, my * c.V + v);
    }
    wandler_.reset();
}

void JpegFrame::DecodeBlockHuffman(Kontext& k, JpegComponent& c, std::int32_t* block) {
    const Scan& s = k.S;
    // Refinement reads through k.Bits itself, so it must branch off before the local copy below is
    // made.
    if (progressive_ && s.Ss > 0 && s.Ah > 0) {
        DecodeAcRefine(k, Tabelle(*k.Dc, *k.Ac, c.DcTable, c.AcTable, true), block);
        return;
    }
    // A local copy the compiler keeps in registers; it goes back when the block is done (after
    // an error the scan is given up, so the reader's state no longer counts).
    JpegBitReader bits = *k.Bits;
    // Always inlined: a call would take the address of the reader and keep it out of registers.
    const auto dc = [&]() __attribute__((always_inline)) {
        const JpegHuffmanTable& tafel = Tabelle(*k.Dc, *k.Ac, c.DcTable, c.AcTable, false);
        // Zero means the short way gave no result and the symbol is decoded in two steps.
        // Otherwise the difference sits in the upper 16 bits.
        if (const std::int32_t e = tafel.DecodeDifferenz(bits); e != 0) {
            c.DcPredictor = Plus(c.DcPredictor, e >> 16);
            return;
        }
        const int t = tafel.Decode(bits);
        if (t > 15) Ungueltig("Ungueltige DC-Kategorie " + std::to_string(t) + ".");
        // t is the number of bits that follow. Extend turns them into a signed value: for t 3 the
        // bits 101 give 5, while 010 gives 2 - 7 = -5.
        c.DcPredictor = Plus(c.DcPredictor, JpegBitReader::Extend(static_cast<std::int32_t>(bits.Receive(t)), t));
    };
    if (!progressive_) {
        dc();
        // Streamed: dequantised (wrapping in 32 bits) straight into natural order.
        const std::int32_t* q = k.Quant ? (*k.Quant)[static_cast<std::size_t>(c.Tq)]->data() : nullptr;
        auto setze = [&](int i, std::int32_t v) {
            if (q == nullptr) {
                block[i] = v;
                return;
            }
            block[Zickzack[static_cast<std::size_t>(i)]] = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(q[static_cast<std::size_t>(i)]));
        };
        setze(0, c.DcPredictor);
        // A local flag, which the coefficient stores cannot force back to memory.
        bool hatteAc = false;
        const JpegHuffmanTable& ac = Tabelle(*k.Dc, *k.Ac, c.DcTable, c.AcTable, true);
        for (int i = 1; i <= 63;) {
            // The packed result holds the zero run in bits 8 to 11 and the value above bit 15:
            // 0x00050200 at i = 1 skips 2, stores 5 at index 3 and goes on at 4.
            if (const std::int32_t e = ac.DecodeWert(bits); e != 0) {
                i += (e >> 8) & 15;
                if (i > 63) Ungueltig("AC-Koeffizient zeigt ueber das Blockende hinaus.");
                setze(i, e >> 16);
                hatteAc = true;
                ++i;
                continue;
            }
            const int rs = ac.Decode(bits);
            // High half: zeros to skip; low half: number of value bits. With n = 0, r = 15 stands
            // for 16 zeros and any other r ends the block, leaving the rest untouched.
            const int r = rs >> 4, n = rs & 15;
            if (n != 0) {
                i += r;
                if (i > 63) Ungueltig("AC-Koeffizient zeigt ueber das Blockende hinaus.");
                setze(i, JpegBitReader::Extend(static_cast<std::int32_t>(bits.Receive(n)), n));
                hatteAc = true;
                ++i;
            } else if (r == 15) {
                i += 16;
            } else {
                break;
            }
        }
        k.HatteAc = hatteAc;
        *k.Bits = bits;
        return;
    }
    if (s.Ss == 0) {
        // The predictor stays unshifted and only the stored value is scaled: 5 with Al 1 is stored
        // as 10. A later pass with Al 0 ORs in one more bit and makes it 11; in two's complement
        // this also fits negative values, where -10 becomes -9.
        if (s.Ah == 0) {
            dc();
            block[0] = Links(c.DcPredictor, s.Al);
        } else if (bits.ReadBit()) {
            block[0] |= std::int32_t{1} << s.Al;
        }
        *k.Bits = bits;
        return;
    }
    const JpegHuffmanTable& ac = Tabelle(*k.Dc, *k.Ac, c.DcTable, c.AcTable, true);
    // This block lies in an end-of-band run and has no bits of its own. Nothing was read through
    // the local copy, so it need not be written back.
    if (eobRun_ > 0) {
        --eobRun_;
        return;
    }
    for (int i = s.Ss; i <= s.Se;) {
        if (const std::int32_t e = ac.DecodeWert(bits); e != 0) {
            i += (e >> 8) & 15;
            if (i > s.Se) Ungueltig("AC-Koeffizient zeigt ueber den Spektralbereich hinaus.");
            block[i] = Links(e >> 16, s.Al);
            ++i;
            continue;
        }
        const int rs = ac.Decode(bits);
        const int r = rs >> 4, n = rs & 15;
        if (n != 0) {
            i += r;
            if (i > s.Se) Ungueltig("AC-Koeffizient zeigt ueber den Spektralbereich hinaus.");
            block[i] = Links(JpegBitReader::Extend(static_cast<std::int32_t>(bits.Receive(n)), n), s.Al);
            ++i;
        } else if (r == 15) {
            i += 16;
        } else {
            // The run covers this block and the number left in eobRun_: r 3 with the bits 010
            // gives 8 - 1 + 2 = 9 more blocks.
            eobRun_ = (1 << r) - 1 + static_cast<std::int32_t>(bits.Receive(r));
            break;
        }
    }
    *k.Bits = bits;
}

void JpegFrame::DecodeAcRefine(Kontext& k, const JpegHuffmanTable& ac, std::int32_t* block) {
    JpegBitReader& bits = *k.Bits;
    const Scan& s = k.S;
    const std::int32_t p = std::int32_t{1} << s.Al;
    // A set bit moves the coefficient away from zero by p: for Al 1, 8 becomes 10 and -8 becomes
    // -10. The bit is read first in any case, so the stream stays in step even if the coefficient
    // already has bit p.
    auto korrektur = [&](std::int32_t& koeff) {
        if (bits.ReadBit() && (static_cast<std::uint32_t>(koeff) & static_cast<std::uint32_t>(p)) == 0)
            koeff += koeff >= 0 ? p : -p;
    };
    // Inside an end-of-band run no symbol is read and the block goes straight to state 4, where
    // existing coefficients still take their bits.
    if (refineState_ == 0 && eobRun_ > 0) {
        --eobRun_;
        refineState_ = 4;
    }
    // Locals, since the stores into the block could otherwise alias the members.
    int zustand = refineState_;
    std::int32_t lauf = refineZeroRun_;
    const int se = s.Se;
    // The states: 0 reads a symbol; 1 (after ZRL) and 2 (before a new coefficient) pass a run of
    // zeros; 3 looks for the zero that takes the new coefficient; 4 (end of band) refines the
    // rest. Each state runs as a loop of its own until it changes.
    int i = s.Ss;
    while (i <= se) {
        switch (zustand) {
            case 0: {
                const int rs = ac.Decode(bits);
                const int r = rs >> 4, n = rs & 15;
                if (n == 1) {
                    // The sign bit follows the symbol directly, ahead of the correction bits, so
                    // the value is read here and kept until state 3 finds its place.
                    refineValue_ = bits.ReadBit() ? p : -p;
                    lauf = r;
                    zustand = r > 0 ? 2 : 3;
                } else if (n == 0 && r == 15) {
                    lauf = 16;
                    zustand = 1;
                } else if (n == 0) {
                    eobRun_ = (1 << r) - 1 + static_cast<std::int32_t>(bits.Receive(r));
                    zustand = 4;
                } else {
                    Ungueltig("Bei der Verfeinerung darf ein neuer Koeffizient nur ein Bit gross sein.");
                }
                break;
            }
            case 1:
            case 2:
                for (; i <= se; ++i) {
                    // Only zeros use up the run; non-zero coefficients on the way take a
                    // correction bit instead. The explicit ++i below is needed because break
                    // leaves out the loop's own step.
                    if (block[i] != 0) {
                        korrektur(block[i]);
                    } else if (--lauf == 0) {
                        zustand = zustand == 2 ? 3 : 0;
                        ++i;
                        break;
                    }
                }
                break;
            case 3:
                for (; i <= se; ++i) {
                    if (block[i] != 0) {
                        korrektur(block[i]);
                    } else {
                        block[i] = refineValue_;
                        zustand = 0;
                        ++i;
                        break;
                    }
                }
                break;
            default:
                for (; i <= se; ++i)
                    if (block[i] != 0) korrektur(block[i]);
                break;
        }
    }
    // State 4 ends with its block, because eobRun_ counts the blocks still to come. Any other
    // state is kept together with its run for the next call.
    refineState_ = zustand == 4 ? 0 : zustand;
    refineZeroRun_ = lauf;
}

void JpegFrame::DecodeBlockArithmetic(Kontext& k, JpegComponent& c, std::int32_t* block) {
    JpegArithmeticDecoder& d = *k.Arith;
    const Scan& s = k.S;
    const auto dcIndex = static_cast<std::size_t>(c.DcTable & 3);
    const auto acIndex = static_cast<std::size_t>(c.AcTable & 3);
    auto dcModel = [&]() -> JpegArithmeticDcModel& {
        // Built on first use in a scan. Components with the same table index share one model and
        // so its statistics.
        auto& m = dcModels_[dcIndex];
        if (!m) m = std::make_unique<JpegArithmeticDcModel>((*k.L)[dcIndex], (*k.U)[dcIndex]);
        return *m;
    };
    auto acModel = [&]() -> JpegArithmeticAcModel& {
        auto& m = acModels_[acIndex];
        if (!m) m = std::make_unique<JpegArithmeticAcModel>((*k.Kx)[acIndex]);
        return *m;
    };
    auto dc = [&](int shift) {
        const std::int32_t diff = dcModel().DecodeDiff(d, c.DcContext);
        c.DcPredictor = ArithmetischerDc(c.DcPredictor, diff);
        block[0] = Links(c.DcPredictor, shift);
    };
    // DC must come before AC, as both take their data from the same coder in file order.
    if (!progressive_) {
        dc(0);
        acModel().DecodeBand(d, block, 1, 63, 0);
    } else if (s.Ss > 0) {
        if (s.Ah == 0)
            acModel().DecodeBand(d, block, s.Ss, s.Se, s.Al);
        else
            acModel().DecodeBandRefine(d, block, s.Ss, s.Se, s.Al);
    } else if (s.Ah == 0) {
        dc(s.Al);
    } else if (d.DecodeFixed()) {
        block[0] |= std::int32_t{1} << s.Al;
    }
}

}  // namespace orvane::bilder::jpeg
