/*
 * Turns the bytes of an ICC profile into an `IccProfile` and answers questions about its tags.
 * `Parse` checks size and signature on the caller's bytes, copies the declared part, and reads the
 * tag table and header fields from that copy through `Leser`; the first unusable value ends it
 * with `UngueltigeDaten`. `TagData` returns views into the copy, so they must not outlive the
 * profile. `TextOf` builds on it, picks a decoder by the type signature inside the tag, and turns
 * a failed range check into "no text" instead of an error.
 */
#include "bilder/farbe/IccProfile.h"

#include <algorithm>

#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

using plattform::UngueltigeDaten;

// The 128-byte header plus the 4-byte tag count behind it, so the first tag table entry starts
// here.
constexpr std::size_t Kopf = 132;
// At 12 bytes an entry this limits the tag table to 49152 bytes.
constexpr std::int64_t HoechstensTags = 4096;

// Range-checked reads over the profile bytes, with the profile's own message.
struct Leser {
    std::span<const std::uint8_t> Daten;

    // The range is half open: `b` is one past the last byte, and an empty range passes even at the
    // very end. Both signed tests come first, so `b` can't be negative when it is cast to
    // unsigned.
    void Pruefe(std::int64_t a, std::int64_t b) const {
        if (a < 0 || b < a || static_cast<std::uint64_t>(b) > Daten.size())
            throw UngueltigeDaten("ICC-Profil: Zugriff auf Byte " + std::to_string(a) + ".." + std::to_string(b) +
                                  " liegt ausserhalb der Daten.");
    }
    std::uint32_t U32(std::int64_t p) const {
        Pruefe(p, p + 4);
        const auto* b = Daten.data() + p;
        // Big-endian. The bytes are widened to unsigned before the shift because a plain `uint8_t`
        // becomes a signed `int`, where a top byte of 0x80 or more would run into the sign bit.
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    }
    // Values of 2^31 or more count as -1.
    std::int32_t Signiert(std::int64_t p) const {
        const auto wert = U32(p);
        // One lower-bound test in the caller then rejects oversized sizes, counts, offsets and
        // lengths along with the ones that are too small.
        return wert >= 0x80000000u ? -1 : static_cast<std::int32_t>(wert);
    }
    // The cast to signed keeps negative numbers: 0xFFFF0000 gives -1.0, and 63190 gives about
    // 0.9642.
    double S15Fixed16(std::int64_t p) const { return static_cast<std::int32_t>(U32(p)) / 65536.0; }
    // The result has exactly `n` characters, zero bytes included, so callers may index it without
    // a length test. A negative `n` fails the range check.
    std::string Ascii(std::int64_t p, std::int64_t n) const {
        Pruefe(p, p + n);
        std::string text;
        for (std::int64_t i = 0; i < n; ++i) {
            const auto b = Daten[static_cast<std::size_t>(p + i)];
            text += b > 127 ? '?' : static_cast<char>(b);
        }
        return text;
    }
};

// Zeros inside the text stay; just the padding or terminator at the end goes.
std::string OhneNullAmEnde(std::string text) {
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which `Utf16Be` ensures before
// calling. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AnhaengenUtf8(std::string& text, char32_t z) {
    if (z < 0x80) {
        text += static_cast<char>(z);
    } else if (z < 0x800) {
        text += static_cast<char>(0xC0 | (z >> 6));
        text += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        text += static_cast<char>(0xE0 | (z >> 12));
        text += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (z >> 18));
        text += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// UTF-16 big-endian; unpaired surrogates become U+FFFD, a trailing odd byte is dropped.
std::string Utf16Be(std::span<const std::uint8_t> b) {
    std::string text;
    const std::size_t n = b.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t z = static_cast<char32_t>((b[2 * i] << 8) | b[2 * i + 1]);
        if (z >= 0xD800 && z < 0xDC00 && i + 1 < n) {
            const char32_t t = static_cast<char32_t>((b[2 * i + 2] << 8) | b[2 * i + 3]);
            if (t >= 0xDC00 && t < 0xE000) {
                // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // U+1F600. The extra `++i` consumes the second half.
                z = 0x10000 + ((z - 0xD800) << 10) + (t - 0xDC00);
                ++i;
            } else {
                // `i` is not moved on here, so the unit after a lone high surrogate is still
                // decoded for itself.
                z = 0xFFFD;
            }
        } else if (z >= 0xD800 && z < 0xE000) {
            z = 0xFFFD;
        }
        if (z == 0) {
            text += '\0';
            continue;
        }
        AnhaengenUtf8(text, z);
    }
    return text;
}

