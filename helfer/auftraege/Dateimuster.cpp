#include "helfer/auftraege/Dateimuster.h"

#include <algorithm>

namespace orvane::helfer {

namespace {
std::vector<std::string_view> Zerlege(std::string_view pfad) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (anfang <= pfad.size()) {
        auto ende = pfad.find('/', anfang);
        if (ende == std::string_view::npos) ende = pfad.size();
        auto teil = pfad.substr(anfang, ende - anfang);
        if (!teil.empty() && teil != ".") teile.push_back(teil);
        anfang = ende + 1;
    }
    return teile;
}
}  // namespace

Dateimuster::Dateimuster(std::string_view muster) {
    std::string text(muster);
    std::replace(text.begin(), text.end(), '\\', '/');
    for (auto teil : Zerlege(text)) {
        // Two "**" in a row say nothing more than one.
        if (teil == "**" && !segmente_.empty() && segmente_.back() == "**") continue;
        segmente_.emplace_back(teil);
    }
}

bool Dateimuster::Passt(std::string_view pfad) const {
    auto teile = Zerlege(pfad);
    if (segmente_.empty() || teile.empty()) return false;
    return Passt(0, teile, 0);
}

bool Dateimuster::Passt(std::size_t m, const std::vector<std::string_view>& teile, std::size_t p) const {
    if (m == segmente_.size()) return p == teile.size();
    if (segmente_[m] == "**") {
        for (auto k = p; k <= teile.size(); ++k)
            if (Passt(m + 1, teile, k)) return true;
        return false;
    }
    if (p == teile.size()) return false;
    return SegmentPasst(segmente_[m], teile[p]) && Passt(m + 1, teile, p + 1);
}

bool Dateimuster::SegmentPasst(std::string_view muster, std::string_view segment) {
    // Greedy with one backtrack point: the last "*" seen.
    std::size_t m = 0;
    std::size_t s = 0;
    std::size_t stern = std::string_view::npos;
    std::size_t nachStern = 0;
    while (s < segment.size()) {
        if (m < muster.size() && (muster[m] == '?' || muster[m] == segment[s])) {
            ++m;
            ++s;
        } else if (m < muster.size() && muster[m] == '*') {
            stern = m++;
            nachStern = s;
        } else if (stern != std::string_view::npos) {
            m = stern + 1;
            s = ++nachStern;
        } else {
            return false;
        }
    }
    while (m < muster.size() && muster[m] == '*') ++m;
    return m == muster.size();
}

}  // namespace orvane::helfer
