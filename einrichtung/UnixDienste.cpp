/*
 * Keeps one symbolic link per program in the links folder, named after the program's file. Adding
 * clears whatever holds that name before linking; removing picks links by name prefix and by the
 * text of their target, so it needs no program list.
 */
#include "einrichtung/UnixDienste.h"

#include <filesystem>

#include "einrichtung/Systemdienste.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

void UnixDienste::PfadErgaenzen(const std::vector<std::string>& programme) {
    for (const auto& programm : programme) {
        const fs::path verweis = fs::path(orte_.Verweise) / fs::path(programm).filename();
        plattform::Zugriffsrechte::LegeOrdnerAn(verweis.parent_path(), plattform::Zugriffsrechte::LesbarerOrdner);
        // Creating a link fails when the name is taken, so the old entry goes first.
        Systemdienste::Weg(verweis.string());
        fs::create_symlink(programm, verweis);
    }
}

void UnixDienste::PfadEntfernen() {
    const fs::path verweise(orte_.Verweise);
    if (!fs::is_directory(verweise)) return;
    // A bare prefix would also take links into a neighbour such as "<Programme>2".
    std::string wurzel = orte_.Programme;
    while (wurzel.size() > 1 && wurzel.back() == '/') wurzel.pop_back();
    // With root "/opt/a", "/opt/a/x" matches and "/opt/ab/x" does not; ruling out equality first
    // keeps the index in range.
    const auto zeigtHinein = [&wurzel](const std::string& ziel) {
        return ziel == wurzel || (ziel.starts_with(wurzel) && (wurzel == "/" || ziel[wurzel.size()] == '/'));
    };
    // Collected first, so the folder doesn't change during the walk.
    std::vector<fs::path> weg;
    for (const auto& eintrag : fs::directory_iterator(verweise)) {
        if (!eintrag.path().filename().string().starts_with("orvane-steuerhof-")) continue;
        if (!eintrag.is_symlink()) continue;
        if (zeigtHinein(fs::read_symlink(eintrag.path()).string())) weg.push_back(eintrag.path());
    }
    for (const auto& pfad : weg) fs::remove(pfad);
}

}  // namespace orvane::einrichtung
