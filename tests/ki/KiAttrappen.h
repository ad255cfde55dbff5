#pragma once

// The stand-in agent programs of tests/attrappen/ki, copied into a test's temporary tree.

#include <filesystem>
#include <string_view>

#include "tests/attrappen/Orte.h"

namespace orvane::attrappen {

// Copies the stand-in `vorlage` to `ordner`/`name` (default: the same name) as an executable.
inline std::filesystem::path KiAttrappe(const std::filesystem::path& ordner, std::string_view vorlage,
                                        std::string_view name = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(ordner);
    const fs::path ziel = ordner / (name.empty() ? vorlage : name);
    fs::copy_file(fs::path(orvane::orte::KiAttrappen) / vorlage, ziel, fs::copy_options::overwrite_existing);
    fs::permissions(ziel, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return ziel;
}

}  // namespace orvane::attrappen
