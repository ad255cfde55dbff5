#pragma once

// The helper's command line. Arguments are read as "option value" pairs: every argument but the
// last is compared as a whole and case-sensitively with the option names, and on a match the
// next argument is its value. The scan moves on by one argument, so a value that is itself an
// option name also counts as that option; a later pair wins over an earlier one; everything else
// is ignored. Started by hand the helper needs no option; the watchdog passes `--waechter` and
// `--auslauf`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::helfer {

struct Befehlszeile {
    // `--einstellungen`: the settings file read instead of the default one.
    std::optional<std::string> Einstellungen{};
    // `--waechter`: the watchdog's process id, when the last value given parses.
    std::optional<std::int32_t> Waechter{};
    // `--auslauf`: the drain-mark path, after the drain mark's own rule.
    std::optional<std::string> Auslauf{};

    // `argumente` without the program name.
    static Befehlszeile Lies(const std::vector<std::string>& argumente);

    // A signed 32-bit integer in the integer style of the usual number format: white space around
    // it and one leading "+" or "-" are allowed; anything else, or a value out of range, is none.
    static std::optional<std::int32_t> LiesGanzzahl(std::string_view text);
};

}  // namespace orvane::helfer
