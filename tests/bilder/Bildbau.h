/*
 * Test images are put together as a growing byte buffer: the Haenge overloads append, the U16 and
 * U32 writers split integers on top of them, and Chunk frames a payload. Png chains Ihdr, Zlib and
 * Chunk into a complete file. For comparison, Lies loads a file whole and PamAlsRgba reduces a PAM
 * image to four bytes per pixel. The functions share no state, and being inline they can be
 * included by several test sources.
 */
#pragma once

// Builds small image files for the decoder tests and reads the committed reference output.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "plattform/Krypto.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"

namespace orvane::bilder::test {

using plattform::Bytes;

// A file that cannot be opened gives an empty result and no exception, so a wrong path shows up
// only in what the caller does with the bytes.
inline Bytes Lies(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(ein), {});
}

inline std::filesystem::path Fixtur(const std::string& format, const std::string& name) {
    return std::filesystem::path(orvane::orte::Testdaten) / "bilder" / format / name;
}

// Values are cut to their low eight bits.
inline void Haenge(Bytes& aus, std::initializer_list<int> bytes) {
    for (int b : bytes) aus.push_back(static_cast<std::uint8_t>(b));
}
inline void Haenge(Bytes& aus, const Bytes& mehr) { aus.insert(aus.end(), mehr.begin(), mehr.end()); }
inline void U32Be(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); }
inline void U16Le(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v & 255), int(v >> 8 & 255)}); }
inline void U32Le(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)}); }

// n goes in as the buffer's capacity, the worst case from compressBound, and comes back as the
// length actually written, which the resize then applies.
inline Bytes Zlib(const Bytes& roh) {
    uLongf n = compressBound(static_cast<uLong>(roh.size()));
    Bytes aus(n);
    compress2(aus.data(), &n, roh.data(), static_cast<uLong>(roh.size()), 9);
    aus.resize(n);
    return aus;
}

// One chunk; the CRC is written as zeros unless asked for (the decoder ignores it).
inline void Chunk(Bytes& aus, const char* typ, const Bytes& daten) {
    U32Be(aus, static_cast<std::uint32_t>(daten.size()));
    aus.insert(aus.end(), typ, typ + 4);
    Haenge(aus, daten);
    Bytes typUndDaten(typ, typ + 4);
    Haenge(typUndDaten, daten);
    // The CRC is computed for every chunk over type and data but not over the length field, hence
    // the joined copy.
    U32Be(aus, static_cast<std::uint32_t>(crc32(0, typUndDaten.data(), static_cast<uInt>(typUndDaten.size()))));
}

// 4 + 4 + 5 = 13 bytes; the two fixed zeros are the compression and filter methods.
inline Bytes Ihdr(std::uint32_t w, std::uint32_t h, int tiefe, int typ, int interlace = 0) {
    Bytes d;
    U32Be(d, w);
    U32Be(d, h);
    Haenge(d, {tiefe, typ, 0, 0, interlace});
    return d;
}

inline Bytes PngSignatur() { return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}; }

// A PNG with the given rows (each with its filter byte) and extra chunks before IDAT.
inline Bytes Png(std::uint32_t w, std::uint32_t h, int tiefe, int typ, const Bytes& zeilen,
                 const std::vector<std::pair<std::string, Bytes>>& vorher = {}) {
    Bytes aus = PngSignatur();
    Chunk(aus, "IHDR", Ihdr(w, h, tiefe, typ));
    for (const auto& [t, d] : vorher) Chunk(aus, t.c_str(), d);
    Chunk(aus, "IDAT", Zlib(zeilen));
    Chunk(aus, "IEND", {});
    return aus;
}

// A PAM file as 8-bit RGBA: 16-bit samples by their high byte, small maxvals stretched.
inline Bytes PamAlsRgba(const Bytes& pam, int& breite, int& hoehe) {
    const std::string text(pam.begin(), pam.end());
    const std::size_t ende = text.find("ENDHDR\n");
    std::istringstream kopf(text.substr(0, ende));
    std::string wort;
    int tiefe = 0, max = 0;
    while (kopf >> wort) {
        if (wort == "WIDTH") kopf >> breite;
        else if (wort == "HEIGHT") kopf >> hoehe;
        else if (wort == "DEPTH") kopf >> tiefe;
        else if (wort == "MAXVAL") kopf >> max;
    }
    // Skips the seven characters of "ENDHDR\n" to the first sample byte.
    std::size_t p = ende + 7;
    Bytes aus;
    for (int i = 0; i < breite * hoehe; ++i) {
        int s[4] = {0, 0, 0, 255};
        for (int k = 0; k < tiefe; ++k) {
            // Two-byte samples are big-endian, and the second byte must be consumed even though
            // only the first survives: 0x12 0x34 gives 0x12. With a maxval of 15, a 7 becomes 7 *
            // 255 / 15 = 119.
            int v = pam[p++];
            if (max > 255) v = (v << 8 | pam[p++]) >> 8;
            else if (max < 255) v = v * 255 / max;
            s[k] = v;
        }
        // Depths 1 and 2 are grey without and with alpha. The alpha sits in s[1], so it must be
        // saved before the grey value is spread over it.
        if (tiefe <= 2) {
            const int a = tiefe == 2 ? s[1] : 255;
            s[1] = s[2] = s[0];
            s[3] = a;
        }
        Haenge(aus, {s[0], s[1], s[2], s[3]});
    }
    return aus;
}

using attrappen::Meldung;

}  // namespace orvane::bilder::test