// The character count at byte 8 includes the terminator, so "abc" is stored with 4 and a count of
// 1 means no text. A count that reaches past the tag gives no text rather than a shortened one.
std::optional<std::string> Beschreibung(const Leser& tag) {
    if (tag.Daten.size() <= 11) return std::nullopt;
    const std::int64_t n = tag.U32(8);
    if (n <= 1 || static_cast<std::uint64_t>(12 + n) > tag.Daten.size()) return std::nullopt;
    return OhneNullAmEnde(tag.Ascii(12, n));
}

// Takes the first record whose language is "en" in either case, whatever its country, and
// otherwise the first record of the table.
std::optional<std::string> Mehrsprachig(const Leser& tag) {
    const std::int64_t groesse = static_cast<std::int64_t>(tag.Daten.size());
    if (groesse <= 15) return std::nullopt;
    const std::int64_t anzahl = tag.U32(8);
    // The distance between records comes from the file and may exceed 12. The minimum of 12 keeps
    // the length at +4 and the offset at +8 inside the record. A tag of 100 bytes with 12-byte
    // records holds at most (100 - 16) / 12 = 7.
    const std::int64_t satz = tag.U32(12);
    // Both counts are 32-bit fields: their product can pass the 64-bit range, the quotient cannot.
    if (anzahl == 0 || satz < 12 || anzahl > (groesse - 16) / satz) return std::nullopt;
    std::int64_t gewaehlt = 16;
    for (std::int64_t k = 0; k < anzahl; ++k) {
        const std::int64_t p = 16 + k * satz;
        const auto sprache = tag.Ascii(p, 2);
        if ((sprache[0] == 'e' || sprache[0] == 'E') && (sprache[1] == 'n' || sprache[1] == 'N')) {
            gewaehlt = p;
            break;
        }
    }
    const std::int64_t laenge = tag.U32(gewaehlt + 4);
    // Counted from the start of the tag, like the length in bytes. An offset of 2^31 or more turns
    // negative here and is refused by the next test.
    const std::int64_t versatz = static_cast<std::int32_t>(tag.U32(gewaehlt + 8));
    if (laenge <= 0 || versatz < 0 || versatz + laenge > groesse) return std::nullopt;
    return OhneNullAmEnde(Utf16Be(tag.Daten.subspan(static_cast<std::size_t>(versatz), static_cast<std::size_t>(laenge))));
}

// The text starts behind the type signature and four more bytes. `TextOf` has already required 8
// bytes, so the length passed on is not negative.
std::optional<std::string> Klartext(const Leser& tag) {
    auto text = OhneNullAmEnde(tag.Ascii(8, static_cast<std::int64_t>(tag.Daten.size()) - 8));
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

IccProfile IccProfile::Parse(std::span<const std::uint8_t> daten) {
    if (daten.size() < Kopf)
        throw UngueltigeDaten("ICC-Profil: die Daten sind mit " + std::to_string(daten.size()) +
                              " Byte zu kurz (Kopf und Tag-Zaehler brauchen 132).");
    // Reads the caller's buffer just until the declared size is known; from then on `leser` works
    // on the copy.
    Leser alles{daten};
    if (alles.Ascii(36, 4) != "acsp")
        throw UngueltigeDaten("ICC-Profil: die Signatur 'acsp' bei Byte 36 fehlt — das sind keine ICC-Daten.");
    IccProfile p;
    p.Size = alles.Signiert(0);
    if (p.Size < static_cast<std::int32_t>(Kopf) || static_cast<std::uint64_t>(p.Size) > daten.size())
        throw UngueltigeDaten("ICC-Profil: die im Kopf angegebene Groesse " + std::to_string(p.Size) +
                              " passt nicht zu den " + std::to_string(daten.size()) + " gelieferten Bytes.");
    // Bytes behind the declared size are dropped, so later range checks measure against the
    // profile and not against a longer buffer. `leser` points into this vector, which therefore
    // must not be resized while parsing goes on.
    p.Bytes.assign(daten.begin(), daten.begin() + p.Size);
    const Leser leser{p.Bytes};

    const std::int64_t anzahl = leser.Signiert(128);
    if (anzahl < 0 || anzahl > HoechstensTags)
        throw UngueltigeDaten("ICC-Profil: unbrauchbare Tag-Anzahl " + std::to_string(anzahl) + ".");
    if (static_cast<std::int64_t>(Kopf) + 12 * anzahl > p.Size)
        throw UngueltigeDaten("ICC-Profil: die Tag-Tabelle mit " + std::to_string(anzahl) +
                              " Eintraegen reicht ueber das Profilende hinaus.");
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t e = static_cast<std::int64_t>(Kopf) + 12 * i;
        IccTag tag{.Signature = leser.Ascii(e, 4), .Offset = leser.Signiert(e + 4), .Length = leser.Signiert(e + 8)};
        // This check is what lets `TagData` cut out a tag without testing again. The sum is formed
        // in 64 bits because two large 32-bit values could overflow. A tag of length 0 is
        // accepted.
        if (tag.Offset < 128 || tag.Length < 0 || std::int64_t{tag.Offset} + tag.Length > p.Size)
            throw UngueltigeDaten("ICC-Profil: der Tag '" + tag.Signature + "' zeigt mit Versatz " +
                                  std::to_string(tag.Offset) + " und Laenge " + std::to_string(tag.Length) +
                                  " aus dem Profil hinaus.");
        if (tag.Length >= 4) tag.TypeSignature = leser.Ascii(tag.Offset, 4);
        p.TagTable.push_back(tag);
        // `emplace` leaves an existing entry alone, so the first of two equal signatures wins; an
        // assignment would keep the last.
        p.Tags.emplace(tag.Signature, tag);
    }

    auto cmm = leser.Ascii(4, 4);
    while (!cmm.empty() && (cmm.back() == '\0' || cmm.back() == ' ')) cmm.pop_back();
    p.PreferredCmm = std::move(cmm);
    p.MajorVersion = p.Bytes[8];
    // The minor version sits in the upper four bits: the bytes 02 40 read as 2.4.
    p.MinorVersion = p.Bytes[9] >> 4;
    const auto klasse = leser.Ascii(12, 4);
    const auto geraet = GeraeteklasseAus(klasse);
    if (!geraet) throw UngueltigeDaten("ICC-Profil: unbekannte Geraeteklasse '" + klasse + "'.");
    p.DeviceClass = *geraet;
    // Both fields share one lookup and one error path: byte 16 holds the colour space of the data,
    // byte 20 the connection space.
    for (auto [stelle, ziel] : {std::pair{16, &p.ColorSpace}, std::pair{20, &p.ConnectionSpace}}) {
        const auto signatur = leser.Ascii(stelle, 4);
        const auto raum = IccColorSpaceExtensions::AusSignatur(signatur);
        if (!raum) throw UngueltigeDaten("ICC-Profil: unbekannter Farbraum '" + signatur + "'.");
        *ziel = *raum;
    }
    const auto intent = leser.U32(64);
    // Tested before the cast, so a parsed profile holds one of the four named intents.
    if (intent > 3) throw UngueltigeDaten("ICC-Profil: unbekannter Wiedergabe-Intent " + std::to_string(intent) + ".");
    p.RenderingIntent = static_cast<IccRenderingIntent>(intent);
    for (int k = 0; k < 3; ++k) p.Illuminant[static_cast<std::size_t>(k)] = leser.S15Fixed16(68 + 4 * k);
    return p;
}

