#pragma once

// The built-in Fluent look: one light and one dark theme, each a frozen Theme whose dictionary
// holds the palette, the base text resources and every theme key's value. The two standard themes
// are built once per process under one class lock and published through atomic caches, so that
// the light theme every element falls back to is read without a lock. A thread that is building a
// theme and asks for a standard theme again is refused before the lock, instead of deadlocking.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/elemente/ResourceDictionary.h"
#include "ui/elemente/Theme.h"
#include "ui/grafik/Color.h"
#include "ui/theme/Schluessellisten.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Fluent {
public:
    // The 33 palette brush keys, created once in list order on first use.
    class Farben {
    public:
#define ORVANE_X(n) static const Pinselschluessel& n();
        ORVANE_FLUENT_FARBEN(ORVANE_X)
#undef ORVANE_X
        static const std::vector<Pinselschluessel>& Alle();
    };

    static constexpr Color StandardakzentHell{0xFF, 0x00, 0x5F, 0xB8};
    static constexpr Color StandardakzentDunkel{0xFF, 0x60, 0xCD, 0xFF};
    static constexpr const char* Standardschrift = "Segoe UI Variable";

    // The light standard theme; a lock-free read once it is built.
    static std::shared_ptr<Theme> Hell();
    // The cached light or dark theme, built on first use.
    static std::shared_ptr<Theme> Standardtheme(bool dunkel);
    // The cached standard theme, or null while it is not built; builds nothing.
    static std::shared_ptr<Theme> Gecacht(bool dunkel);
    // A new theme, not cached.
    static std::shared_ptr<Theme> Baue(bool dunkel, std::optional<Color> akzent, const std::string& schriftfamilie);
    // The palette step: palette, accent, base text resources and the base sizes.
    static void Befuelle(ResourceDictionary& ressourcen, bool dunkel, std::optional<Color> akzent,
                         const std::string& schriftfamilie);
    // A new solid brush from 0xAARRGGBB.
    static std::shared_ptr<Brush> Pinsel(std::uint32_t argb);
    // A system accent made lighter for dark themes and darker for light ones; always opaque.
    static Color Abgeleitet(Color akzent, bool dunkel);

    // Runs inside every build, after the resource groups and before the freeze. Tests use it to
    // act from within a build; empty otherwise.
    static void SetzeBauprobe(std::function<void(Theme&)> probe);
};

}  // namespace orvane::ui
