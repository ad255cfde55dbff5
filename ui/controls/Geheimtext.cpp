#include "ui/controls/Geheimtext.h"

#include <cstring>

namespace orvane::ui {

namespace {
void nullen(char* p, std::size_t n) {
    volatile char* v = p;
    for (std::size_t i = 0; i < n; ++i) v[i] = 0;
}
}  // namespace

Geheimtext::Geheimtext(std::string_view text) : Geheimtext(MitLaenge(text.size())) {
    if (!text.empty()) std::memcpy(daten_.get(), text.data(), text.size());
}

Geheimtext Geheimtext::MitLaenge(std::size_t n) {
    Geheimtext g;
    if (n > 0) {
        g.daten_ = std::make_unique<char[]>(n);
        g.laenge_ = g.kapazitaet_ = n;
    }
    return g;
}

Geheimtext::~Geheimtext() { Leere(); }

Geheimtext::Geheimtext(Geheimtext&& anderer) noexcept
    : daten_(std::move(anderer.daten_)), laenge_(anderer.laenge_), kapazitaet_(anderer.kapazitaet_) {
    anderer.laenge_ = anderer.kapazitaet_ = 0;
}

Geheimtext& Geheimtext::operator=(Geheimtext&& anderer) noexcept {
    if (this != &anderer) {
        Leere();
        daten_ = std::move(anderer.daten_);
        laenge_ = anderer.laenge_;
        kapazitaet_ = anderer.kapazitaet_;
        anderer.laenge_ = anderer.kapazitaet_ = 0;
    }
    return *this;
}

void Geheimtext::Kuerze(std::size_t n) {
    if (n >= laenge_) return;
    nullen(daten_.get() + n, laenge_ - n);
    laenge_ = n;
}

void Geheimtext::Leere() {
    if (daten_) nullen(daten_.get(), kapazitaet_);
    daten_.reset();
    laenge_ = kapazitaet_ = 0;
}

}  // namespace orvane::ui
