#include "plattform/windows/Fensterpixel.h"

namespace orvane::plattform {

namespace {
std::vector<std::uint8_t> Schwarz(int breite, int hoehe) {
    std::vector<std::uint8_t> pixel(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) * 4);
    for (std::size_t i = 3; i < pixel.size(); i += 4) pixel[i] = 255;
    return pixel;
}
}  // namespace

std::intptr_t Fensterpixel::Neu(int breite, int hoehe) {
    std::lock_guard schloss(sperre_);
    naechstes_ += 4;
    fenster_[naechstes_] = Bild{breite, hoehe, Schwarz(breite, hoehe)};
    return naechstes_;
}

void Fensterpixel::Groesse(std::intptr_t fenster, int breite, int hoehe) {
    std::lock_guard schloss(sperre_);
    auto stelle = fenster_.find(fenster);
    if (stelle != fenster_.end()) stelle->second = Bild{breite, hoehe, Schwarz(breite, hoehe)};
}

void Fensterpixel::Schliesse(std::intptr_t fenster) {
    std::lock_guard schloss(sperre_);
    fenster_.erase(fenster);
}

bool Fensterpixel::Bekannt(std::intptr_t fenster) const {
    std::lock_guard schloss(sperre_);
    return fenster_.contains(fenster);
}

std::optional<Fensterpixel::Bild> Fensterpixel::Lies(std::intptr_t fenster) const {
    std::lock_guard schloss(sperre_);
    auto stelle = fenster_.find(fenster);
    if (stelle == fenster_.end()) return std::nullopt;
    return stelle->second;
}

bool Fensterpixel::Zeige(std::intptr_t fenster, const Bild& bild) {
    std::lock_guard schloss(sperre_);
    auto stelle = fenster_.find(fenster);
    if (stelle == fenster_.end()) return false;
    auto& ziel = stelle->second;
    if (bild.Breite <= 0 || bild.Hoehe <= 0) return true;
    for (int y = 0; y < ziel.Hoehe; ++y) {
        const int qy = static_cast<int>(static_cast<std::int64_t>(y) * bild.Hoehe / ziel.Hoehe);
        for (int x = 0; x < ziel.Breite; ++x) {
            const int qx = static_cast<int>(static_cast<std::int64_t>(x) * bild.Breite / ziel.Breite);
            const auto* von = bild.Pixel.data() + (static_cast<std::size_t>(qy) * bild.Breite + qx) * 4;
            auto* nach = ziel.Pixel.data() + (static_cast<std::size_t>(y) * ziel.Breite + x) * 4;
            // The swap chain ignores alpha: the screen is opaque.
            nach[0] = von[0];
            nach[1] = von[1];
            nach[2] = von[2];
            nach[3] = 255;
        }
    }
    return true;
}

}  // namespace orvane::plattform
