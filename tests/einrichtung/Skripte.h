#pragma once

// Small shell programs as stand-ins for outside tools, written into a test's temporary folder.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orvane::einrichtung::test {

// Writes `ordner`/`name` as an executable "#!/bin/sh" script with `rumpf` and returns its path.
inline std::filesystem::path Skript(const std::filesystem::path& ordner, std::string_view name,
                                    std::string_view rumpf) {
    namespace fs = std::filesystem;
    fs::create_directories(ordner);
    const fs::path pfad = ordner / name;
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << rumpf << "\n";
    fs::permissions(pfad, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return pfad;
}

}  // namespace orvane::einrichtung::test
