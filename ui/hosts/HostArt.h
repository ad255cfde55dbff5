/*
 * Numbers the host kinds and turns them into names.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// The kinds of platform host.
enum class HostArt : std::int32_t { Windows = 0, Linux = 1, MacOS = 2, Browser = 3, Android = 4, IOS = 5, Headless = 6 };

inline std::string WertName(HostArt art) {
    // The order must match the enum values. Values outside the table, negatives included, become
    // decimal text: 9 gives "9".
    static const char* const namen[] = {"Windows", "Linux", "MacOS", "Browser", "Android", "IOS", "Headless"};
    const auto i = static_cast<std::size_t>(art);
    return i < std::size(namen) ? namen[i] : std::to_string(static_cast<std::int32_t>(art));
}

}  // namespace orvane::ui
