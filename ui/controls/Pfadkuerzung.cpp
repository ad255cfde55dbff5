/*
 * Shortens paths by trying ever shorter forms against a caller's width function. Kuerze returns
 * the path itself if it fits, then the first fitting form from Kandidaten, and finally lets AmEnde
 * cut the shortest form. Kandidaten relies on WurzelLaenge to keep the root out of the segments
 * that may be dropped.
 */
#include "ui/controls/Pfadkuerzung.h"

#include "plattform/Fehler.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

namespace {

const std::u16string Ellipse = u"\u2026";

}  // namespace

// Returns how many leading units form the root: 3 for "C:/x", 2 for "C:x", 1 for "/x" and 2 for
// "~/x". A network path counts through the separator after the share, and gives 0 when that
// separator is absent.
int Pfadkuerzung::WurzelLaenge(const std::u16string& pfad, char16_t trenner) {
    const std::size_t n = pfad.size();
    if (n >= 2 && pfad[0] == u'\\' && pfad[1] == u'\\') {
        const auto server = pfad.find(u'\\', 2);
        if (server == std::u16string::npos) return 0;
        const auto freigabe = pfad.find(u'\\', server + 1);
        if (freigabe == std::u16string::npos) return 0;
        return static_cast<int>(freigabe + 1);
    }
    if (n >= 2 && pfad[1] == u':' && ((pfad[0] >= u'A' && pfad[0] <= u'Z') || (pfad[0] >= u'a' && pfad[0] <= u'z')))
        return n >= 3 && pfad[2] == trenner ? 3 : 2;
    if (n >= 1 && pfad[0] == trenner) return 1;
    if (n >= 2 && pfad[0] == u'~' && pfad[1] == trenner) return 2;
    return 0;
}

void Pfadkuerzung::Kandidaten(const std::string& pfad, const std::function<bool(const std::string&)>& je) {
    const std::u16string p = utf16::Aus(pfad);
    const char16_t trenner = p.find(u'\\') != std::u16string::npos ? u'\\' : u'/';
    const int r = WurzelLaenge(p, trenner);
    std::vector<std::u16string> teile;
    std::u16string teil;
    for (std::size_t i = static_cast<std::size_t>(r); i <= p.size(); ++i) {
        // The loop runs one step past the last unit so that the final segment is stored too. Empty
        // segments are dropped, so doubled separators collapse.
        if (i == p.size() || p[i] == trenner) {
            if (!teil.empty()) teile.push_back(std::move(teil));
            teil.clear();
        } else {
            teil += p[i];
        }
    }
    if (teile.size() < 2) return;
    const std::u16string wurzel = p.substr(0, static_cast<std::size_t>(r));
    // Starting at 1 always drops at least the first segment: "/home/a/b.txt" yields "/…/a/b.txt"
    // and then "/…/b.txt".
    for (std::size_t k = 1; k < teile.size(); ++k) {
        std::u16string k16 = wurzel + Ellipse;
        for (std::size_t i = k; i < teile.size(); ++i) {
            k16 += trenner;
            k16 += teile[i];
        }
        if (!je(utf16::NachUtf8(k16))) return;
    }
}

std::vector<std::string> Pfadkuerzung::Kandidaten(const std::string& pfad) {
    std::vector<std::string> alle;
    Kandidaten(pfad, [&](const std::string& k) {
        alle.push_back(k);
        return true;
    });
    return alle;
}

std::string Pfadkuerzung::AmEnde(const std::string& text, const Breite& breiteVon, double maxBreite) {
    const std::u16string t = utf16::Aus(text);
    std::size_t lo = 0, hi = t.size();
    // Binary search over the prefix length, assuming that a longer prefix is never narrower. If 5
    // of 8 units fit, mitte runs 4, 6, 5 and lo ends at 5. A lo of 0 is never measured, so the
    // bare ellipsis comes back even if it is too wide.
    while (lo < hi) {
        std::size_t mitte = (lo + hi + 1) / 2;
        if (mitte < t.size() && utf16::IstTief(t[mitte])) --mitte;
        // Stepping back from a surrogate pair can land on lo, where another round would make no
        // progress.
        if (mitte <= lo) break;
        if (breiteVon(utf16::NachUtf8(t.substr(0, mitte) + Ellipse)) <= maxBreite)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    return utf16::NachUtf8(t.substr(0, lo) + Ellipse);
}

std::string Pfadkuerzung::Kuerze(const std::string& pfad, const Breite& breiteVon, double maxBreite) {
    if (!breiteVon) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "breiteVon");
    if (pfad.empty() || breiteVon(pfad) <= maxBreite) return pfad;
    std::string letzter, treffer;
    bool gefunden = false;
    Kandidaten(pfad, [&](const std::string& k) {
        letzter = k;
        if (breiteVon(k) <= maxBreite) {
            treffer = k;
            gefunden = true;
            return false;
        }
        return true;
    });
    if (gefunden) return treffer;
    // A path with fewer than two segments has no candidates, so it is cut directly.
    return AmEnde(letzter.empty() ? pfad : letzter, breiteVon, maxBreite);
}

}  // namespace orvane::ui
