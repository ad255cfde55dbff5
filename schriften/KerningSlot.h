#pragma once

// The one mutable member of a parsed font: its pair-kerning table, built by the first reader that
// needs it and published so that a thread seeing it built also sees the table. Two threads may
// build it at once; both results are equal and the first stored is kept. An empty result (the
// font has no kerning) is stored too.

#include <atomic>
#include <memory>

namespace orvane::schriften {

class GlyphKerning;
class TrueTypeFont;

class KerningSlot {
public:
    KerningSlot() = default;
    // A copied font builds its own table.
    KerningSlot(const KerningSlot&) noexcept {}
    KerningSlot& operator=(const KerningSlot&) noexcept { return *this; }

    // The font's table (null: no kerning), built with GlyphKerning::Build on first use.
    std::shared_ptr<const GlyphKerning> Hole(const TrueTypeFont& font) const;
    bool Gebaut() const { return stand_.load(std::memory_order_acquire) != nullptr; }

private:
    struct Stand {
        std::shared_ptr<const GlyphKerning> Tabelle;
    };
    mutable std::atomic<std::shared_ptr<const Stand>> stand_;
};

}  // namespace orvane::schriften
