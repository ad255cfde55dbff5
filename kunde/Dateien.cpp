#include "kunde/Dateien.h"

#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::kunde {

namespace {

std::filesystem::path Absolut(const std::filesystem::path& ziel) {
    std::error_code fehler;
    auto pfad = std::filesystem::absolute(ziel, fehler);
    if (fehler)
        throw plattform::EinAusgabeFehler("Der Pfad „" + ziel.string() + "“ lässt sich nicht auflösen (" +
                                          fehler.message() + ").");
    return pfad;
}

}  // namespace

// The platform writer puts the bytes into a neighbour of its own name, flushes it and renames it
// over the target; its neighbour carries a random part, so two writers never share it.
void Dateien::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> bytes) {
    plattform::Datei::SchreibeGeschuetzt(Absolut(ziel), bytes);
}

void Dateien::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view text) {
    plattform::Datei::SchreibeGeschuetzt(Absolut(ziel), text);
}

}  // namespace orvane::kunde
