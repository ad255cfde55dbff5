#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <map>
#include <vector>

namespace orvane::modell {

struct Auftragsbild;

// The media types and file endings of operator-order images. The kind is taken from the content,
// never from the name or the type the uploader claimed.
class Auftragsbilder {
public:
    // "image/png", "image/jpeg", "image/gif" or "image/webp" from the first bytes; null for any
    // other content.
    static std::optional<std::string> Typ(std::span<const std::uint8_t> bytes);
    // ".png", ".jpg", ".gif" or ".webp" for exactly those media types (letter case counts, no
    // parameters); ".bin" for everything else, null included.
    static std::string Endung(const std::optional<std::string>& medientyp);

    // Texts of an order's images (AuftragsbilderTexte.cpp).
    //
    // The last path part with control characters, '"' and * : < > ? | as "_", without dots and
    // blanks at both ends, at most 200 characters; "bild" when nothing is left.
    static std::string Name(std::string_view name);
    // "<Nr>-" and the safe name with the ending of the image's media type.
    static std::string Dateiname(const Auftragsbild& b);
    // "1023 B", "1 KB", "1.5 MB".
    static std::string Groesse(std::int64_t bytes);
    // "Bilder (n):" and one line per image, with its local path when `pfade` holds it.
    static std::string Text(const std::vector<Auftragsbild>& bilder,
                            const std::map<std::int64_t, std::string>* pfade = nullptr);
};

}  // namespace orvane::modell
