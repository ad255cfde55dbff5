#include "installierer/Ordnerkette.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "plattform/Fehler.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

namespace {

// Links followed on the way to one folder, at most (a loop of links ends there).
constexpr int HoechsteVerweise = 40;

// What a folder on the way is to the installer.
enum class Rang {
    // The system's (/, /opt): a shared folder with the sticky bit passes.
    System,
    // The installer's own: set-up mends one that others may write.
    Eigen,
    // The target of a link that stands for one of the installer's own folders: the
    // administrator's folder, which must pass as it is.
    Ziel,
};

struct Teil {
    fs::path Name;
    Rang Stellung;
};

// The parts of `pfad` below `wurzel`, ranked by name: own from the first "Orvane" on.
std::deque<Teil> Teile(const fs::path& wurzel, const fs::path& pfad) {
    const auto relativ = pfad.lexically_normal().lexically_relative(wurzel.lexically_normal());
    if (relativ.empty() || *relativ.begin() == "..")
        throw plattform::ArgumentFehler(pfad.string() + " liegt nicht unter " + wurzel.string() + ".");
    std::deque<Teil> teile;
    bool eigen = false;
    for (const auto& name : relativ) {
        if (name == "." || name.empty()) continue;
        eigen = eigen || name == Ordnerkette::EigenerAnfang;
        teile.push_back({name, eigen ? Rang::Eigen : Rang::System});
    }
    if (teile.empty()) throw plattform::ArgumentFehler(pfad.string() + " liegt nicht unter " + wurzel.string() + ".");
    return teile;
}

class Gang {
public:
    Gang(const fs::path& wurzel, std::vector<std::string>* gesichert)
        : wurzel_(wurzel), gesichert_(gesichert), ich_(::geteuid()) {}

    fs::path Gehe(const fs::path& ordner) {
        auto rest = Teile(wurzel_, ordner);
        fs::path pfad = wurzel_;
        PruefeWurzel();
        while (!rest.empty()) {
            auto teil = std::move(rest.front());
            rest.pop_front();
            pfad /= teil.Name;
            struct stat st {};
            if (::lstat(pfad.c_str(), &st) != 0) {
                if (errno != ENOENT)
                    Unsicher(pfad, std::string("lässt sich nicht prüfen (") + std::strerror(errno) + ")");
                if (!Einrichten()) {
                    // Nothing there to check: what comes later creates it below a checked folder.
                    for (const auto& weiter : rest) pfad /= weiter.Name;
                    break;
                }
                Lege(pfad);
                continue;
            }
            if (S_ISLNK(st.st_mode)) {
                rest = Folge(pfad, st, teil.Stellung, std::move(rest));
                pfad = wurzel_;
                PruefeWurzel();
                continue;
            }
            Pruefe(pfad, st, teil.Stellung);
            if (!S_ISDIR(st.st_mode)) {
                // Only a run gets here, without a link on the way: what comes later fails on it.
                for (const auto& weiter : rest) pfad /= weiter.Name;
                break;
            }
        }
        return pfad;
    }

private:
    bool Einrichten() const { return gesichert_ != nullptr; }

    [[noreturn]] void Unsicher(const fs::path& ordner, const std::string& warum) const {
        throw plattform::UngueltigeOperation(Text(ordner, warum));
    }
    std::string Text(const fs::path& ordner, const std::string& warum) const {
        return ordner.string() + " " + warum + " – sudo würde sonst einem anderen Benutzer Root-Rechte geben; " +
               (Einrichten() ? "nichts eingerichtet." : "nichts getan.");
    }
    // Set-up refuses at once. A run keeps the first fault of a chain without links, as set-up
    // left it, and refuses it once a link is on the way.
    void Mangel(const fs::path& ordner, const std::string& warum) {
        if (Einrichten() || verwiesen_) Unsicher(ordner, warum);
        if (!mangel_) mangel_ = Text(ordner, warum);
    }

    // Where the walk starts, and starts again after a link.
    void PruefeWurzel() {
        struct stat st {};
        if (::stat(wurzel_.c_str(), &st) != 0)
            Unsicher(wurzel_, std::string("lässt sich nicht prüfen (") + std::strerror(errno) + ")");
        Pruefe(wurzel_, st, Rang::System);
    }