// Emptied first, so a failure can't leave an earlier profile behind. Other exceptions, such as a
// failed allocation, still reach the caller.
bool IccProfile::TryParse(std::span<const std::uint8_t> daten, std::optional<IccProfile>& profil) {
    profil.reset();
    try {
        profil = Parse(daten);
        return true;
    } catch (const UngueltigeDaten&) {
        return false;
    }
}

// A tag of length 0 also gives an empty span, so the result alone can't tell it from a missing
// tag. `Tags` decides that.
std::span<const std::uint8_t> IccProfile::TagData(std::string_view signatur) const {
    auto it = Tags.find(std::string(signatur));
    if (it == Tags.end()) return {};
    return std::span<const std::uint8_t>(Bytes).subspan(static_cast<std::size_t>(it->second.Offset),
                                                        static_cast<std::size_t>(it->second.Length));
}

// Tests for presence alone; the types and contents of the six tags are not looked at.
bool IccProfile::HasMatrixTrc() const {
    static constexpr std::array<const char*, 6> Noetig{"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"};
    return std::all_of(Noetig.begin(), Noetig.end(), [this](const char* s) { return Tags.contains(s); });
}

std::optional<std::string> IccProfile::TextOf(std::string_view signatur) const {
    const auto daten = TagData(signatur);
    // Eight bytes cover the type signature and the four bytes after it, the least that `Klartext`
    // needs for its subtraction.
    if (daten.size() < 8) return std::nullopt;
    const Leser tag{daten};
    try {
        const auto typ = tag.Ascii(0, 4);
        if (typ == "desc") return Beschreibung(tag);
        if (typ == "mluc") return Mehrsprachig(tag);
        if (typ == "text") return Klartext(tag);
    } catch (const UngueltigeDaten&) {
    }
    return std::nullopt;
}

std::string IccProfile::ToString() const {
    return TextOf("desc").value_or("(ohne Beschreibung)") + " — " + WertName(DeviceClass) + ", " +
           WertName(ColorSpace) + " (" + std::to_string(IccColorSpaceExtensions::ChannelCount(ColorSpace)) +
           " Kanaele) nach " + WertName(ConnectionSpace) + ", v" + std::to_string(MajorVersion) + "." +
           std::to_string(MinorVersion);
}

}  // namespace orvane::bilder::farbe
