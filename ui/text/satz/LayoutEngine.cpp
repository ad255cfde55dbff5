#include "ui/text/satz/LayoutEngine.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

bool LayoutEngine::Lade(const schriften::TrueTypeFont::Zeiger& font, const char* tag, std::int32_t extension) {
    const auto it = font->Tables.find(tag);
    if (it == font->Tables.end() || it->second.Offset < 0) return false;
    font_ = font;
    const auto r = font->Leser();
    const std::int64_t t = it->second.Offset;
    try {
        const std::int64_t features = t + r.U16(t + 6), liste = t + r.U16(t + 8);
        const std::int32_t anzahl = r.U16(liste);
        std::int64_t subtabellen = 0;
        for (std::int32_t i = 0; i < anzahl; ++i) {
            const std::int64_t l = liste + r.U16(liste + 2 + 2 * i);
            subtabellen += r.U16(l + 4);
            if (subtabellen > MaxEintraege) return false;
            auto kopf = OpenTypeLayout::ReadLookup(r, l, extension);
            lookups_.push_back({kopf.Type, std::make_shared<const std::vector<std::int32_t>>(std::move(kopf.SubOffsets))});
        }
        const std::int32_t n = r.U16(features);
        std::int64_t indizes = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int64_t satz = features + 2 + 6 * i;
            const std::string name = OpenTypeLayout::Tag(r, satz);
            const std::int64_t f = features + r.U16(satz + 4);
            const std::int32_t k = r.U16(f + 2);
            indizes += k;
            if (indizes > MaxEintraege) return false;
            std::vector<std::int32_t> eigene;
            for (std::int32_t j = 0; j < k; ++j) eigene.push_back(r.U16(f + 4 + 2 * j));
            auto [stelle, neu] = features_.try_emplace(name, eigene);
            if (!neu) {
                auto& alt = stelle->second;
                alt.insert(alt.end(), eigene.begin(), eigene.end());
                std::sort(alt.begin(), alt.end());
                alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
            }
        }
    } catch (const plattform::Fehler&) {
        return false;
    }
    return HasAny();
}

std::vector<std::int32_t> LayoutEngine::Indizes(std::span<const std::string> features) const {
    std::vector<std::int32_t> aus;
    for (const auto& tag : features)
        if (auto it = features_.find(tag); it != features_.end()) aus.insert(aus.end(), it->second.begin(), it->second.end());
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    return aus;
}

}  // namespace orvane::ui
