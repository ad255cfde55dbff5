/*
 * Supplies the binary decisions for the arithmetic JPEG models. Each decision first renormalises,
 * pulling in bytes as needed, then splits the interval and adapts the caller's statistics byte.
 * Once a marker or the end is met, zero bytes are delivered until Restart finds the next restart
 * marker.
 */
#include "bilder/jpeg/JpegArithmeticDecoder.h"

#include "bilder/jpeg/JpegTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

// Table D.2 plus the fixed state 113 that stays at about one half for good.
QmZustand Zustand(std::size_t index) {
    if (index < QmZustaende.size()) return QmZustaende[index];
    if (index == 113) return QmZustand{0x5A1D, 113, 113, 0};
    throw plattform::BereichsFehler("Ungueltiger Zustand des arithmetischen Dekodierers.", "index");
}

}  // namespace

JpegArithmeticDecoder::JpegArithmeticDecoder(plattform::ByteSicht daten, std::size_t start)
    : daten_(daten), position_(start) {
    if (start >= daten.size()) throw plattform::UngueltigeDaten("Arithmetisch kodierte JPEG-Entropiedaten fehlen.");
}

std::uint32_t JpegArithmeticDecoder::HoleByte() {
    if (markerMet_) {
        // A marker position equal to the data size stands for the end of the data; only then do
        // zeros count as made up.
        if (markerPosition_ == static_cast<std::int64_t>(daten_.size())) ++erfunden_;
        return 0;
    }
    if (position_ >= daten_.size()) {
        markerMet_ = true;
        markerPosition_ = static_cast<std::int64_t>(daten_.size());
        ++erfunden_;
        return 0;
    }
    const std::uint8_t b = daten_[position_++];
    if (b != 0xFF) return b;
    while (position_ < daten_.size() && daten_[position_] == 0xFF) ++position_;
    if (position_ < daten_.size() && daten_[position_] == 0x00) {
        ++position_;
        return 0xFF;
    }
    markerMet_ = true;
    // Points at the FF directly before the marker code, where Restart begins its search.
    markerPosition_ = static_cast<std::int64_t>(position_) - 1;
    return 0;
}

// T.81 D.2 with the renormalisation done at the start of the next decision.
int JpegArithmeticDecoder::DecodeBit(std::uint8_t* statistics, std::size_t index) {
    // c_ carries ct_ extra low bits, so a_ is scaled by ct_ for comparison instead of shifting c_
    // each time. From the start state ct_ = -16 two bytes are loaded: ct_ is -8 after the first
    // and 0 after the second, when a_ is set to 0x8000 and doubled to 0x10000.
    while (a_ < 0x8000u) {
        if (--ct_ < 0) {
            c_ = (c_ << 8) | HoleByte();
            ct_ += 8;
            if (ct_ < 0 && ++ct_ == 0) a_ = 0x8000u;
        }
        a_ <<= 1;
    }
    std::uint8_t& s = statistics[index];
    const QmZustand z = Zustand(s & 0x7Fu);
    const int mps = s >> 7;
    const std::uint32_t qe = z.Qe;
    a_ -= qe;
    const std::uint32_t t = a_ << ct_;
    auto lps = [&] {
        s = static_cast<std::uint8_t>(z.NaechsterLps | ((z.Wechsel ? mps ^ 1 : mps) << 7));
        return 1 - mps;
    };
    auto mpsWeiter = [&] {
        s = static_cast<std::uint8_t>(z.NaechsterMps | (mps << 7));
        return mps;
    };
    if (c_ < t) {
        // No renormalisation is due, so the state stays as it is. Below 0x8000 the smaller part
        // belongs to the less probable symbol, hence the exchange when a_ < qe.
        if (a_ >= 0x8000u) return mps;
        return a_ < qe ? lps() : mpsWeiter();
    }
    c_ -= t;
    const bool warLps = a_ >= qe;
    a_ = qe;
    return warLps ? lps() : mpsWeiter();
}

void JpegArithmeticDecoder::Restart() {
    std::size_t p = markerMet_ && markerPosition_ >= 0 ? static_cast<std::size_t>(markerPosition_) : position_;
    while (true) {
        if (p + 1 >= daten_.size())
            throw plattform::UngueltigeDaten("Arithmetischer JPEG-Scan: der erwartete Neustart-Marker fehlt.");
        if (daten_[p] == 0xFF && daten_[p + 1] >= 0xD0 && daten_[p + 1] <= 0xD7) break;
        ++p;
    }
    position_ = p + 2;
    markerMet_ = false;
    markerPosition_ = -1;
    // Back to the start state, so the next decision loads two fresh bytes. The statistics belong
    // to the models and are left alone.
    c_ = 0;
    a_ = 0;
    ct_ = -16;
}

}  // namespace orvane::bilder::jpeg
