#pragma once

// The whole gallery page plus an expander and a menu bar, light, at a fixed date and time zone,
// for the tests that walk every control of it.

#include <memory>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Galerieseite.h"

namespace orvane::ui::test {

struct Vollgalerie {
    Vollgalerie() { Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0)); }

    Zeitzone Zone{"UTC"};
    Kalenderuhr Uhr;
    std::shared_ptr<Panel> Seite = [] {
        auto s = Galerieseite();
        s->FuegeHinzu(galerie::KlappeUndMenue());
        return s;
    }();
    Galerie G{Seite, Eingabebuehne::Thema(false), 1100, 900};
};

}  // namespace orvane::ui::test
