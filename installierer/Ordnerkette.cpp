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

}  // namespace

void Ordnerkette::Sichere(const fs::path& wurzel, const fs::path& ordner, std::vector<std::string>& gesichert) {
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
            eigen = eigen || *teil == EigenerAnfang;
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
        if (S_ISLNK(st.st_mode)) Unsicher(pfad, "ist ein Verweis");
        if (!S_ISDIR(st.st_mode)) Unsicher(pfad, "ist kein Ordner");
        if (st.st_uid != ich) Unsicher(pfad, "gehört nicht root");
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) continue;
        if (!eigen) Unsicher(pfad, "ist für Gruppe oder andere beschreibbar");
        if (::chmod(pfad.c_str(), 0755) != 0)
            Unsicher(pfad, std::string("lässt sich nicht auf 0755 setzen (") + std::strerror(errno) + ")");
        gesichert.push_back(pfad.string());
    }
}

}  // namespace orvane::installierer
