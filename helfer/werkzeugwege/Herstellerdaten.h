#pragma once

// Reading the vendors' JSON: a property counts only when the element is an object, the property
// exists and its value has the expected kind; otherwise it reads as absent. What an algorithm
// cannot go on without is read with the `Pflicht…` forms, which fail with the JSON reader's error.

#include "plattform/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane::werkzeugwege {

struct Herstellerdaten {
    static std::optional<std::string> Text(const plattform::JsonWert& objekt, std::string_view name);
    // The text, or the empty text when absent.
    static std::string TextOderLeer(const plattform::JsonWert& objekt, std::string_view name);
    static std::optional<bool> Wahr(const plattform::JsonWert& objekt, std::string_view name);
    // The array, or null when absent.
    static const plattform::JsonWert* Liste(const plattform::JsonWert& objekt, std::string_view name);
    static const plattform::JsonWert* Objekt(const plattform::JsonWert& objekt, std::string_view name);
    static const plattform::JsonWert& PflichtListe(const plattform::JsonWert& objekt, std::string_view name);
    static void PruefeListe(const plattform::JsonWert& wert);
};

}  // namespace orvane::werkzeugwege

namespace orvane::werkzeugwege {

// Release lists of GitHub projects as the ways read them.
struct GitHubRelease {
    // The first element of `liste` in order that `stabil` accepts and whose tag starts with
    // `praefix`; null when none.
    template <typename Stabil>
    static const plattform::JsonWert* Erste(const plattform::JsonWert& liste, std::string_view praefix, Stabil stabil) {
        for (const auto& r : liste)
            if (stabil(r) && Herstellerdaten::TextOderLeer(r, "tag_name").starts_with(praefix)) return &r;
        return nullptr;
    }
    // The first asset whose name `passt`; null when none or no assets.
    template <typename Passt>
    static const plattform::JsonWert* Asset(const plattform::JsonWert& release, Passt passt) {
        if (const auto* assets = Herstellerdaten::Liste(release, "assets"))
            for (const auto& a : *assets)
                if (passt(Herstellerdaten::TextOderLeer(a, "name"))) return &a;
        return nullptr;
    }
    // GitHub's own digest of an asset ("sha256:" + hex), without the prefix.
    static std::optional<std::string> Digest(const plattform::JsonWert& asset) {
        const std::string d = Herstellerdaten::TextOderLeer(asset, "digest");
        if (!d.starts_with("sha256:")) return std::nullopt;
        return d.substr(7);
    }
    // The tag without its leading letters "v".
    static std::string Fassung(const plattform::JsonWert& release) {
        std::string tag = Herstellerdaten::TextOderLeer(release, "tag_name");
        const auto anfang = tag.find_first_not_of('v');
        return anfang == std::string::npos ? std::string() : tag.substr(anfang);
    }
};

}  // namespace orvane::werkzeugwege
