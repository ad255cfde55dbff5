#pragma once

// The bounded transcript of a build step or a whole build order: lines go in from the threads that
// read a step's output, the newest part comes out for the reports. Characters are counted in UTF-16
// code units, and a cut never falls inside a code point.
//
// The buffer is trimmed only once it holds more than twice the limit, so trimming costs one move
// per limit characters of output; `Text` always applies the exact limit. The line count is never
// reduced by trimming, so a reader can tell whether anything new arrived.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace orvane::helfer {

class Mitschrift {
public:
    // `grenze`: the most characters `Text` returns.
    explicit Mitschrift(std::size_t grenze);
    Mitschrift(const Mitschrift&) = delete;
    Mitschrift& operator=(const Mitschrift&) = delete;

    // Adds the line and a line feed.
    void Zeile(std::string_view zeile);
    // The number of lines added so far.
    std::int64_t Zeilen() const;
    // The newest part, at most `Grenze` characters.
    std::string Text() const;
    std::size_t Grenze() const { return grenze_; }

    // The last `einheiten` UTF-16 code units of the text, starting on a code point.
    static std::string_view Letzte(std::string_view text, std::size_t einheiten);
    // The text from its start, without the first `einheiten` UTF-16 code units (rounded up to a
    // code point boundary).
    static std::string_view Ohne(std::string_view text, std::size_t einheiten);

private:
    const std::size_t grenze_;
    mutable std::mutex mutex_;
    std::string text_;
    // Length of `text_` in UTF-16 code units.
    std::size_t einheiten_ = 0;
    std::int64_t zeilen_ = 0;
};

}  // namespace orvane::helfer
