#pragma once

#include <memory>
#include <string>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// One decoded element of an Apple icon file with its four-character type.
struct IcnsImage {
    std::shared_ptr<const RgbaImage> Image;
    std::string OsType;
    ORVANE_DATENSATZ(IcnsImage, Image, OsType)
};

}  // namespace orvane::bilder