    void Pruefe(const fs::path& pfad, const struct stat& st, Rang rang) {
        if (!S_ISDIR(st.st_mode)) return Mangel(pfad, "ist kein Ordner");
        if (st.st_uid != ich_) return Mangel(pfad, "gehört nicht root");
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return;
        // A shared folder with the sticky bit (/tmp, /Users/Shared): others may add names there,
        // but never rename or remove root's; a name someone else put there fails as not root's.
        if (rang == Rang::System && (st.st_mode & S_ISVTX) != 0) return;
        if (rang != Rang::Eigen || !Einrichten()) return Mangel(pfad, "ist für Gruppe oder andere beschreibbar");
        if (::chmod(pfad.c_str(), 0755) != 0)
            Unsicher(pfad, std::string("lässt sich nicht auf 0755 setzen (") + std::strerror(errno) + ")");
        gesichert_->push_back(pfad.string());
    }

    // Created with its mode set on the folder, whatever the umask.
    void Lege(const fs::path& pfad) const {
        if (::mkdir(pfad.c_str(), 0700) != 0 && errno != EEXIST)
            Unsicher(pfad, std::string("lässt sich nicht anlegen (") + std::strerror(errno) + ")");
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ich_)
            Unsicher(pfad, "wurde beim Anlegen ersetzt");
        if (::chmod(pfad.c_str(), 0755) != 0)
            Unsicher(pfad, std::string("lässt sich nicht auf 0755 setzen (") + std::strerror(errno) + ")");
    }

    // A link of root's in a chain only root may change (a system that keeps /opt elsewhere, a
    // tools folder on another disk): the walk starts again from the root over its target, which
    // is checked the same way. A link of anyone else could be turned by its owner.
    std::deque<Teil> Folge(const fs::path& pfad, const struct stat& st, Rang rang, std::deque<Teil> rest) {
        if (st.st_uid != ich_ || ++verweise_ > HoechsteVerweise) Unsicher(pfad, "ist ein Verweis");
        // The chain so far, as it stands, is what keeps the link in place.
        verwiesen_ = true;
        if (mangel_) throw plattform::UngueltigeOperation(*mangel_);
        std::error_code fehler;
        const auto ziel = fs::read_symlink(pfad, fehler);
        if (fehler) Unsicher(pfad, "lässt sich nicht prüfen (" + fehler.message() + ")");
        // Every folder above the link is a real one, so its target can be resolved by name.
        auto teile = Teile(wurzel_, ziel.is_absolute() ? ziel : pfad.parent_path() / ziel);
        if (rang != Rang::System) teile.back().Stellung = Rang::Ziel;
        for (auto& teil : rest) teile.push_back(std::move(teil));
        return teile;
    }

    const fs::path& wurzel_;
    std::vector<std::string>* gesichert_;
    const uid_t ich_;
    int verweise_ = 0;
    bool verwiesen_ = false;
    std::optional<std::string> mangel_;
};

}  // namespace

fs::path Ordnerkette::Sichere(const fs::path& wurzel, const fs::path& ordner, std::vector<std::string>& gesichert) {
    return Gang(wurzel, &gesichert).Gehe(ordner);
}

fs::path Ordnerkette::Ziel(const fs::path& wurzel, const fs::path& ordner) {
    return Gang(wurzel, nullptr).Gehe(ordner);
}

Ordnerkette::Griffe Ordnerkette::Oeffne(const fs::path& wurzel, const fs::path& echt) {
    Griffe griffe{.Ordner = {}, .Pfad = echt};
    griffe.Ordner.emplace_back(wurzel);
    auto teile = Teile(wurzel, echt);
    teile.pop_back();
    for (const auto& teil : teile) {
        const auto text = teil.Name.string();
        switch (griffe.Ordner.back().ArtVon(text)) {
        case Ordnergriff::Art::Fehlt:
            griffe.Ordner.clear();
            return griffe;
        case Ordnergriff::Art::Ordner: {
            Ordnergriff unter(griffe.Ordner.back(), text);
            griffe.Ordner.push_back(std::move(unter));
            break;
        }
        default:
            throw plattform::UngueltigeOperation((griffe.Ordner.back().Pfad() / text).string() +
                                                 " ist kein Ordner mehr – sudo würde sonst einem anderen Benutzer "
                                                 "Root-Rechte geben; nichts getan.");
        }
    }
    return griffe;
}

}  // namespace orvane::installierer
