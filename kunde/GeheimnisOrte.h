#pragma once

// Secret files are never addressed by a free path: both ends of a transfer name a place, and
// each computer resolves the place names to files on its own disk. Built-in places:
//
//   eingang             settings folder / eingang / <sending computer> / <file>; only as target
//   steuerhof-signatur  the product signing-key file; only the name steuerhof-signatur.pem
//   signatur            <first repository with a folder Signatur> / Signatur / <file>
//
// and the operator's own places (`geheimnisorte` of the settings): <folder> / <file>. Place names
// compare exactly. Nothing on disk is created or checked beyond the folder test of "signatur".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kunde/GeheimnisOrt.h"
#include "kunde/HelferEinstellungen.h"

namespace orvane::kunde {

class GeheimnisOrte {
public:
    // Exactly one of the two is set.
    using Ergebnis = std::pair<std::optional<GeheimnisOrt>, std::optional<std::string>>;

    // Application data / Orvane / steuerhof-signatur.pem.
    static std::filesystem::path SignaturPfad();
    // "eingang", "steuerhof-signatur", "signatur", then the valid names of `geheimnisorte`,
    // sorted ordinally.
    static std::vector<std::string> Namen(const HelferEinstellungen& einstellungen);
    // `absender` is the sending computer of a delivery, none for a request; `signaturPfad`
    // replaces SignaturPfad() when given.
    static Ergebnis Aufloesen(const HelferEinstellungen& einstellungen, const std::filesystem::path& basis,
                              std::string_view ort, std::string_view datei,
                              const std::optional<std::string>& absender,
                              const std::optional<std::filesystem::path>& signaturPfad = std::nullopt);
};

}  // namespace orvane::kunde
