#include "plattform/Privattemp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Ordner.h"

namespace orvane::plattform {

namespace {

std::string Rechte(mode_t modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(modus & 07777));
    return text;
}

}  // namespace

std::filesystem::path Privattemp::Wurzel() {
    const auto temp = Ordner::Temp();
    const auto konto = ::geteuid();
    const auto wurzel = temp / ("orvane-" + std::to_string(konto));
    const auto name = wurzel.string();
    std::error_code fehler;
    std::filesystem::create_directories(temp, fehler);
    if (::mkdir(wurzel.c_str(), 0700) == 0) {
        // The umask may have taken bits the owner needs; nobody else can have the folder yet.
        if (::chmod(wurzel.c_str(), 0700) != 0)
            throw EinAusgabeFehler("Der eigene Temp-Ordner " + name + " lässt sich nicht einrichten: " +
                                   std::strerror(errno));
    } else if (errno != EEXIST) {
        throw EinAusgabeFehler("Der eigene Temp-Ordner " + name + " lässt sich nicht anlegen: " +
                               std::strerror(errno));
    }
    struct stat info {};
    if (::lstat(wurzel.c_str(), &info) != 0)
        throw EinAusgabeFehler("Der eigene Temp-Ordner " + name + " lässt sich nicht prüfen: " +
                               std::strerror(errno));
    auto abgelehnt = [&name](const std::string& grund) {
        return UngueltigeOperation("Der eigene Temp-Ordner " + name + " " + grund +
                                   "; Steuerhof legt dort nichts ab.");
    };
    if (S_ISLNK(info.st_mode)) throw abgelehnt("ist ein Verweis");
    if (!S_ISDIR(info.st_mode)) throw abgelehnt("ist kein Ordner");
    if (info.st_uid != konto)
        throw abgelehnt("gehört dem Benutzer " + std::to_string(info.st_uid) + ", nicht diesem (" +
                        std::to_string(konto) + ")");
    if ((info.st_mode & 07777) != 0700) throw abgelehnt("hat die Rechte " + Rechte(info.st_mode) + " statt 0700");
    return wurzel;
}

}  // namespace orvane::plattform
