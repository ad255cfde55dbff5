#pragma once

// Who holds files that a clean-up could not delete. The answer names each holding process as
// "<name> (<pid>)", once, in the order found; the clean-up shows it to the operator and never
// ends a process itself.
//
// On Windows the Restart Manager answers (`plattform/windows/Neustartverwalter`); on Linux there
// is none, so the holders are read from /proc: a process holds a file when one of its open file
// descriptors names it. A folder is held when a process works in it or has a file below it open.

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "plattform/windows/Neustartverwalter.h"

namespace orvane::helfer {

class Sperrer {
public:
    static constexpr std::size_t HoechstensDateien = 50;
    static constexpr std::uint32_t HoechstensHalter = 200;

    // The holders of the paths that exist as files (the first 50; folders are dropped). With a
    // Restart Manager it is asked, otherwise this system's own way. Never fails for files that
    // cannot be queried: a failure writes one line and gives the empty list.
    static std::vector<std::string> WerAsync(const std::vector<std::string>& dateien, std::stop_token stop = {},
                                             plattform::windows::Neustartverwalter* verwalter = nullptr,
                                             const Fehlerzeile& fehler = {});
    // The Restart Manager's query.
    static std::vector<std::string> Windows(const std::vector<std::string>& dateien,
                                            plattform::windows::Neustartverwalter& verwalter);
    // The holders of files as /proc shows them.
    static std::vector<std::string> Linux(const std::vector<std::string>& dateien);
    // The processes that work in the folder or hold a file below it open (this process left out).
    static std::vector<std::string> ImOrdner(const std::filesystem::path& ordner);

    static std::u16string Utf16(std::string_view text);
    static std::string Utf8(std::u16string_view text);
};

}  // namespace orvane::helfer
