#include "plattform/Privattemp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Ordner.h"
#include "plattform/Schreibordner.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

std::string Rechte(mode_t modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(modus & 07777));
    return text;
}

fs::path Ueblich() { return Ordner::Temp() / ("orvane-" + std::to_string(::geteuid())); }
fs::path Ausweich() { return Ordner::Cache() / "orvane-temp"; }

// Why `ordner` does not serve as the account's own folder, or none when it does.
std::optional<std::string> Mangel(const fs::path& ordner) {
    struct stat info {};
    if (::lstat(ordner.c_str(), &info) != 0) return "lässt sich nicht prüfen: " + std::string(std::strerror(errno));
    const auto konto = ::geteuid();
    if (S_ISLNK(info.st_mode)) return "ist ein Verweis";
    if (!S_ISDIR(info.st_mode)) return "ist kein Ordner";
    if (info.st_uid != konto)
        return "gehört dem Benutzer " + std::to_string(info.st_uid) + ", nicht diesem (" + std::to_string(konto) + ")";
    if ((info.st_mode & 07777) != 0700) return "hat die Rechte " + Rechte(info.st_mode) + " statt 0700";
    return std::nullopt;
}

// Makes `ordner` 0700 when it is missing and checks it; the reason when it does not serve.
std::optional<std::string> Einrichten(const fs::path& ordner) {
    if (::mkdir(ordner.c_str(), 0700) == 0) {
        // The umask may have taken bits the owner needs; nobody else can have the folder yet.
        if (::chmod(ordner.c_str(), 0700) != 0)
            return "lässt sich nicht einrichten: " + std::string(std::strerror(errno));
    } else if (errno != EEXIST) {
        return "lässt sich nicht anlegen: " + std::string(std::strerror(errno));
    }
    return Mangel(ordner);
}

// Whether this process's user id is another one outside its user namespace; read once, the
// namespace of a process does not change under the programs.
bool FremderNamensraum() {
    static const bool fremd = [] {
        // Without the file (no /proc, another system) there is no namespace to tell.
        std::ifstream datei("/proc/self/uid_map");
        if (!datei) return false;
        std::stringstream text;
        text << datei.rdbuf();
        return Privattemp::FremdeNummer(text.str(), ::geteuid());
    }();
    return fremd;
}

// The line that says which folder serves and why: once for each change of it.
void Melde(const std::string& zeile) {
    static std::mutex sperre;
    static std::string zuletzt;
    std::lock_guard halt(sperre);
    if (zeile == zuletzt) return;
    zuletzt = zeile;
    Hinweiszeile::Schreibe(zeile);
}

}  // namespace

bool Privattemp::FremdeNummer(std::string_view uidMap, uid_t id) {
    auto zahl = [](std::string_view& rest, std::uint64_t& wert) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
        if (fehler != std::errc()) return false;
        rest.remove_prefix(static_cast<std::size_t>(ende - rest.data()));
        return true;
    };
    while (!uidMap.empty()) {
        const auto umbruch = uidMap.find('\n');
        auto zeile = uidMap.substr(0, umbruch);
        uidMap = umbruch == std::string_view::npos ? std::string_view() : uidMap.substr(umbruch + 1);
        std::uint64_t innen = 0, aussen = 0, anzahl = 0;
        if (!zahl(zeile, innen) || !zahl(zeile, aussen) || !zahl(zeile, anzahl)) continue;
        if (id < innen || id - innen >= anzahl) continue;
        return aussen + (id - innen) != id;
    }
    // Not mapped at all: the id means nothing outside.
    return true;
}

fs::path Privattemp::Wurzel() {
    const auto ueblich = Ueblich();
    std::string grund;
    if (FremderNamensraum()) {
        grund = "in diesem Benutzernamensraum ist die Nummer " + std::to_string(::geteuid()) +
                " nicht die echte, und " + ueblich.string() + " wäre der Ordner eines anderen Kontos";
    } else {
        std::error_code fehler;
        fs::create_directories(ueblich.parent_path(), fehler);
        const auto mangel = Einrichten(ueblich);
        if (!mangel) return ueblich;
        grund = ueblich.string() + " " + *mangel;
    }

    const auto ausweich = Ausweich();
    Zugriffsrechte::LegeOrdnerAn(ausweich.parent_path(), Zugriffsrechte::EigenerOrdner);
    if (const auto mangel = Einrichten(ausweich)) {
        const bool eigen = mangel->starts_with("hat die Rechte");
        throw UngueltigeOperation("Der eigene Temp-Ordner " + ausweich.string() + " " + *mangel + " (" + grund +
                                  "); Steuerhof legt dort nichts ab. Abhilfe: " +
                                  (eigen ? "chmod 700 '" : "ihn wegräumen, etwa mv '") + ausweich.string() + "'" +
                                  (eigen ? "" : " '" + ausweich.string() + ".alt'"));
    }
    Melde("Eigener Temp-Ordner: " + ausweich.string() + ", denn " + grund + ".");
    return ausweich;
}

fs::path Privattemp::Kinderordner() {
    try {
        return Wurzel();
    } catch (const Fehler&) {
        return Ordner::Profil();
    }
}

std::vector<fs::path> Privattemp::Orte() {
    std::vector<fs::path> orte;
    if (!FremderNamensraum() && !Mangel(Ueblich())) orte.push_back(Ueblich());
    if (!Mangel(Ausweich())) orte.push_back(Ausweich());
    return orte;
}

std::int32_t Privattemp::AlteResteWeg() {
    const auto temp = Ordner::Temp();
    std::int32_t anzahl = 0;
    std::error_code fehler;
    std::vector<std::string> namen;
    for (fs::directory_iterator it(temp, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        auto name = it->path().filename().string();
        if (!name.starts_with("steuerhof-")) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || S_ISLNK(info.st_mode) || info.st_uid != ::geteuid()) continue;
        namen.push_back(std::move(name));
    }
    if (namen.empty()) return 0;
    try {
        const auto ordner = Schreibordner::Oeffne(temp);
        for (const auto& name : namen) {
            try {
                ordner.Entferne(name);
                ++anzahl;
            } catch (const Fehler&) {
                // What cannot go now stays for the next start.
            }
        }
    } catch (const Fehler&) {
    }
    return anzahl;
}

}  // namespace orvane::plattform
