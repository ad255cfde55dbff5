#pragma once

// Finds, reads and checks an invitation: the file "einladung.json" beside the setup program (or
// beside its macOS application bundle), or a link "https://host/prefix/einladung#code" pasted by
// the operator. The form is checked here, with the setup program's address rule; whether the
// invitation is still valid is the service's answer.
//
// Nothing here reports a message: whatever is malformed, oversized, unreadable or refused is null.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "modell/austausch/EinladungDatei.h"

namespace orvane::einrichtung {

class Einladungsdatei {
public:
    // The first place below holding the file, or null. An empty folder raises ArgumentFehler.
    static std::optional<std::filesystem::path> Finde(const std::filesystem::path& paketordner);
    // The package folder as a full path; when it lies in ".app/Contents/MacOS", then also the
    // folder holding the bundle.
    static std::vector<std::filesystem::path> Orte(const std::filesystem::path& paketordner);

    static std::optional<modell::EinladungDatei> Lies(const std::optional<std::filesystem::path>& pfad);
    // A code of 100 characters percent-encoded takes at most 1,200 bytes; with any address a
    // person would type, a link stays far below this. A longer paste is refused before it is read.
    static constexpr std::size_t GroessterLink = 8192;

    static std::optional<modell::EinladungDatei> AusLink(std::string_view link);
    static std::optional<modell::EinladungDatei> Gueltig(const std::optional<modell::EinladungDatei>& einladung);

    // Deletes the file; a missing, protected or busy file is left alone without a word.
    static void Loeschen(const std::optional<std::filesystem::path>& pfad);
};

}  // namespace orvane::einrichtung
