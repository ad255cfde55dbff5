/*
 * Sets up the MQ decoder: transition tables indexed directly by context value, the initial
 * register state and the checked entry to decoding. The tables are built once, on first use, and
 * every decoder points into them.
 */
#include "bilder/jpeg2000/MqDecoder.h"

#include <array>

#include "bilder/jpeg2000/MqTabelle.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

namespace {

struct Tabellen {
    std::array<std::uint16_t, 94> qe{};
    std::array<std::uint8_t, 94> nachMps{};
    std::array<std::uint8_t, 94> nachLps{};
};

const Tabellen& Zustaende() {
    static const Tabellen t = [] {
        Tabellen z;
        for (int s = 0; s < 47; ++s) {
            for (int mps = 0; mps < 2; ++mps) {
                const int i = s * 2 + mps;
                z.qe[i] = MqTabelle[s].Qe;
                z.nachMps[i] = static_cast<std::uint8_t>(MqTabelle[s].Nmps * 2 + mps);
                // After an LPS, Switch flips the MPS bit: Nlps 1 and Switch 1 turn MPS 0 into
                // context 1 · 2 + 1 = 3.
                z.nachLps[i] = static_cast<std::uint8_t>(MqTabelle[s].Nlps * 2 + (mps ^ MqTabelle[s].Switch));
            }
        }
        return z;
    }();
    return t;
}

}  // namespace

std::uint16_t MqDecoder::Qe(int context) noexcept { return Zustaende().qe[static_cast<std::size_t>(context)]; }
int MqDecoder::NachMps(int context) noexcept { return Zustaende().nachMps[static_cast<std::size_t>(context)]; }
int MqDecoder::NachLps(int context) noexcept { return Zustaende().nachLps[static_cast<std::size_t>(context)]; }

MqDecoder::MqDecoder(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length) noexcept
    : qe_(Zustaende().qe.data()), nachMps_(Zustaende().nachMps.data()), nachLps_(Zustaende().nachLps.data()) {
    // The offset is clamped first so that the subtraction for the length cannot wrap around.
    if (offset > data.size()) offset = data.size();
    if (length > data.size() - offset) length = data.size() - offset;
    daten_ = data.data() + offset;
    laenge_ = length;
    // The first byte goes to bit 16 and ByteIn adds the second below it. Shifting by 7 uses up
    // that many of the counted bits, leaving ct_ at 1, or at 0 after a stuffed byte.
    c_ = static_cast<std::uint32_t>(ByteAt(0)) << 16;
    ByteIn();
    c_ <<= 7;
    ct_ -= 7;
    a_ = 0x8000;
}

int MqDecoder::Decode(std::span<std::int32_t> contexts, std::size_t index) {
    if (index >= contexts.size()) throw plattform::BereichsFehler("Kontextindex ausserhalb.", "index");
    // A context value from outside the table's 94 is taken modulo 94.
    std::int32_t& cx = contexts[index];
    // The unsigned cast keeps the remainder from being negative: -1 becomes 41. The reduced value
    // is written back to the caller's array.
    cx = static_cast<std::int32_t>(static_cast<std::uint32_t>(cx) % 94);
    return DecodeUnchecked(cx);
}

}  // namespace orvane::bilder::jpeg2000
