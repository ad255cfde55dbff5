#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

// The rules of the artefact store that every program shares: store keys, digests, file names
// below a key, and the size text shown everywhere.
class Ablageregeln {
public:
    static constexpr std::string_view SchluesselMeldung =
        "Ungültiger Schlüssel (Buchstaben, Ziffern, . _ -, höchstens 100 Zeichen).";

    // 1 to 100 characters, not beginning with ".", only ASCII letters, digits, "-", "." and "_".
    static bool GueltigerSchluessel(std::optional<std::string_view> text);
    // Exactly 64 ASCII hexadecimal digits of either case.
    static bool GueltigeSha(std::optional<std::string_view> text);

    // The file path of a store entry below its key, as the service sends it: a result name of
    // the build rules (at most 400 characters in at most 32 pieces between "/", each piece 1 to
    // 200 of A-Z, a-z, 0-9, ".", "_" and "-" and neither "." nor ".."). So a name never leaves
    // its key's folder: no "..", no leading "/", no backslash, no drive.
    static bool GueltigeDatei(std::optional<std::string_view> text);
    // The path of a store entry's file below the folder of its key; ArgumentFehler
    // "Ungültiger Dateiname <datei>." when the name fails GueltigeDatei.
    static std::filesystem::path Pfad(const std::filesystem::path& ordner, std::string_view datei);

    // "<n> B" below 1024, then KB and MB with at most one decimal and GB with at most two,
    // rounded half away from zero, invariant digits.
    static std::string Groesse(std::int64_t bytes);
};

}  // namespace orvane::modell
