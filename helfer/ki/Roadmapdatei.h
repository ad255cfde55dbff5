#pragma once

// A roadmap file read and rewritten in place: UTF-8, with its byte-order mark kept exactly when
// it had one. Read and write failures pass to the caller.

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace orvane::helfer {

class Roadmapdatei {
public:
    // Returns the new text, or none to leave the file as it is.
    using Aenderung = std::function<std::optional<std::string>(const std::string& text)>;

    // The whole file without a leading byte-order mark.
    static std::string LiesAsync(const std::filesystem::path& pfad, std::stop_token stop = {});
    // Writes the change back when it differs from the text; true when it did.
    static bool NachtragenAsync(const std::filesystem::path& pfad, const Aenderung& aenderung,
                                std::stop_token stop = {});
};

}  // namespace orvane::helfer
