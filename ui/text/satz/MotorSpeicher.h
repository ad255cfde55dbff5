#pragma once

// The GSUB and GPOS engines of each font, built once per font and thread. Every thread has its
// own cache, so an engine (which keeps per-call state) is never used by two threads at once. The
// font is held weakly: an entry dies with its font (dead entries are dropped whenever the thread
// adds a font, and on `Fege`), and there is no other eviction. A build that yields no engine is
// stored too and not retried on that thread.

#include <memory>

#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/GposEngine.h"
#include "ui/text/satz/GsubEngine.h"

namespace orvane::ui {

class MotorSpeicher {
public:
    struct Eintrag {
        std::shared_ptr<GsubEngine> Gsub;
        std::shared_ptr<GposEngine> Gpos;
        bool GsubGebaut = false;
        bool GposGebaut = false;
    };

    // The engines are valid while the caller holds the font.
    static GsubEngine* Gsub(const schriften::TrueTypeFont::Zeiger& font);
    static GposEngine* Gpos(const schriften::TrueTypeFont::Zeiger& font);
    static Eintrag& Hole(const schriften::TrueTypeFont::Zeiger& font);
    // Live entries of the calling thread.
    static std::size_t Groesse();
    // Drops the calling thread's entries of dead fonts now, for callers that must not keep their
    // engines past the font (a fuzz target, whose leak check runs whenever an input keeps memory).
    static void Fege();
};

}  // namespace orvane::ui
