#pragma once

// The text reader of the MCP transport: lines of UTF-8 from a byte stream.
//
// A byte-order mark at the very start is recognised and skipped; a UTF-16 (LE, BE) or UTF-32
// (LE, BE) mark switches the decoding to that form for the rest of the stream. The mark is looked
// at byte by byte and only as far as it could still be one, so a short first line is never held
// back waiting for bytes that will not come. Malformed sequences become U+FFFD.
//
// A line ends at LF, at CR, or at CR LF. After a CR the reader does not wait for a possible LF: it
// ends the line at once and skips an LF that comes first on the next read, because an agent that
// ends its lines with a lone CR waits for the answer before it sends more.

#include <deque>
#include <istream>
#include <optional>
#include <string>

namespace orvane::mcp {

class Zeilenleser {
public:
    explicit Zeilenleser(std::istream& ein);

    // The next line without its line end; none at the end of the input. A last line without a
    // line end is returned when it is not empty.
    std::optional<std::string> Lies();

private:
    enum class Form { Offen, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

    int Byte();
    void ErkenneForm();
    // The next code point (UTF-8: the next byte), or -1 at the end.
    long Zeichen();

    std::istream& ein_;
    std::deque<int> vorrat_;
    Form form_ = Form::Offen;
    bool nachCr_ = false;
};

}  // namespace orvane::mcp
