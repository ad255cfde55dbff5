#pragma once

#include <filesystem>

namespace orvane::einrichtung {

// Copies the folder `quelle` into `ziel` (created if missing), overwriting files of the same name.
void KopiereOrdner(const std::filesystem::path& quelle, const std::filesystem::path& ziel);

}  // namespace orvane::einrichtung
