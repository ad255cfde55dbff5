#pragma once

// The work one shaping call may spend in the GSUB and GPOS engines, over every engine call it
// makes (the Indic shapers apply their features one at a time to every syllable, then position
// the run): every position a lookup visits, every subtable tried there and every glyph a
// substitution adds cost one unit, every entry searched one by one (of an unordered coverage or
// class table, a ligature, rule or pair set) costs one search step. Both allowances, and the
// length a glyph list may grow to, follow from the length of the text shaped, with a floor for
// short texts. Once either is spent the engines stop: the lookup at work and every later lookup of
// the call leave the glyphs as they stand.
//
// The allowance is set from real fonts: the fonts with the most lookups spend some 660 units per
// code point of running text (SIL Shimenkan on Miao), 310 (Noto Sans Tai Tham), 180 (the Telugu
// Vijayam fonts), 90 (Myanmar, Noto Sans Syriac), and no font more than 45 search steps; 16,384
// units and 4,096 search steps per code point keep every one of them below a twentieth. A hostile
// font that spends it all takes some 20 ns a unit, a few milliseconds for a short line.
//
// The budget of a shaping call belongs to the calling thread while the call runs (`Rahmen`); an
// engine called outside one counts against an allowance for its own call alone.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvane::ui {

class Formungsbudget {
public:
    static constexpr std::int64_t EinheitenJeZeichen = 16384;
    // Sixteen code points' worth.
    static constexpr std::int64_t MindestEinheiten = 16 * EinheitenJeZeichen;
    // Search steps: 4,096 for every code point and for 16 more.
    static constexpr std::int64_t SuchschritteJeZeichen = 4096;
    static constexpr std::int64_t GlyphenJeZeichen = 64;
    static constexpr std::int64_t MindestGlyphen = 1024;
    // The most glyphs a list ever holds, whatever the text.
    static constexpr std::int64_t HoechstGlyphenGesamt = 65536;

    explicit Formungsbudget(std::size_t zeichen);

    bool Erschoepft() const noexcept { return erschoepft_; }
    // Takes n units; false, and spent from then on, when fewer are left.
    bool Nimm(std::int64_t n) noexcept { return Ziehe(einheiten_, n); }
    bool Suche(std::int64_t n) noexcept { return Ziehe(suchschritte_, n); }
    // The most glyphs a list may hold after a substitution.
    std::size_t HoechstGlyphen() const noexcept { return hoechstGlyphen_; }
    // The larger of the shares of the two allowances used so far (1 once spent), for measuring
    // how far ordinary text stays below them.
    double Anteil() const noexcept;

    class Rahmen;
    // The budget of the calling thread's open shaping call, or null.
    static Formungsbudget* Offen() noexcept;

private:
    bool Ziehe(std::int64_t& vorrat, std::int64_t n) noexcept {
        if (erschoepft_) return false;
        if (n > vorrat) {
            erschoepft_ = true;
            return false;
        }
        vorrat -= n;
        return true;
    }

    std::int64_t einheitenGesamt_;
    std::int64_t suchschritteGesamt_;
    std::int64_t einheiten_;
    std::int64_t suchschritte_;
    std::size_t hoechstGlyphen_;
    bool erschoepft_ = false;
};

// Opens the calling thread's shaping call for a text of `zeichen` code points until it goes;
// inside an open one it changes nothing (the outer call's budget counts on).
class Formungsbudget::Rahmen {
public:
    explicit Rahmen(std::size_t zeichen);
    ~Rahmen();
    Rahmen(const Rahmen&) = delete;
    Rahmen& operator=(const Rahmen&) = delete;

private:
    std::optional<Formungsbudget> eigenes_;
};

}  // namespace orvane::ui
