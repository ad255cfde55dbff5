#pragma once

// What the shaper builds from a font, once per font and thread: the GSUB and GPOS engines, the
// Arabic shaper (its form maps, ligatures and mark anchors), the mark anchors the Thai shaper
// places its marks by and the variation sequences of the character map. Every thread has its own cache, so an engine (which keeps per-call state) is
// never used by two threads at once. The font is held weakly: an entry dies with its font (dead
// entries are dropped whenever the thread adds a font, and on `Fege`), and there is no other
// eviction. A build that yields no engine is stored too and not retried on that thread.

#include <memory>

#include "schriften/TrueTypeFont.h"
#include "schriften/VariationSelectorMap.h"
#include "ui/text/satz/ArabicShaper.h"
#include "ui/text/satz/GposEngine.h"
#include "ui/text/satz/GsubEngine.h"
#include "ui/text/satz/MarkPositioning.h"

namespace orvane::ui {

class MotorSpeicher {
public:
    struct Eintrag {
        std::shared_ptr<GsubEngine> Gsub;
        std::shared_ptr<GposEngine> Gpos;
        std::shared_ptr<const ArabicShaper> Arabic;
        std::shared_ptr<const MarkPositioning> Marken;
        std::shared_ptr<const schriften::VariationSelectorMap> Varianten;
        bool GsubGebaut = false;
        bool GposGebaut = false;
        bool ArabicGebaut = false;
        bool MarkenGebaut = false;
        bool VariantenGebaut = false;
    };

    // The engines are valid while the caller holds the font.
    static GsubEngine* Gsub(const schriften::TrueTypeFont::Zeiger& font);
    static GposEngine* Gpos(const schriften::TrueTypeFont::Zeiger& font);
    static const ArabicShaper& Arabic(const schriften::TrueTypeFont::Zeiger& font);
    // The "mark" and "mkmk" anchors; null without mark-to-base data.
    static std::shared_ptr<const MarkPositioning> Marken(const schriften::TrueTypeFont::Zeiger& font);
    // Null when the font lists no variation sequences.
    static const schriften::VariationSelectorMap* Varianten(const schriften::TrueTypeFont::Zeiger& font);
    static Eintrag& Hole(const schriften::TrueTypeFont::Zeiger& font);
    // Live entries of the calling thread.
    static std::size_t Groesse();
    // Drops the calling thread's entries of dead fonts now, for callers that must not keep their
    // engines past the font (a fuzz target, whose leak check runs whenever an input keeps memory).
    static void Fege();
};

}  // namespace orvane::ui
