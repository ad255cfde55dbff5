#include "helfer/fremdbau/Ausgabebaum.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "helfer/fremdbau/Fremdpaket.h"
#include "modell/austausch/Ablageregeln.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

constexpr int Ordnerart = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// O_NONBLOCK: whatever stands there by now, the open itself never waits for a writer.
constexpr int Dateiart = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string Systemtext(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

[[noreturn]] void Unlesbar(const fs::path& pfad, int nummer) {
    throw plattform::EinAusgabeFehler("„" + pfad.string() + "“ lässt sich nicht lesen: " + Systemtext(nummer) + ".");
}

std::string Art(mode_t modus) {
    if (S_ISFIFO(modus)) return "eine FIFO";
    if (S_ISSOCK(modus)) return "ein Socket";
    if (S_ISCHR(modus) || S_ISBLK(modus)) return "ein Gerät";
    return "ein Eintrag unbekannter Art";
}

std::string Groesse(std::uint64_t bytes) { return modell::Ablageregeln::Groesse(static_cast<std::int64_t>(bytes)); }

// The names in the folder, ordinal order; the handle stays open.
std::vector<std::string> Namen(int ordner, const fs::path& pfad) {
    const int kopie = ::openat(ordner, ".", Ordnerart);
    if (kopie < 0) Unlesbar(pfad, errno);
    DIR* liste = ::fdopendir(kopie);
    if (!liste) {
        const int nummer = errno;
        ::close(kopie);
        Unlesbar(pfad, nummer);
    }
    std::vector<std::string> namen;
    while (auto* eintrag = ::readdir(liste)) {
        const std::string name = eintrag->d_name;
        if (name != "." && name != "..") namen.push_back(name);
    }
    ::closedir(liste);
    std::sort(namen.begin(), namen.end());
    return namen;
}

}  // namespace

Ausgabebaum Ausgabebaum::Lies(const fs::path& wurzel, Verweise verweise, std::uint64_t hoechstens,
                              std::stop_token stop) {
    Ausgabebaum baum;
    baum.wurzel_ = wurzel;
    baum.fd_ = std::make_unique<plattform::Dateideskriptor>(::open(wurzel.c_str(), Ordnerart));
    if (baum.fd_->Fd() < 0) {
        const int nummer = errno;
        if (nummer == ELOOP || nummer == ENOTDIR)
            throw plattform::EinAusgabeFehler("Der Ordner „" + wurzel.string() +
                                              "“ ist ein Verweis oder kein Ordner.");
        Unlesbar(wurzel, nummer);
    }
    // Depth first; a folder's handle lives while its entries are looked at.
    struct Stufe {
        std::shared_ptr<plattform::Dateideskriptor> fd;
        std::string pfad;
    };
    std::vector<Stufe> stapel{
        {std::make_shared<plattform::Dateideskriptor>(::openat(baum.fd_->Fd(), ".", Ordnerart)), ""}};
    if (stapel.back().fd->Fd() < 0) Unlesbar(wurzel, errno);
    while (!stapel.empty()) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        auto stufe = std::move(stapel.back());
        stapel.pop_back();
        std::vector<Stufe> unter;
        for (const auto& name : Namen(stufe.fd->Fd(), wurzel / stufe.pfad)) {
            const auto pfad = stufe.pfad.empty() ? name : stufe.pfad + "/" + name;
            struct stat info {};
            if (::fstatat(stufe.fd->Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                Unlesbar(wurzel / pfad, errno);
            if (S_ISLNK(info.st_mode)) {
                if (verweise == Verweise::Verboten) Fremdpaket::VerweisFehler(pfad);
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                auto fd =
                    std::make_shared<plattform::Dateideskriptor>(::openat(stufe.fd->Fd(), name.c_str(), Ordnerart));
                if (fd->Fd() < 0) Unlesbar(wurzel / pfad, errno);
                baum.eintraege_.push_back({.Pfad = pfad, .Ordner = true, .Modus = info.st_mode & 07777u});
                unter.push_back({std::move(fd), pfad});
                continue;
            }
            if (!S_ISREG(info.st_mode))
                throw plattform::UngueltigeOperation("In der Ausgabe ist " + pfad + " " + Art(info.st_mode) +
                                                     ", keine gewöhnliche Datei; kein Paket.");
            const auto groesse = static_cast<std::uint64_t>(info.st_size);
            if (groesse > hoechstens)
                throw plattform::UngueltigeOperation(pfad + " in der Ausgabe ist grösser als " + Groesse(hoechstens) +
                                                     "; kein Paket.");
            baum.summe_ += groesse;
            if (baum.summe_ > hoechstens)
                throw plattform::UngueltigeOperation("Die Ausgabe ist zusammen grösser als " + Groesse(hoechstens) +
                                                     "; kein Paket.");
            baum.eintraege_.push_back({.Pfad = pfad, .Groesse = groesse, .Modus = info.st_mode & 07777u});
        }
        // Pushed in reverse, so the first sub-folder is walked first.
        for (auto it = unter.rbegin(); it != unter.rend(); ++it) stapel.push_back(std::move(*it));
    }
    return baum;
}

std::vector<const Ausgabebaum::Eintrag*> Ausgabebaum::Dateien() const {
    std::vector<const Eintrag*> dateien;
    for (const auto& eintrag : eintraege_)
        if (!eintrag.Ordner) dateien.push_back(&eintrag);
    std::sort(dateien.begin(), dateien.end(), [](const Eintrag* a, const Eintrag* b) { return a->Pfad < b->Pfad; });
    return dateien;
}

const Ausgabebaum::Eintrag* Ausgabebaum::Datei(std::string_view pfad) const {
    std::string normal;
    for (const auto& teil : fs::path(std::string(pfad))) {
        const auto name = teil.string();
        if (name.empty() || name == "." || name == "/") continue;
        if (name == "..") return nullptr;
        normal += (normal.empty() ? "" : "/") + name;
    }
    for (const auto& eintrag : eintraege_)
        if (!eintrag.Ordner && eintrag.Pfad == normal) return &eintrag;
    return nullptr;
}

plattform::Dateideskriptor Ausgabebaum::Oeffne(const Eintrag& eintrag) const {
    plattform::Dateideskriptor ordner(::openat(fd_->Fd(), ".", Ordnerart));
    std::string_view rest = eintrag.Pfad;
    for (auto schnitt = rest.find('/'); schnitt != std::string_view::npos; schnitt = rest.find('/')) {
        const std::string name(rest.substr(0, schnitt));
        rest.remove_prefix(schnitt + 1);
        ordner.Setze(::openat(ordner.Fd(), name.c_str(), Ordnerart));
        if (ordner.Fd() < 0) {
            if (errno == ELOOP || errno == ENOTDIR) Fremdpaket::VerweisFehler(eintrag.Pfad);
            Unlesbar(wurzel_ / eintrag.Pfad, errno);
        }
    }
    const int datei = ::openat(ordner.Fd(), std::string(rest).c_str(), Dateiart);
    if (datei < 0) {
        if (errno == ELOOP) Fremdpaket::VerweisFehler(eintrag.Pfad);
        Unlesbar(wurzel_ / eintrag.Pfad, errno);
    }
    struct stat info {};
    if (::fstat(datei, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) != eintrag.Groesse) {
        ::close(datei);
        throw plattform::UngueltigeOperation(eintrag.Pfad + " hat sich nach dem Bau geändert; kein Paket.");
    }
    return plattform::Dateideskriptor(datei);
}

}  // namespace orvane::helfer
