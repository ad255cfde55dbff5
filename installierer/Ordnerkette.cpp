#include "installierer/Ordnerkette.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "plattform/Fehler.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Unsicher(const fs::path& ordner, const std::string& warum) {
    throw plattform::UngueltigeOperation(ordner.string() + " " + warum +
                                         " – sudo würde sonst einem anderen Benutzer Root-Rechte geben; nichts eingerichtet.");
}

// Links followed on the way to one folder, at most (a loop of links ends there).
constexpr int HoechsteVerweise = 40;

void SichereAb(const fs::path& wurzel, const fs::path& ordner, std::vector<std::string>& gesichert, int verweise) {
    const auto relativ = ordner.lexically_normal().lexically_relative(wurzel.lexically_normal());
    if (relativ.empty() || *relativ.begin() == "..")
        throw plattform::ArgumentFehler(ordner.string() + " liegt nicht unter " + wurzel.string() + ".");
    const auto ich = ::geteuid();
    fs::path pfad = wurzel;
    bool eigen = false;
    auto teil = relativ.begin();
    for (bool erster = true;; erster = false) {
        if (!erster) {
            if (teil == relativ.end()) break;
            if (*teil == ".") {
                ++teil;
                continue;
            }
            pfad /= *teil;
            eigen = eigen || *teil == Ordnerkette::EigenerAnfang;
            ++teil;
        }
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0) {
            if (errno != ENOENT) Unsicher(pfad, std::string("lässt sich nicht prüfen (") + std::strerror(errno) + ")");
            // Created with its mode set on the folder, whatever the umask.
            if (::mkdir(pfad.c_str(), 0700) != 0 && errno != EEXIST)
                Unsicher(pfad, std::string("lässt sich nicht anlegen (") + std::strerror(errno) + ")");
            if (::lstat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ich)
                Unsicher(pfad, "wurde beim Anlegen ersetzt");
            if (::chmod(pfad.c_str(), 0755) != 0)
                Unsicher(pfad, std::string("lässt sich nicht auf 0755 setzen (") + std::strerror(errno) + ")");
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            // A link of root's in a folder only root may change, above the installer's own
            // folders (a system that keeps /opt elsewhere): the chain goes on where it points and
            // is checked there the same way. Anything else could be turned by its owner.
            if (eigen || st.st_uid != ich || ++verweise > HoechsteVerweise) Unsicher(pfad, "ist ein Verweis");
            std::error_code fehler;
            const auto ziel = fs::read_symlink(pfad, fehler);
            if (fehler) Unsicher(pfad, "lässt sich nicht prüfen (" + fehler.message() + ")");
            // Every folder above the link is a real one, so its target can be resolved by name.
            auto weiter = (ziel.is_absolute() ? ziel : pfad.parent_path() / ziel).lexically_normal();
            for (; teil != relativ.end(); ++teil) weiter /= *teil;
            return SichereAb(wurzel, weiter, gesichert, verweise);
        }
        if (!S_ISDIR(st.st_mode)) Unsicher(pfad, "ist kein Ordner");
        if (st.st_uid != ich) Unsicher(pfad, "gehört nicht root");
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) continue;
        // A shared folder with the sticky bit (/tmp, /Users/Shared): others may add names there,
        // but never rename or remove root's; a name someone else put there fails below as not root's.
        if (!eigen && (st.st_mode & S_ISVTX) != 0) continue;
        if (!eigen) Unsicher(pfad, "ist für Gruppe oder andere beschreibbar");
        if (::chmod(pfad.c_str(), 0755) != 0)
            Unsicher(pfad, std::string("lässt sich nicht auf 0755 setzen (") + std::strerror(errno) + ")");
        gesichert.push_back(pfad.string());
    }
}

}  // namespace

void Ordnerkette::Sichere(const fs::path& wurzel, const fs::path& ordner, std::vector<std::string>& gesichert) {
    SichereAb(wurzel, ordner, gesichert, 0);
}

}  // namespace orvane::installierer
