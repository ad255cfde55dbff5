#include "ui/text/satz/ScriptItemizer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ui/text/satz/BidiBrackets.h"

namespace orvane::ui {

namespace {

bool IstEcht(Script s) { return s != Script::Common && s != Script::Inherited; }

struct Offen {
    std::int32_t Paar;
    Script Schrift;
};

// The open brackets, newest last; full, it drops the oldest.
class Klammerstapel {
public:
    void Lege(Offen eintrag) {
        if (anzahl_ == eintraege_.size()) {
            std::move(eintraege_.begin() + 1, eintraege_.end(), eintraege_.begin());
            --anzahl_;
        }
        eintraege_[anzahl_++] = eintrag;
    }
    // The script of the newest entry of `paar`, removed with everything above it.
    std::optional<Script> Schliesse(std::int32_t paar) {
        for (std::size_t k = anzahl_; k-- > 0;) {
            if (eintraege_[k].Paar != paar) continue;
            Script s = eintraege_[k].Schrift;
            anzahl_ = k;
            return s;
        }
        return std::nullopt;
    }
    void Setze(Script s) {
        for (std::size_t k = 0; k < anzahl_; ++k)
            if (!IstEcht(eintraege_[k].Schrift)) eintraege_[k].Schrift = s;
    }

private:
    std::array<Offen, ScriptItemizer::MaxOpenBrackets> eintraege_{};
    std::size_t anzahl_ = 0;
};

}  // namespace

std::vector<ScriptRun> ScriptItemizer::Itemize(std::span<const std::int32_t> codepoints) {
    std::vector<ScriptRun> runs;
    runs.reserve(4);  // most texts hold a few scripts
    Klammerstapel stapel;
    auto n = static_cast<std::int32_t>(codepoints.size());
    std::int32_t start = 0;
    Script s = Script::Common;
    std::int32_t i = 0;
    while (i < n) {
        std::int32_t cp = codepoints[static_cast<std::size_t>(i)];
        Script c = ScriptTable::Of(cp);
        std::int32_t klammer = BidiBrackets::Index(cp);
        if (klammer >= 0 && klammer % 2 == 0) {
            stapel.Lege({klammer / 2, s});
        } else if (klammer >= 0) {
            if (auto offen = stapel.Schliesse(klammer / 2)) c = *offen;
        }
        if (IstEcht(s)) {
            if (IstEcht(c) && c != s) {
                // The code point that ended the run opens the next one and is looked at again.
                runs.push_back({start, i - start, s});
                start = i;
                s = Script::Common;
                continue;
            }
        } else if (IstEcht(c)) {
            s = c;
            stapel.Setze(c);
        }
        ++i;
    }
    if (n > start) runs.push_back({start, n - start, s});
    return runs;
}

}  // namespace orvane::ui
