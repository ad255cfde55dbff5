/*
 * Turns the bytes of an animated cursor into decoded frames and a play order. A walk over the RIFF
 * chunks first gathers size, rates, sequence numbers and views of the icon data in one shared
 * record; no icon is decoded until the walk is over, so the order of the chunks in the file does
 * not matter. Decode then hands the icons to IcoDecoder one by one, keeps those that can be read
 * and checks the sequence against the number kept.
 */
#include "bilder/AniDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bilder/IcoDecoder.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

struct Gesammelt {
    std::int32_t breite = 0, hoehe = 0, rate = 0;
    std::vector<std::int32_t> raten, folge;
    bool mitRaten = false;
    // Views into the caller's bytes, not copies: they hold only as long as that input does.
    std::vector<ByteSicht> icons;
};

// A tail of fewer than four bytes is dropped: 10 bytes give two numbers.
std::vector<std::int32_t> Zahlen(const plattform::BigEndianLeser& l, std::size_t p, std::size_t n) {
    std::vector<std::int32_t> z;
    for (std::size_t i = 0; i + 4 <= n; i += 4) z.push_back(l.S32Le(static_cast<std::int64_t>(p + i)));
    return z;
}

bool Tag(ByteSicht b, std::size_t p, const char* t) { return b.size() - p >= 4 && std::memcmp(b.data() + p, t, 4) == 0; }

// Frame lists nested in frame lists are walked too, down to a depth that hostile files cannot
// turn into a stack overflow.
constexpr int Tiefengrenze = 8;

void LiesBloecke(const plattform::BigEndianLeser& l, std::size_t p, std::size_t ende, Gesammelt& g, int tiefe) {
    const ByteSicht b = l.Daten();
    while (ende - p >= 8 && p < ende) {
        const std::size_t groesse = l.U32Le(static_cast<std::int64_t>(p + 4));
        const std::size_t d = p + 8;
        // A chunk that claims more than is left ends this walk; what was gathered before it stays.
        if (groesse > ende - d) return;
        if (Tag(b, p, "anih")) {
            if (groesse >= 36) {
                g.breite = l.S32Le(static_cast<std::int64_t>(d + 12));
                g.hoehe = l.S32Le(static_cast<std::int64_t>(d + 16));
                g.rate = l.S32Le(static_cast<std::int64_t>(d + 28));
            }
        } else if (Tag(b, p, "rate")) {
            g.raten = Zahlen(l, d, groesse);
            g.mitRaten = true;
        } else if (Tag(b, p, "seq ")) {
            g.folge = Zahlen(l, d, groesse);
        } else if (Tag(b, p, "LIST")) {
            if (groesse >= 4 && tiefe < Tiefengrenze && Tag(b, d, "fram")) LiesBloecke(l, d + 4, d + groesse, g, tiefe + 1);
        } else if (Tag(b, p, "icon")) {
            if (groesse > 6) g.icons.push_back(b.subspan(d, groesse));
        }
        // RIFF pads chunks to even length: a size of 5 moves on by 8 + 6 bytes.
        const std::size_t naechst = d + groesse + (groesse % 2);
        if (naechst > ende) return;
        p = naechst;
    }
}

}  // namespace

AniCursor AniDecoder::Decode(ByteSicht bytes) {
    if (bytes.size() <= 11 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "ACON", 4) != 0)
        throw UngueltigeDaten("Kein animierter Zeiger: RIFF/ACON fehlt.");
    const plattform::BigEndianLeser l(bytes, "Animierter Zeiger abgeschnitten.");
    // The size field does not count the first eight bytes. The sum is formed in 64 bits, since a
    // field near the 32-bit maximum would otherwise wrap to a tiny end.
    const std::size_t ende = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{l.U32Le(4)} + 8, bytes.size()));
    Gesammelt g;
    if (ende > 12) LiesBloecke(l, 12, ende, g, 0);
    if (g.icons.empty()) throw UngueltigeDaten("Animierter Zeiger ohne brauchbare Einzelbilder.");
    auto frames = std::make_shared<std::vector<AniFrame>>();
    for (std::size_t i = 0; i < g.icons.size(); ++i) {
        try {
            const auto eintraege = IcoDecoder::DecodeAll(g.icons[i]);
            const auto& erstes = eintraege.front();
            const std::int32_t rate = g.mitRaten && g.raten.size() > i ? g.raten[i] : g.rate;
            frames->push_back({erstes.Image, erstes.HotspotX, erstes.HotspotY, rate});
        } catch (const UngueltigeDaten&) {
        } catch (const plattform::NichtUnterstuetzt&) {
        }
    }
    if (frames->empty()) throw UngueltigeDaten("Animierter Zeiger: kein Einzelbild liess sich lesen.");
    auto folge = std::make_shared<std::vector<std::int32_t>>();
    for (const std::int32_t k : g.folge)
        if (k >= 0 && static_cast<std::size_t>(k) < frames->size()) folge->push_back(k);
    // Without one usable index the frames play once each in file order.
    if (folge->empty())
        for (std::size_t i = 0; i < frames->size(); ++i) folge->push_back(static_cast<std::int32_t>(i));
    const auto& erstes = *frames->front().Image;
    return {g.breite > 0 ? g.breite : erstes.Width(), g.hoehe > 0 ? g.hoehe : erstes.Height(), std::move(frames),
            std::move(folge)};
}

}  // namespace orvane::bilder
