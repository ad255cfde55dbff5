#pragma once

// The drain mark: a file that the watchdog keeps touching while it waits to switch the helper to
// another release. While its last-write time lies less than five minutes from now, in either
// direction, the helper takes no new orders. Its content is never read.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Zeit.h"

namespace orvane::kunde {

class Auslaufmarke {
public:
    // The path after the first "--auslauf" that is followed by a non-blank argument.
    static std::optional<std::string> AusArgumenten(const std::vector<std::string>& argumente);
    // Never raises: a mark that cannot be looked at does not stop the helper.
    static bool Gilt(const std::optional<std::string>& pfad, const plattform::DatumZeit& jetzt);
    // The watchdog's side: `an` writes `jetzt` in the round-trip form (seven fraction digits and
    // the offset), which refreshes the file's time; otherwise the mark is removed. Never raises
    // for the file system: a mark that cannot be written simply does not hold the helper back.
    static void Setze(const std::filesystem::path& pfad, bool an, const plattform::DatumZeit& jetzt);
    static std::string Rundreise(const plattform::DatumZeit& zeit);
};

}  // namespace orvane::kunde
