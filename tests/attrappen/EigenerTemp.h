#pragma once

// The account's own temporary folder of a program that a test starts with TMPDIR set to `temp`.

#include <filesystem>

#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"

namespace orvane::attrappen {

inline std::filesystem::path EigenerTemp(const std::filesystem::path& temp) {
    plattform::Ordner::Umlenkung umlenkung{{.Temp = temp}};
    return plattform::Privattemp::Wurzel();
}

}  // namespace orvane::attrappen
