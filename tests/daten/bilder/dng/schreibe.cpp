// Writes the DNG fixtures with the tests' DNG writer; built and run by erzeuge.sh.
#include <cstdint>
#include <fstream>
#include <string>

#include "tests/bilder/DngSchreiber.h"

using orvane::bilder::test::DngEntwurf;

namespace {

// Fills the draft with pseudo-random samples and writes it out. The draft is taken by value, so
// the caller's copy keeps its own samples.
void Schreibe(const std::string& name, DngEntwurf e, std::uint32_t saat) {
    e.Proben.resize(static_cast<std::size_t>(e.Breite) * static_cast<std::size_t>(e.Hoehe));
    for (auto& v : e.Proben) {
        // A linear congruential step that wraps modulo 2^32. The same seed gives the same samples,
        // so a fixture can be rebuilt.
        saat = saat * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat after short periods in such a
        // generator. The mask keeps samples in range: 10 bits allow 0 to 1023.
        v = static_cast<std::uint16_t>((saat >> 8) & ((1u << e.Bits) - 1));
    }
    const auto d = orvane::bilder::test::SchreibeDng(e);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

}  // namespace

int main() {
    DngEntwurf e;
    e.Breite = 38;
    e.Hoehe = 26;
    // Derives a variant from the common 38 x 26 draft, leaving the draft itself unchanged. With 5,
    // 7 or 9 rows per strip, 26 rows leave a shorter last strip.
    const auto mit = [&](int bits, bool be, bool kacheln, bool verlustfrei, int zeilen) {
        DngEntwurf x = e;
        x.Bits = bits;
        x.BigEndian = be;
        x.Kacheln = kacheln;
        x.Verlustfrei = verlustfrei;
        x.ZeilenJeStreifen = zeilen;
        // dcraw reads uncompressed data as one run of rows from the first block: one tile only.
        if (kacheln && !verlustfrei) {
            x.KachelBreite = x.Breite;
            x.KachelHoehe = x.Hoehe;
        }
        return x;
    };
    Schreibe("streifen08le.dng", mit(8, false, false, false, 5), 1);
    Schreibe("streifen10be.dng", mit(10, true, false, false, 7), 2);
    Schreibe("streifen12le.dng", mit(12, false, false, false, 0), 3);
    Schreibe("kacheln12be.dng", mit(12, true, true, false, 0), 4);
    Schreibe("kacheln14le.dng", mit(14, false, true, false, 0), 5);
    Schreibe("streifen16be.dng", mit(16, true, false, false, 9), 6);
    Schreibe("kacheln16le.dng", mit(16, false, true, false, 0), 7);
    Schreibe("verlustfrei14le.dng", mit(14, false, true, true, 0), 8);
    Schreibe("verlustfrei16be.dng", mit(16, true, false, true, 0), 9);
    // The same settings as streifen12le.dng; just the RohInIfd0 flag and the seed differ.
    DngEntwurf ifd0 = mit(12, false, false, false, 0);
    ifd0.RohInIfd0 = true;
    Schreibe("ohnesub12le.dng", ifd0, 10);
    return 0;
}
