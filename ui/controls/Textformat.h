#pragma once

// Content string formats: a plain format becomes a composite one applied to argument 0, and a
// small composite formatter in the current UI culture.

#include <any>
#include <optional>
#include <string>

namespace orvane::ui {

class Textformat {
public:
    static std::string Zusammengesetzt(const std::string& format);
    // `format` with its placeholders {0} / {0:F1} / {0:N0} ... filled from `wert`; none when the
    // format is malformed or does not fit the value.
    static std::optional<std::string> Formatiere(const std::string& format, const std::any& wert);
    // The value's own text form; none when it has none.
    static std::optional<std::string> TextVon(const std::any& wert);
};

}  // namespace orvane::ui
