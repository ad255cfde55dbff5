#pragma once

// The lines of a roadmap file, split the same way by the reader and by the updaters that rewrite
// single cells, so that a line number found by one addresses the same line in the other.
//
// A line ends at CR LF, LF, a lone CR, form feed, U+0085, U+2028 or U+2029. Each line keeps its
// own terminator, so joining the lines gives back the text byte for byte (CR LF files keep CR LF).
// The last line has no terminator; a text that ends with a line end therefore has an empty last
// line, and an empty text is one empty line. A UTF-8 byte order mark at the very start belongs to
// no line: it is kept aside and written back in front by Text().

#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

struct Roadmapzeilen {
    static constexpr std::string_view Bytefolgemarke = "\xEF\xBB\xBF";

    // Nested: the name Roadmapzeile belongs to the record of a roadmap view's task line.
    struct Zeile {
        std::string Inhalt{};  // without its terminator
        std::string Ende{};    // the terminator as written, empty for the last line
    };

    std::string Bom{};
    std::vector<Zeile> Zeilen{};

    static Roadmapzeilen Teile(std::string_view text);
    // The text again: the byte order mark, then every line with its terminator.
    std::string Text() const;
};

}  // namespace orvane::modell
