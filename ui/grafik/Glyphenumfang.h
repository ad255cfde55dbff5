#pragma once
// What one glyph can paint, remembered per typeface, glyph and pixels per em: a box in font units
// that holds its colour layers, its colour bitmap or else its outline. Lets a glyph walker skip
// glyphs outside the clip without asking the typeface or the mask cache. Not thread-safe.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "ui/grafik/Farbebene.h"
#include "ui/grafik/IGlyphTypeface.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class Glyphenumfang {
public:
    // Above this many entries the list starts again, so unbounded text cannot grow it.
    static constexpr std::size_t HoechsteAnzahl = 65536;

    struct Umfang {
        // Paints nothing at any position.
        bool Leer = false;
        // False: nothing known, draw as usual.
        bool Bekannt = false;
        Rect Box{};
    };

    Glyphenumfang() = default;
    // A copy starts its own table: the table points into the map it belongs to.
    Glyphenumfang(const Glyphenumfang& o) : karte_(o.karte_) {}
    Glyphenumfang& operator=(const Glyphenumfang& o) {
        if (this != &o) {
            karte_ = o.karte_;
            letzteSchrift_ = nullptr;
            ++generation_;
        }
        return *this;
    }

    const Umfang& Hole(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe, double ppem);
    void Leere() {
        karte_.clear();
        letzteSchrift_ = nullptr;
        ++generation_;
    }
    std::size_t Anzahl() const { return karte_.size(); }

private:
    struct Schluessel {
        const IGlyphTypeface* Schrift = nullptr;
        std::uint32_t Glyphe = 0;
        double Ppem = 0;
        bool operator==(const Schluessel&) const = default;
    };
    struct Streuung {
        std::size_t operator()(const Schluessel& s) const {
            std::size_t h = std::hash<const void*>{}(s.Schrift);
            h ^= std::hash<std::uint32_t>{}(s.Glyphe) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            h ^= std::hash<double>{}(s.Ppem) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        }
    };
    struct Eintrag {
        // Held so the address in the key cannot be reused by a later typeface.
        std::shared_ptr<IGlyphTypeface> Halter;
        Umfang Wert;
    };
    static Umfang Bestimme(IGlyphTypeface& schrift, std::uint32_t glyphe, double ppem, std::vector<Farbebene>& ebenen);

    std::unordered_map<Schluessel, Eintrag, Streuung> karte_;
    std::vector<Farbebene> ebenen_;

    // The last typeface and size asked, and its answers by glyph number below Tabellengroesse;
    // an entry counts only in the current generation.
    static constexpr std::size_t Tabellengroesse = 4096;
    struct Schnell {
        std::uint64_t Generation = 0;
        const Umfang* Wert = nullptr;
    };
    const IGlyphTypeface* letzteSchrift_ = nullptr;
    double letztePpem_ = 0;
    std::uint64_t generation_ = 1;
    std::vector<Schnell> schnell_;
};

}  // namespace orvane::ui
