/*
 * Returns the stored table, or builds one and publishes it by exchanging it for null.
 */
#include "schriften/KerningSlot.h"

#include "schriften/GlyphKerning.h"

namespace orvane::schriften {

std::shared_ptr<const GlyphKerning> KerningSlot::Hole(const TrueTypeFont& font) const {
    if (auto stand = stand_.load(std::memory_order_acquire)) return stand->Tabelle;
    std::shared_ptr<const Stand> neu = std::make_shared<const Stand>(Stand{GlyphKerning::Build(font)});
    std::shared_ptr<const Stand> erwartet;
    // If another thread stored first, the failed exchange loads its table into erwartet.
    if (!stand_.compare_exchange_strong(erwartet, neu, std::memory_order_acq_rel, std::memory_order_acquire))
        return erwartet->Tabelle;
    return neu->Tabelle;
}

}  // namespace orvane::schriften
