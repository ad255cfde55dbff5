/*
 * Refuses paths and open files that are the computer's own secrets, comparing device and inode.
 * The public checks turn their input into such a pair, and the private Abweisung compares it with
 * the files in the settings folder first, then with that folder and those above it. The first
 * match decides the wording of the refusal. Nothing is cached, so a secret file replaced in the
 * meantime is recognised at the next question.
 */
#include "kunde/Rechnergeheimnisse.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace orvane::kunde {

namespace fs = std::filesystem;

namespace {

struct Kennung {
    dev_t geraet;
    ino_t knoten;
    bool operator==(const Kennung&) const = default;
};

// Follows links, so a link has the identity of its target. A failed lookup, for example of a
// missing file, gives none.
std::optional<Kennung> KennungVon(const fs::path& pfad) {
    struct stat stand {};
    if (::stat(pfad.c_str(), &stand) != 0) return std::nullopt;
    return Kennung{stand.st_dev, stand.st_ino};
}

// The settings folder and every folder above it, as written and as it really lies: a folder
// reached through a link has other parents on disk than in its name.
std::vector<Kennung> OrdnerUndDarueber(const fs::path& ordner) {
    std::vector<Kennung> kennungen;
    std::error_code fehler;
    // Both ways are walked: with /home/a/conf linked to /data/conf, the written one yields
    // /home/a, /home and /, the real one /data and /.
    std::vector<fs::path> wege{fs::absolute(ordner, fehler).lexically_normal()};
    auto echt = fs::canonical(ordner, fehler);
    if (!fehler) wege.push_back(std::move(echt));
    for (auto weg : wege) {
        while (true) {
            if (auto k = KennungVon(weg)) kennungen.push_back(*k);
            // The root is its own parent, so without this exit, taken after the root has been
            // recorded, the loop would not end.
            if (!weg.has_relative_path()) break;
            weg = weg.parent_path();
        }
    }
    return kennungen;
}

constexpr std::string_view EineDatei = "ist eines der eigenen Geheimnisse des";
constexpr std::string_view EinOrdner = "enthält die eigenen Geheimnisse des";

std::string Grund(std::string_view wie, std::string_view was) {
    return std::string(wie) + " " + std::string(was) +
           " Steuerhofs auf diesem Rechner (Einstellungen mit dem Schlüssel zum Dienst, Rechnerschlüssel, "
           "Vertrauensliste); sie verlassen ihn nie, jeder Rechner hat seine eigenen.";
}

}  // namespace

Rechnergeheimnisse::Rechnergeheimnisse(fs::path ordner) : ordner_(std::move(ordner)) {}

std::optional<std::string> Rechnergeheimnisse::Abweisung(const fs::path& pfad, std::string_view wie) const {
    const auto kennung = KennungVon(pfad);
    if (!kennung) return std::nullopt;
    return Abweisung(kennung->geraet, kennung->knoten, wie);
}

std::optional<std::string> Rechnergeheimnisse::AbweisungZiel(const fs::path& pfad, std::string_view wie) const {
    // An existing target is recognised by identity; the steps below add the match by name, for a
    // file that has no inode yet.
    if (auto nein = Abweisung(pfad, wie)) return nein;
    const auto ordner = KennungVon(ordner_);
    std::error_code fehler;
    // A bare "vertraut.json" has an empty parent path; made absolute, it gets the current
    // directory as its parent.
    const auto voll = fs::absolute(pfad, fehler);
    // The parent is compared by identity too, so a settings folder reached through a link still
    // matches.
    if (!ordner || fehler || KennungVon(voll.parent_path()) != ordner) return std::nullopt;
    for (auto name : Dateien)
        if (pfad.filename() == name) return Grund(wie, EineDatei);
    return std::nullopt;
}

std::optional<std::string> Rechnergeheimnisse::AbweisungOffen(int fd, std::string_view wie) const {
    struct stat stand {};
    if (::fstat(fd, &stand) != 0) return std::nullopt;
    return Abweisung(stand.st_dev, stand.st_ino, wie);
}

std::optional<std::string> Rechnergeheimnisse::Abweisung(std::uint64_t geraet, std::uint64_t knoten,
                                                         std::string_view wie) const {
    const Kennung kennung{static_cast<dev_t>(geraet), static_cast<ino_t>(knoten)};
    const auto grund = [&](std::string_view was) { return Grund(wie, was); };
    // A secret file that does not exist has no identity, and an empty optional never equals a
    // Kennung.
    for (auto name : Dateien)
        if (KennungVon(ordner_ / name) == kennung) return grund(EineDatei);
    for (const auto& ordner : OrdnerUndDarueber(ordner_))
        if (ordner == kennung) return grund(EinOrdner);
    return std::nullopt;
}

}  // namespace orvane::kunde
