#pragma once

// Reading brushes and colours out of a theme, for the theme tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/elemente/Theme.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui::test {

constexpr Color argb(std::uint32_t v) {
    return Color{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

inline std::shared_ptr<Brush> pinsel(const Theme& t, const Pinselschluessel& k) {
    std::shared_ptr<Brush> p;
    t.Ressourcen().TryGet(k, p);
    return p;
}

// The colour of a solid brush under the key; a failure when there is none.
inline Color farbe(const Theme& t, const Pinselschluessel& k) {
    auto* p = dynamic_cast<const SolidColorBrush*>(pinsel(t, k).get());
    EXPECT_NE(p, nullptr) << k->Name();
    return p != nullptr ? p->Color : Color{};
}

// A fresh Fluent theme whose build ran `aendere` just before its dictionary froze: the way to test
// a look under a theme with changed keys.
inline std::shared_ptr<Theme> Abgewandelt(std::function<void(Theme&)> aendere, bool dunkel = false) {
    struct Ohne {
        ~Ohne() { Fluent::SetzeBauprobe(nullptr); }
    } ohne;
    Fluent::SetzeBauprobe(std::move(aendere));
    return Fluent::Baue(dunkel, std::nullopt, Fluent::Standardschrift);
}

// A theme with only the control styles: every size, flag and colour key is missing.
inline std::shared_ptr<Theme> NurStile() {
    auto t = std::make_shared<Theme>("nur Stile");
    FluentVorlagen::Trage(*t);
    t->Ressourcen().FriereEin();
    return t;
}

}  // namespace orvane::ui::test
