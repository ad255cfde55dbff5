#include "modell/arbeit/Roadmapzeilen.h"

namespace orvane::modell {

namespace {

// Length of the line end starting at `pos`, or 0. Valid UTF-8 cannot hold these byte runs
// except as the code points themselves (0xC2 and 0xE2 are lead bytes, never continuations).
std::size_t ZeilenendeBei(std::string_view text, std::size_t pos) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t rest = text.size() - pos;
    switch (b(pos)) {
        case '\n':
        case '\f':
            return 1;
        case '\r':
            return rest >= 2 && text[pos + 1] == '\n' ? 2 : 1;
        case 0xC2:
            return rest >= 2 && b(pos + 1) == 0x85 ? 2 : 0;
        case 0xE2:
            return rest >= 3 && b(pos + 1) == 0x80 && (b(pos + 2) == 0xA8 || b(pos + 2) == 0xA9) ? 3 : 0;
        default:
            return 0;
    }
}

}  // namespace

Roadmapzeilen Roadmapzeilen::Teile(std::string_view text) {
    Roadmapzeilen ergebnis;
    if (text.substr(0, Bytefolgemarke.size()) == Bytefolgemarke) {
        ergebnis.Bom = Bytefolgemarke;
        text.remove_prefix(Bytefolgemarke.size());
    }
    std::size_t anfang = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Most bytes can start no line end.
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b > '\r' && b < 0xC2) {
            ++pos;
            continue;
        }
        std::size_t laenge = ZeilenendeBei(text, pos);
        if (laenge == 0) {
            ++pos;
            continue;
        }
        ergebnis.Zeilen.push_back(
            {std::string(text.substr(anfang, pos - anfang)), std::string(text.substr(pos, laenge))});
        pos += laenge;
        anfang = pos;
    }
    ergebnis.Zeilen.push_back({std::string(text.substr(anfang)), {}});
    return ergebnis;
}

std::string Roadmapzeilen::Text() const {
    std::string aus = Bom;
    for (const auto& zeile : Zeilen) {
        aus += zeile.Inhalt;
        aus += zeile.Ende;
    }
    return aus;
}

}  // namespace orvane::modell
