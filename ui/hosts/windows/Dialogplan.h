#pragma once

// One file dialog as the common item dialog gets it: option bits added to its own, title, file
// types, default extension, file name and start folder. Empty and missing values leave the
// dialog's own choice.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::ui {

struct Dialogplan {
    std::uint32_t Flags = 0;
    std::string Titel{};
    std::vector<std::pair<std::string, std::string>> Filter{};
    std::optional<std::string> Standardendung{};
    std::optional<std::string> Dateiname{};
    std::optional<std::string> Startpfad{};

    bool operator==(const Dialogplan&) const = default;
};

}  // namespace orvane::ui
