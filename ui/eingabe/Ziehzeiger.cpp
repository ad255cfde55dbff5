#include "ui/eingabe/Ziehzeiger.h"

#include <array>
#include <string_view>
#include <vector>

namespace orvane::ui {

std::shared_ptr<Cursor> Ziehzeiger::Erzeuge(int art) {
    constexpr int seite = 32;
    constexpr std::uint32_t schwarz = 0xFF000000u, weiss = 0xFFFFFFFFu;
    std::vector<std::uint32_t> px(seite * seite, 0);
    auto setze = [&](int zeile, int spalte, std::uint32_t farbe) {
        px[static_cast<std::size_t>(zeile * seite + spalte)] = farbe;
    };
    static constexpr std::array<std::string_view, 19> pfeil{
        "#",          "##",           "#.#",       "#..#",       "#...#",      "#....#",     "#.....#",
        "#......#",   "#.......#",    "#........#", "#.........#", "#......#####", "#...#..#", "#..##..#",
        "#.#  #..#",  "##   #..#",    "#     #..#", "      #..#", "       ##"};
    for (int z = 0; z < static_cast<int>(pfeil.size()); ++z)
        for (int s = 0; s < static_cast<int>(pfeil[static_cast<std::size_t>(z)].size()); ++s) {
            const char c = pfeil[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)];
            if (c == '#') setze(z, s, schwarz);
            else if (c == '.') setze(z, s, weiss);
        }
    for (int z = 19; z <= 31; ++z)
        for (int s = 12; s <= 24; ++s) {
            const bool rand = z == 19 || z == 31 || s == 12 || s == 24;
            setze(z, s, rand && !(art == 0 && (z + s) % 3 == 0) ? schwarz : weiss);
        }
    if (art == 1) {
        for (int s = 15; s <= 21; ++s) setze(25, s, schwarz);
        for (int z = 22; z <= 28; ++z) setze(z, 18, schwarz);
    } else if (art == 2) {
        for (int i = 0; i <= 6; ++i) setze(28 - i, 15 + i, schwarz);
        for (int s = 18; s <= 21; ++s) setze(22, s, schwarz);
        for (int z = 22; z <= 25; ++z) setze(z, 21, schwarz);
    }
    return Cursor::AusBild(BitmapSource::Create(seite, seite, px, 96, 96), 0, 0);
}

}  // namespace orvane::ui
