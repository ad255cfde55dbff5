#include "ui/text/satz/GraphemeSegmenter.h"

#include "plattform/Fehler.h"
#include "ui/text/satz/GraphemeBreakTable.h"

namespace orvane::ui {

namespace {

using GB = GraphemeBreak;

// The walk through one cluster: fed one code point after the other, it says whether the next one
// still belongs to the cluster.
class Cluster {
public:
    explicit Cluster(std::int32_t erster) { Nimm(GraphemeBreakTable::Raw(erster)); }

    // Whether `naechster` joins the cluster; when it does, it becomes part of it.
    bool Verbindet(std::int32_t naechster) {
        std::uint8_t roh = GraphemeBreakTable::Raw(naechster);
        if (!Bindet(roh)) return false;
        Nimm(roh);
        return true;
    }

private:
    bool Bindet(std::uint8_t roh) const {
        GB b = static_cast<GB>(roh & 0x0F);
        if (vorher_ == GB::CR && b == GB::LF) return true;                                      // GB3
        if (vorher_ == GB::Control || vorher_ == GB::CR || vorher_ == GB::LF) return false;      // GB4
        if (b == GB::Control || b == GB::CR || b == GB::LF) return false;                        // GB5
        if (vorher_ == GB::L && (b == GB::L || b == GB::V || b == GB::LV || b == GB::LVT)) return true;  // GB6
        if ((vorher_ == GB::LV || vorher_ == GB::V) && (b == GB::V || b == GB::T)) return true;  // GB7
        if ((vorher_ == GB::LVT || vorher_ == GB::T) && b == GB::T) return true;                 // GB8
        if (b == GB::Extend || b == GB::ZWJ || b == GB::SpacingMark) return true;               // GB9, GB9a
        if (vorher_ == GB::Prepend) return true;                                                 // GB9b
        auto konjunkt = static_cast<ConjunctBreak>((roh >> 4) & 0x03);
        if (konjunkt == ConjunctBreak::Consonant && konjunkt_ == 2) return true;                 // GB9c
        if (vorher_ == GB::ZWJ && (roh & 0x40) != 0 && emoji_ == 2) return true;                 // GB11
        if (vorher_ == GB::Regional_Indicator && b == GB::Regional_Indicator && regional_ % 2 == 1) return true;  // GB12, GB13
        return false;                                                                            // GB999
    }

    void Nimm(std::uint8_t roh) {
        GB b = static_cast<GB>(roh & 0x0F);
        auto konjunkt = static_cast<ConjunctBreak>((roh >> 4) & 0x03);
        // GB9c: Consonant [Extend Linker]* Linker [Extend Linker]*; 1 without a linker yet, 2 with.
        if (konjunkt == ConjunctBreak::Consonant) konjunkt_ = 1;
        else if (konjunkt_ > 0 && konjunkt == ConjunctBreak::Linker) konjunkt_ = 2;
        else if (konjunkt_ > 0 && konjunkt == ConjunctBreak::Extend) {}
        else konjunkt_ = 0;
        // GB11: ExtPict Extend* ZWJ; 1 after the pictograph and its extenders, 2 after the ZWJ.
        if ((roh & 0x40) != 0) emoji_ = 1;
        else if (emoji_ == 1 && b == GB::Extend) {}
        else if (emoji_ == 1 && b == GB::ZWJ) emoji_ = 2;
        else emoji_ = 0;
        regional_ = b == GB::Regional_Indicator ? regional_ + 1 : 0;
        vorher_ = b;
    }

    GB vorher_ = GB::Other;
    int konjunkt_ = 0;
    int emoji_ = 0;
    int regional_ = 0;
};

}  // namespace

std::int32_t GraphemeSegmenter::NextBoundary(std::span<const std::int32_t> codepoints, std::int32_t start) {
    if (start < 0) throw plattform::ArgumentFehler("Der Anfang liegt vor dem Text.");
    auto n = static_cast<std::int32_t>(codepoints.size());
    if (start >= n) return n;
    Cluster cluster(codepoints[static_cast<std::size_t>(start)]);
    std::int32_t i = start + 1;
    while (i < n && cluster.Verbindet(codepoints[static_cast<std::size_t>(i)])) ++i;
    return i;
}

std::int32_t GraphemeSegmenter::FirstClusterLength(std::span<const std::int32_t> codepoints) {
    return NextBoundary(codepoints, 0);
}

std::size_t GraphemeSegmenter::FirstClusterLength(std::u16string_view text) {
    // The code point at `pos` and its length in units.
    auto lies = [&](std::size_t pos, std::size_t& einheiten) -> std::int32_t {
        char16_t a = text[pos];
        einheiten = 1;
        if (a >= 0xD800 && a <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF) {
            einheiten = 2;
            return 0x10000 + ((a - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
        }
        return a >= 0xD800 && a <= 0xDFFF ? 0xFFFD : a;
    };
    if (text.empty()) return 0;
    std::size_t pos = 0, einheiten = 0;
    Cluster cluster(lies(pos, einheiten));
    pos += einheiten;
    while (pos < text.size()) {
        std::int32_t c = lies(pos, einheiten);
        if (!cluster.Verbindet(c)) break;
        pos += einheiten;
    }
    return pos;
}

}  // namespace orvane::ui
