#pragma once

// Result patterns of the build rules: include patterns of the common file-glob form, relative to a
// root folder and compared case-sensitively. "*" matches any run of characters within one path
// segment, "?" one character, and a segment "**" any number of folders (none included). Patterns
// and paths use "/"; "\" in a pattern counts as "/", and empty and "." segments are ignored.

#include <string>
#include <string_view>
#include <vector>

namespace orvane::helfer {

class Dateimuster {
public:
    explicit Dateimuster(std::string_view muster);

    // `pfad`: a path relative to the root with "/" separators.
    bool Passt(std::string_view pfad) const;

    // Whether one segment matches a segment pattern with "*" and "?".
    static bool SegmentPasst(std::string_view muster, std::string_view segment);

private:
    bool Passt(std::size_t m, const std::vector<std::string_view>& teile, std::size_t p) const;

    std::vector<std::string> segmente_;
};

}  // namespace orvane::helfer
