#include "ui/gpu/Bereichsmenge.h"

#include <algorithm>

namespace orvane::ui::gpu {

namespace {

using Rechteck = Bereichsmenge::Rechteck;

// The parts of `stueck` outside `loch`: the bands above and below, then left and right of it.
void Abzug(const Rechteck& stueck, const Rechteck& loch, std::vector<Rechteck>& rest) {
    const Rechteck schnitt = stueck.Schnitt(loch);
    if (schnitt.IstLeer()) {
        rest.push_back(stueck);
        return;
    }
    const auto push = [&rest](int x, int y, int breite, int hoehe) {
        if (breite > 0 && hoehe > 0) rest.push_back({x, y, breite, hoehe});
    };
    const std::int64_t unten = std::int64_t{stueck.Y} + stueck.Hoehe;
    const std::int64_t schnittUnten = std::int64_t{schnitt.Y} + schnitt.Hoehe;
    const std::int64_t rechts = std::int64_t{stueck.X} + stueck.Breite;
    const std::int64_t schnittRechts = std::int64_t{schnitt.X} + schnitt.Breite;
    push(stueck.X, stueck.Y, stueck.Breite, schnitt.Y - stueck.Y);
    push(stueck.X, static_cast<int>(schnittUnten), stueck.Breite, static_cast<int>(unten - schnittUnten));
    push(stueck.X, schnitt.Y, schnitt.X - stueck.X, schnitt.Hoehe);
    push(static_cast<int>(schnittRechts), schnitt.Y, static_cast<int>(rechts - schnittRechts), schnitt.Hoehe);
}

}  // namespace

Bereichsmenge::Rechteck Bereichsmenge::Rechteck::Schnitt(const Rechteck& andere) const {
    const std::int64_t x0 = std::max(X, andere.X);
    const std::int64_t y0 = std::max(Y, andere.Y);
    const std::int64_t x1 = std::min(std::int64_t{X} + Breite, std::int64_t{andere.X} + andere.Breite);
    const std::int64_t y1 = std::min(std::int64_t{Y} + Hoehe, std::int64_t{andere.Y} + andere.Hoehe);
    if (IstLeer() || andere.IstLeer() || x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

std::vector<Rechteck> Bereichsmenge::Fehlend(const Rechteck& rechteck) const {
    std::vector<Rechteck> stuecke;
    if (rechteck.IstLeer()) return stuecke;
    stuecke.push_back(rechteck);
    std::vector<Rechteck> rest;
    for (const auto& teil : teile_) {
        rest.clear();
        for (const auto& stueck : stuecke) Abzug(stueck, teil, rest);
        stuecke.swap(rest);
        if (stuecke.empty()) break;
    }
    return stuecke;
}

std::vector<Rechteck> Bereichsmenge::Fuege(const Rechteck& rechteck) {
    auto neu = Fehlend(rechteck);
    teile_.insert(teile_.end(), neu.begin(), neu.end());
    return neu;
}

std::int64_t Bereichsmenge::Flaeche() const {
    std::int64_t summe = 0;
    for (const auto& teil : teile_) summe += teil.Flaeche();
    return summe;
}

}  // namespace orvane::ui::gpu
