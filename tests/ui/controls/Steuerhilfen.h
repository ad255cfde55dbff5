#pragma once

// Shared pieces of the control tests: a font library holding one real face, a theme without
// default styles, and small control classes.

#include <memory>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/Control.h"
#include "ui/elemente/Theme.h"
#include "ui/text/Schriftbibliothek.h"

namespace orvane::ui::test {

inline std::shared_ptr<Schriftbibliothek> DejaVuBibliothek() {
    static const auto b = [] {
        auto neu = std::make_shared<Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824,
                                                       [] { return std::vector<std::string>{}; });
        const std::string s = plattform::Datei::LiesText(attrappen::kDejaVu.string());
        neu->Registriere(std::vector<std::uint8_t>(s.begin(), s.end()), "DejaVuSans.ttf", SchriftHerkunft::Eigen, true);
        return neu;
    }();
    return b;
}

// A theme with resources only: the tests of a class's own template run without default styles.
inline std::shared_ptr<Theme> LeeresTheme(const std::string& name = "Leer") { return std::make_shared<Theme>(name); }

class Kaestchen : public Control {
    ORVANE_UI_TYP(Kaestchen, Control)
};
class Knoepfchen : public Control {
    ORVANE_UI_TYP(Knoepfchen, Control)
};

}  // namespace orvane::ui::test
