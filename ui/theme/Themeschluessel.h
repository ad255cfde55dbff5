#pragma once

// The value types of the theme's typed keys, named once for the key classes and the builders.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/elemente/RessourcenSchluessel.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/kern/CornerRadius.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

template <class T>
using Schluessel = std::shared_ptr<const RessourcenSchluessel<T>>;

using Pinselschluessel = Schluessel<std::shared_ptr<Brush>>;
using Flagschluessel = Schluessel<bool>;
using Zahlschluessel = Schluessel<double>;
using Radiusschluessel = Schluessel<CornerRadius>;
using Dickeschluessel = Schluessel<Thickness>;
using Ganzzahlschluessel = Schluessel<std::int32_t>;
using Textschluessel = Schluessel<std::string>;
using Pfadschluessel = Schluessel<std::shared_ptr<PathGeometry>>;

}  // namespace orvane::ui
