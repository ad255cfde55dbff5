#include "plattform/Datei.h"

#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Kontenbuch.h"
#include "plattform/Kontozugriff.h"
#include "plattform/Schreibsicherung.h"
#include "plattform/Zugriffsliste.h"
#include "plattform/Zugriffsrechte.h"

#include <algorithm>
#include <deque>
#include <dirent.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvane::plattform {

namespace {

std::string inAnfuehrung(const std::filesystem::path& pfad) { return "„" + pfad.string() + "“"; }

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

[[noreturn]] void schreibFehler(const std::filesystem::path& ziel, int nummer) {
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(ziel) + " lässt sich nicht schreiben: " + systemText(nummer));
}

[[noreturn]] void lesFehler(const std::filesystem::path& pfad, int nummer) {
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(pfad) + " lässt sich nicht lesen: " + systemText(nummer));
}

// How a replacement treats what stands at the target.
enum class Art {
    Eigen,       // the programs' own files: no write for group and others
    Geschuetzt,  // secrets: the owner's alone
};

// Writes the new content into the open neighbour: 0 or the errno of the failure.
using Fueller = std::function<int(int fd)>;

// "name (id)" where the account database knows the id, else the id.
std::string kontoName(uid_t konto) {
    const auto eintrag = Kontenbuch().KontoMitNummer(konto);
    return eintrag ? eintrag->Name + " (" + std::to_string(konto) + ")" : std::to_string(konto);
}

std::string gruppenName(gid_t gruppe) {
    const auto eintrag = Kontenbuch().GruppeMitNummer(gruppe);
    return eintrag ? eintrag->Name + " (" + std::to_string(gruppe) + ")" : std::to_string(gruppe);
}

std::string modusText(mode_t modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(modus & 07777));
    return text;
}

std::string eintragText(const struct stat& info) {
    return "Besitzer " + kontoName(info.st_uid) + ", Gruppe " + gruppenName(info.st_gid) + ", Modus " +
           modusText(info.st_mode);
}

// What stands in the way of writing `pfad` (a file that exists, open as `fd` where it could be
// opened) with the failure `nummer`: the mount, the file's own marks or its mode.
std::string dateiHindernis(const std::filesystem::path& pfad, int nummer, int fd) {
    struct stat info {};
    const bool gesehen = fd >= 0 ? ::fstat(fd, &info) == 0 : ::lstat(pfad.c_str(), &info) == 0;
    if (nummer == EROFS) return "im Weg: „" + pfad.string() + "“ liegt auf einem nur lesbar eingehängten Dateisystem";
    if (nummer == EPERM || nummer == EACCES) {
        int marken = 0;
        const int lesen = fd >= 0 ? fd : ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (lesen >= 0 && ::ioctl(lesen, FS_IOC_GETFLAGS, &marken) == 0 &&
            (marken & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
            if (lesen != fd) ::close(lesen);
            return std::string("im Weg: die Datei ist als ") +
                   ((marken & FS_IMMUTABLE_FL) ? "unveränderlich" : "nur anhängbar") + " markiert (chattr)";
        }
        if (lesen >= 0 && lesen != fd) ::close(lesen);
        if (gesehen) return "im Weg: die Rechte der Datei selbst (" + eintragText(info) + ")";
    }
    return {};
}

// What stands in the way of making a file in `ordner`.
std::string ordnerHindernis(const std::filesystem::path& ordner, int nummer) {
    struct stat info {};
    if (nummer == EROFS) return "im Weg: der Ordner „" + ordner.string() + "“ liegt auf einem nur lesbar eingehängten Dateisystem";
    if ((nummer == EACCES || nummer == EPERM) && ::stat(ordner.c_str(), &info) == 0)
        return "im Weg: die Rechte des Ordners „" + ordner.string() + "“ (" + eintragText(info) + ")";
    return {};
}

[[noreturn]] void schreibFehler(const std::filesystem::path& ziel, int nummer, const std::string& hindernis) {
    if (hindernis.empty()) schreibFehler(ziel, nummer);
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(ziel) + " lässt sich nicht schreiben: " + systemText(nummer) +
                           " – " + hindernis + ".");
}

// Removes the neighbours in `ordner` that a killed write left, those no write holds: of the file
// `datei`, or of any file without one. Their number.
int nachbarnWeg(const std::filesystem::path& ordner, std::optional<std::string_view> datei) {
    DIR* liste = ::opendir(ordner.c_str());
    if (!liste) return 0;
    std::vector<std::string> reste;
    while (const dirent* eintrag = ::readdir(liste)) {
        const std::string_view name = eintrag->d_name;
        if (datei ? Schreibsicherung::IstNachbar(name, *datei) : Schreibsicherung::IstNachbar(name))
            reste.emplace_back(name);
    }
    ::closedir(liste);
    int weg = 0;
    for (const auto& name : reste) weg += Schreibsicherung::EntferneNachbar(ordner / name) ? 1 : 0;
    return weg;
}

// A new neighbour of `pfad`, created with `modus` and locked, so that a clean-up knows it for a
// running write's: the open descriptor, or negative with errno set. With `vermerk` the neighbour
// is noted (Schreibsicherung::Vermerke) before it is made, so that no kill in between leaves one
// that a start does not know of.
int neuerNachbar(const std::filesystem::path& pfad, mode_t modus, std::filesystem::path& nachbar,
                 std::filesystem::path* vermerk = nullptr) {
    const auto ohneVermerk = [vermerk] {
        const int nummer = errno;
        if (vermerk) Schreibsicherung::EntferneVermerk(*vermerk);
        errno = nummer;
    };
    for (int versuch = 0;; ++versuch) {
        nachbar = pfad.parent_path() / (pfad.filename().string() + "." + Datei::Zufallsteil() + ".teil");
        if (vermerk) *vermerk = Schreibsicherung::Vermerke(nachbar);
        const int fd = ::open(nachbar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
        if (fd < 0) {
            ohneVermerk();
            if (errno != EEXIST || versuch == 20) return -1;
            continue;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A clean-up that took it between the open and the lock removed it: a new one.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
        ohneVermerk();
        if (versuch == 20) {
            errno = EAGAIN;
            return -1;
        }
    }
}

void ersetze(const std::filesystem::path& ziel, const Fueller& fuellen, Art art,
             std::optional<mode_t> kopiemodus = std::nullopt) {
    std::error_code fehler;
    auto pfad = std::filesystem::absolute(ziel, fehler);
    if (fehler) schreibFehler(ziel, fehler.value());
    auto ordner = pfad.parent_path();
    // A protected file's folder is made for the owner alone, so nobody else can swap the file.
    Zugriffsrechte::LegeOrdnerAn(ordner, art == Art::Geschuetzt ? Zugriffsrechte::EigenerOrdner
                                                                : Zugriffsrechte::LesbarerOrdner);

    // The mode is given to open(), so a protected file is never readable by others, not even for
    // the moment between creating and changing it; the umask can narrow it, never widen it.
    mode_t modus = art == Art::Geschuetzt ? 0600 : 0644;
    std::optional<mode_t> setzen;
    struct stat alt {};
    const bool da = ::stat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
    if (art == Art::Eigen && (kopiemodus || da)) setzen = (kopiemodus ? *kopiemodus : alt.st_mode) & 07755;
    if (setzen) modus = 0600;

    nachbarnWeg(ordner, pfad.filename().string());
    std::filesystem::path nachbar;
    const int fd = neuerNachbar(pfad, modus, nachbar);
    // The number before the hindrance's look-ups, which may change errno.
    if (const int nummer = errno; fd < 0) schreibFehler(pfad, nummer, ordnerHindernis(ordner, nummer));

    int nummer = 0;
    // What the program writes for itself takes no entry from its folder's default ACL: a key read
    // by another account through an inherited entry once a later chmod widens the mask. A key is
    // not written where the entry cannot be taken; other files go on as the file system allows.
    if (!Zugriffsliste::Entferne(fd) && art == Art::Geschuetzt) nummer = errno;
    if (nummer == 0 && setzen && ::fchmod(fd, *setzen) != 0) nummer = errno;
    if (nummer == 0) nummer = fuellen(fd);
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    // Renamed while still locked: a clean-up never takes a neighbour that is about to be renamed.
    if (nummer == 0 && ::rename(nachbar.c_str(), pfad.c_str()) != 0) nummer = errno;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    if (nummer != 0) {
        ::unlink(nachbar.c_str());
        schreibFehler(pfad, nummer);
    }

    // The rename itself becomes durable with the folder's entry.
    Datei::FlusheOrdner(ordner);
}

// ---- The user's files ----

// Where a user's path leads: the chain of links at its last component followed to its end.
struct Ziel {
    enum Lage { Datei, Fehlt, KeineDatei, Schleife, Unerreichbar };
    std::filesystem::path Pfad;
    Lage Stand = Fehlt;
    int Nummer = 0;  // why it is out of reach
    bool Verweis = false;
};

Ziel hinterVerweisen(const std::filesystem::path& pfad) {
    Ziel ziel{.Pfad = pfad, .Stand = Ziel::Fehlt, .Nummer = 0, .Verweis = false};
    for (int tiefe = 0;; ++tiefe) {
        struct stat info {};
        if (::lstat(ziel.Pfad.c_str(), &info) != 0) {
            ziel.Nummer = errno;
            ziel.Stand = errno == ENOENT ? Ziel::Fehlt : Ziel::Unerreichbar;
            return ziel;
        }
        if (!S_ISLNK(info.st_mode)) {
            ziel.Stand = S_ISREG(info.st_mode) ? Ziel::Datei : Ziel::KeineDatei;
            return ziel;
        }
        if (tiefe == 40) {
            ziel.Stand = Ziel::Schleife;
            ziel.Nummer = ELOOP;
            return ziel;
        }
        std::error_code fehler;
        auto weiter = std::filesystem::read_symlink(ziel.Pfad, fehler);
        if (fehler) {
            ziel.Stand = Ziel::Unerreichbar;
            ziel.Nummer = fehler.value();
            return ziel;
        }
        ziel.Verweis = true;
        // Not normalised: ".." after a folder that is itself a link is the kernel's to resolve.
        ziel.Pfad = weiter.is_absolute() ? weiter : ziel.Pfad.parent_path() / weiter;
    }
}

// The path without links, as the kernel resolves it, and the owners of the links on the way
// (folders and the last component), root's left out. Components after a missing one stay as
// they are.
struct Weg {
    std::filesystem::path Echt;
    std::vector<std::pair<std::filesystem::path, uid_t>> Verweise;
};

Weg folgeWeg(const std::filesystem::path& pfad) {
    Weg weg{.Echt = "/", .Verweise = {}};
    std::deque<std::string> rest;
    for (const auto& teil : pfad.relative_path()) rest.push_back(teil.string());
    int verweise = 0;
    while (!rest.empty()) {
        const auto teil = rest.front();
        rest.pop_front();
        if (teil.empty() || teil == ".") continue;
        if (teil == "..") {
            weg.Echt = weg.Echt.parent_path();
            continue;
        }
        const auto naechst = weg.Echt / teil;
        struct stat info {};
        std::error_code fehler;
        if (::lstat(naechst.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || ++verweise > 40) {
            weg.Echt = naechst;
            continue;
        }
        const auto ziel = std::filesystem::read_symlink(naechst, fehler);
        if (fehler) {
            weg.Echt = naechst;
            continue;
        }
        if (info.st_uid != 0) weg.Verweise.emplace_back(naechst, info.st_uid);
        if (ziel.is_absolute()) weg.Echt = "/";
        std::vector<std::string> vorn;
        for (const auto& t : ziel.relative_path()) vorn.push_back(t.string());
        rest.insert(rest.begin(), vorn.begin(), vorn.end());
    }
    return weg;
}

// For a program run as root: every link on the way to `pfad` belongs to an account that could
// have written where it leads itself (a file that is there, or a new one in its folder).
void pruefeVerweisbesitzer(const std::filesystem::path& gegeben, const std::filesystem::path& pfad, bool da) {
    if (::geteuid() != 0) return;
    const auto weg = folgeWeg(pfad);
    for (const auto& [verweis, besitzer] : weg.Verweise) {
        // A new file: its folder, or the first folder on the way that is there, where the
        // missing ones would be made.
        auto ordner = weg.Echt.parent_path();
        for (struct stat info {}; !da && ::lstat(ordner.c_str(), &info) != 0 && ordner != ordner.root_path();)
            ordner = ordner.parent_path();
        const bool darf = da ? Kontozugriff::Darf(besitzer, weg.Echt, 2) : Kontozugriff::Darf(besitzer, ordner, 3);
        if (!darf)
            throw EinAusgabeFehler("Die Datei " + inAnfuehrung(gegeben) + " wird nicht geschrieben: der Verweis " +
                                   inAnfuehrung(verweis) + " gehört " + kontoName(besitzer) +
                                   ", und dieses Konto dürfte " + inAnfuehrung(weg.Echt) + " selbst nicht schreiben.");
    }
}

// Gives the neighbour `neu` what the file `alt` (`info` its fstat) has beyond its content: owner,
// group, mode and every extended attribute (the access ACL among them), and takes from it the
// attributes it got from its folder that the file has not. 0, or the errno of what cannot be
// given: the file is then written in place.
int bewahre(int neu, int alt, const struct stat& info) {
    if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) && ::fchown(neu, info.st_uid, info.st_gid) != 0)
        return errno;
    if (::fchmod(neu, info.st_mode & 07777) != 0) return errno;
    const auto namen = [](int fd, std::vector<std::string>& aus) {
        std::vector<char> liste;
        for (int versuch = 0; versuch < 4; ++versuch) {
            const auto groesse = ::flistxattr(fd, nullptr, 0);
            if (groesse < 0) return errno == ENOTSUP ? 0 : errno;
            liste.resize(static_cast<std::size_t>(groesse));
            const auto n = ::flistxattr(fd, liste.data(), liste.size());
            if (n < 0 && errno == ERANGE) continue;
            if (n < 0) return errno;
            for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
                std::string name(liste.data() + i);
                i += name.size() + 1;
                if (!name.empty()) aus.push_back(std::move(name));
            }
            return 0;
        }
        return EAGAIN;
    };
    std::vector<std::string> alte, neue;
    if (const int n = namen(alt, alte)) return n;
    for (const auto& name : alte) {
        std::vector<char> wert;
        ssize_t n = -1;
        for (int versuch = 0; versuch < 4; ++versuch) {
            n = ::fgetxattr(alt, name.c_str(), nullptr, 0);
            if (n < 0) return errno;
            wert.resize(static_cast<std::size_t>(n));
            n = ::fgetxattr(alt, name.c_str(), wert.data(), wert.size());
            if (n >= 0 || errno != ERANGE) break;
        }
        if (n < 0) return errno;
        if (::fsetxattr(neu, name.c_str(), wert.data(), static_cast<std::size_t>(n), 0) != 0) return errno;
    }
    if (const int n = namen(neu, neue)) return n;
    for (const auto& name : neue)
        if (std::find(alte.begin(), alte.end(), name) == alte.end() && ::fremovexattr(neu, name.c_str()) != 0)
            return errno;
    // An ACL gives the mode's group bits its mask, the mode before it the set-id bits: the file
    // must come out as it was, or it is written in place.
    struct stat jetzt {};
    if (::fstat(neu, &jetzt) != 0) return errno;
    if (jetzt.st_uid != info.st_uid || jetzt.st_gid != info.st_gid || (jetzt.st_mode & 07777) != (info.st_mode & 07777))
        return EPERM;
    return 0;
}

// Writes `inhalt` into a new neighbour of `pfad` made with `modus`, lets `vollende` give it what
// else it needs (0 or an errno), flushes it and renames it over `pfad`; with `bisher`, only while
// `pfad` is still that file. 0, or the errno of the failure with the neighbour gone.
int neuUmbenannt(const std::filesystem::path& pfad, mode_t modus, std::string_view inhalt,
                 const std::function<int(int fd)>& vollende, const struct stat* bisher) {
    std::filesystem::path nachbar, vermerk;
    const int fd = neuerNachbar(pfad, modus, nachbar, &vermerk);
    if (fd < 0) return errno;
    // The content before what the file had: a write takes set-id bits (from an account that is not
    // root) and a file capability with it.
    int nummer = Datei::SchreibeAlles(fd, inhalt.data(), inhalt.size()) ? 0 : errno;
    if (nummer == 0 && vollende) nummer = vollende(fd);
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    // Still the file that was locked, not one put there meanwhile.
    struct stat dort {};
    if (nummer == 0 && bisher &&
        (::lstat(pfad.c_str(), &dort) != 0 || dort.st_ino != bisher->st_ino || dort.st_dev != bisher->st_dev))
        nummer = EAGAIN;
    if (nummer == 0 && ::rename(nachbar.c_str(), pfad.c_str()) != 0) nummer = errno;
    if (nummer != 0) ::unlink(nachbar.c_str());
    ::close(fd);
    Schreibsicherung::EntferneVermerk(vermerk);
    if (nummer == 0) Datei::FlusheOrdner(pfad.parent_path());
    return nummer;
}

// The rename form for a file that is there (`alt` open and locked, `info` its fstat): true when
// the file was replaced with everything it had; false when something cannot be kept or the rename
// cannot work (a mount, a folder this account may not write, another's file in a sticky folder),
// with nothing changed.
bool ersetzeBewahrt(const std::filesystem::path& pfad, int alt, const struct stat& info, std::string_view inhalt) {
    return neuUmbenannt(pfad, 0600, inhalt, [alt, &info](int fd) { return bewahre(fd, alt, info); }, &info) == 0;
}

// In place, with the old content kept first: a crash leaves the old or the new content, put
// right by the next write or start.
void ersetzeInPlatz(const std::filesystem::path& pfad, int fd, const struct stat& info, std::string_view inhalt) {
    const auto alt = Schreibsicherung::LiesOffen(fd);
    if (!alt) lesFehler(pfad, errno);
    if (*alt == inhalt) return;
    Schreibsicherung sicherung(pfad, info, *alt, inhalt);
    int nummer = Schreibsicherung::SchreibeInPlatz(fd, inhalt);
    // A write from an account that is not root takes the set-id bits; the file's owner puts them
    // back (for anyone else the kernel keeps them off).
    struct stat jetzt {};
    if (nummer == 0 && ::fstat(fd, &jetzt) == 0 && jetzt.st_mode != info.st_mode && jetzt.st_uid == ::geteuid() &&
        (::fchmod(fd, info.st_mode & 07777) != 0 || ::fsync(fd) != 0))
        nummer = errno;
    if (nummer != 0) {
        // The old content fits in the blocks the file still has.
        if (Schreibsicherung::SchreibeInPlatz(fd, *alt) == 0) sicherung.Verwerfe();
        schreibFehler(pfad, nummer, dateiHindernis(pfad, nummer, fd));
    }
    sicherung.Verwerfe();
}

[[noreturn]] void bleibtFehler(const std::filesystem::path& gegeben, const std::string& grund) {
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(gegeben) + " bleibt, wie sie ist: " + grund + ".");
}

void ersetzeVorgefunden(const std::filesystem::path& gegeben, std::string_view inhalt) {
    std::error_code fehler;
    const auto absolut = std::filesystem::absolute(gegeben, fehler);
    if (fehler) schreibFehler(gegeben, fehler.value());
    const auto ziel = hinterVerweisen(absolut);
    const auto& pfad = ziel.Pfad;
    const auto bleibt = [&gegeben](const std::string& grund) { bleibtFehler(gegeben, grund); };
    // A link that leads to no regular file stays a link; it is never replaced by a file.
    if (ziel.Stand == Ziel::KeineDatei)
        bleibtFehler(gegeben, ziel.Verweis ? "der Verweis führt auf " + inAnfuehrung(pfad) + ", keine gewöhnliche Datei"
                                           : "dort steht keine gewöhnliche Datei");
    if (ziel.Stand == Ziel::Schleife) bleibtFehler(gegeben, "der Verweis führt im Kreis (" + systemText(ELOOP) + ")");
    // Out of reach (a folder on the way this account may not search): the link stays.
    if (ziel.Stand == Ziel::Unerreichbar)
        schreibFehler(pfad, ziel.Nummer, ordnerHindernis(pfad.parent_path(), ziel.Nummer));
    if (ziel.Stand == Ziel::Fehlt && ziel.Verweis)
        bleibtFehler(gegeben, "der Verweis führt ins Leere, " + inAnfuehrung(pfad) + " fehlt");
    pruefeVerweisbesitzer(gegeben, absolut, ziel.Stand == Ziel::Datei);

    if (ziel.Stand == Ziel::Fehlt) {
        // A new file, as an editor makes it: 0666 less the umask, renamed into place whole.
        Zugriffsrechte::LegeOrdnerAn(pfad.parent_path(), Zugriffsrechte::LesbarerOrdner);
        nachbarnWeg(pfad.parent_path(), pfad.filename().string());
        if (const int nummer = neuUmbenannt(pfad, 0666, inhalt, {}, nullptr))
            schreibFehler(pfad, nummer, ordnerHindernis(pfad.parent_path(), nummer));
        return;
    }

    // Opening it for writing is the kernel's answer whether this account may write the file itself
    // (mode, ACL, mount, marks), whatever its folder allows. Writers of one file take turns.
    Dateideskriptor fd;
    struct stat info {};
    for (int versuch = 0;; ++versuch) {
        fd.Setze(::open(pfad.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.Fd() < 0) {
            const int nummer = errno;
            schreibFehler(pfad, nummer, dateiHindernis(pfad, nummer, -1));
        }
        if (::fstat(fd.Fd(), &info) != 0) schreibFehler(pfad, errno);
        if (!S_ISREG(info.st_mode)) bleibt("dort steht keine gewöhnliche Datei");
        while (::flock(fd.Fd(), LOCK_EX) != 0 && errno == EINTR) {
        }
        // Another writer renamed a new file over it while this one waited: that one is the file now.
        struct stat dort {};
        if (::lstat(pfad.c_str(), &dort) == 0 && dort.st_ino == info.st_ino && dort.st_dev == info.st_dev) break;
        if (versuch == 20) schreibFehler(pfad, EAGAIN);
    }
    // Root may write anything; a file its user made read-only for everyone stays as it is.
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0)
        schreibFehler(pfad, EACCES, dateiHindernis(pfad, EACCES, fd.Fd()));

    // What a killed write left of this file goes first.
    Schreibsicherung::Bereinige(fd.Fd(), info);
    nachbarnWeg(pfad.parent_path(), pfad.filename().string());

    // A rename makes a new inode: only where nothing is lost by it (no second name, an owner this
    // account can give) and where it works at all.
    const bool umbenennbar = info.st_nlink == 1 && (::geteuid() == 0 || info.st_uid == ::geteuid());
    if (umbenennbar && ersetzeBewahrt(pfad, fd.Fd(), info, inhalt)) return;
    ersetzeInPlatz(pfad, fd.Fd(), info, inhalt);
}

Fueller mit(const char* daten, std::size_t laenge) {
    return [daten, laenge](int fd) { return Datei::SchreibeAlles(fd, daten, laenge) ? 0 : errno; };
}

template <typename Puffer>
Puffer liesAlles(const std::filesystem::path& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) lesFehler(pfad, errno);
    Puffer inhalt;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        lesFehler(pfad, EISDIR);
    }
    if (info.st_size > 0) inhalt.reserve(static_cast<std::size_t>(info.st_size));
    char stueck[65536];
    for (;;) {
        ssize_t n = ::read(fd, stueck, sizeof stueck);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int nummer = errno;
            ::close(fd);
            lesFehler(pfad, nummer);
        }
        if (n == 0) break;
        inhalt.insert(inhalt.end(), stueck, stueck + n);
    }
    ::close(fd);
    return inhalt;
}

}  // namespace

void Datei::Ersetze(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, mit(inhalt.data(), inhalt.size()), Art::Eigen);
}

void Datei::Ersetze(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, mit(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()), Art::Eigen);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, mit(inhalt.data(), inhalt.size()), Art::Geschuetzt);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, mit(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()), Art::Geschuetzt);
}

void Datei::ErsetzeWieVorgefunden(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetzeVorgefunden(ziel, inhalt);
}

void Datei::ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel) {
    const int ein = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (ein < 0) lesFehler(quelle, errno);
    const bool gelesen = ::fstat(ein, &info) == 0;
    if (!gelesen || !S_ISREG(info.st_mode)) {
        const int nummer = !gelesen ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(ein);
        lesFehler(quelle, nummer);
    }
    int lesefehler = 0;
    try {
        ersetze(ziel,
                [&](int aus) {
                    char stueck[65536];
                    for (;;) {
                        const ssize_t n = ::read(ein, stueck, sizeof stueck);
                        if (n < 0 && errno == EINTR) continue;
                        if (n < 0) {
                            lesefehler = errno;
                            return lesefehler;
                        }
                        if (n == 0) return 0;
                        if (!SchreibeAlles(aus, stueck, static_cast<std::size_t>(n))) return errno;
                    }
                },
                Art::Eigen, info.st_mode);
    } catch (...) {
        ::close(ein);
        // A source that broke off is the source's fault; the message says so.
        if (lesefehler != 0) lesFehler(quelle, lesefehler);
        throw;
    }
    ::close(ein);
}

void Datei::ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                              std::string_view beiseite) {
    try {
        ErsetzeDurchKopie(quelle, ziel);
        return;
    } catch (const EinAusgabeFehler&) {
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(ziel, fehler)) throw;
    }
    auto alt = ziel;
    alt += beiseite;
    std::error_code fehler;
    std::filesystem::rename(ziel, alt, fehler);
    if (fehler) schreibFehler(ziel, fehler.value());
    try {
        ErsetzeDurchKopie(quelle, ziel);
    } catch (...) {
        std::filesystem::rename(alt, ziel, fehler);
        throw;
    }
}

int Datei::EntferneReste(const std::filesystem::path& ordner) { return nachbarnWeg(ordner, std::nullopt); }

std::vector<std::filesystem::path> Datei::StelleAbgebrocheneWiederHer() { return Schreibsicherung::BereinigeAlle(); }

void Datei::FlusheBaum(const std::filesystem::path& baum) {
    const auto flushe = [](const std::filesystem::path& pfad) {
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // A file its owner may not read cannot be opened for a flush; it is left to the system.
        if (fd < 0 && errno == EACCES) return;
        if (fd < 0) schreibFehler(pfad, errno);
        const int nummer = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (nummer != 0) schreibFehler(pfad, nummer);
    };
    std::error_code fehler;
    for (std::filesystem::recursive_directory_iterator it(baum, fehler), ende; it != ende; it.increment(fehler)) {
        if (fehler) break;
        const auto art = it->symlink_status(fehler).type();
        if (!fehler && (art == std::filesystem::file_type::regular || art == std::filesystem::file_type::directory))
            flushe(it->path());
    }
    if (fehler) schreibFehler(baum, fehler.value());
    flushe(baum);
}

void Datei::FlusheOrdner(const std::filesystem::path& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void Datei::HaengeZeileAn(const std::filesystem::path& pfad, std::string_view zeile) {
    // Appenders of one file in other processes wait for each other, so a cut-back never takes
    // another's line with it. Whoever rewrites the file (a replay that takes handed-in lines out)
    // holds the same lock and replaces or removes the file under it: an appender that waited on
    // the old one opens the file anew.
    int fd = -1;
    int nummer = 0;
    struct stat info {};
    for (int versuch = 0;; ++versuch) {
        fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) schreibFehler(pfad, errno);
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat dort {};
        if (::fstat(fd, &info) != 0) {
            nummer = errno;
            break;
        }
        if ((::stat(pfad.c_str(), &dort) == 0 && dort.st_ino == info.st_ino && dort.st_dev == info.st_dev) ||
            versuch == 100)
            break;
        ::close(fd);
    }
    const off_t laenge = info.st_size;
    std::string text;
    if (nummer == 0 && laenge > 0) {
        char letztes = '\n';
        if (::pread(fd, &letztes, 1, laenge - 1) != 1) nummer = errno != 0 ? errno : EIO;
        if (letztes != '\n') text.push_back('\n');
    }
    text.append(zeile);
    text.push_back('\n');
    if (nummer == 0 && !SchreibeAlles(fd, text.data(), text.size())) nummer = errno;
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (nummer != 0) {
        // What part of the line made it is taken back: the file is as it was before.
        if (::ftruncate(fd, laenge) == 0) ::fsync(fd);
        ::close(fd);
        schreibFehler(pfad, nummer);
    }
    if (::close(fd) != 0) schreibFehler(pfad, errno);
}

std::string Datei::LiesText(const std::filesystem::path& pfad) { return liesAlles<std::string>(pfad); }

std::string Datei::LiesVorgefunden(const std::filesystem::path& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode) && Schreibsicherung::Hat(info)) {
        // Under the writers' lock: a record of a write still running is that write's to remove.
        Dateideskriptor fd(::open(pfad.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        struct stat offen {};
        if (fd.Fd() >= 0 && ::fstat(fd.Fd(), &offen) == 0 && S_ISREG(offen.st_mode)) {
            while (::flock(fd.Fd(), LOCK_EX) != 0 && errno == EINTR) {
            }
            Schreibsicherung::Bereinige(fd.Fd(), offen);
        }
    }
    return LiesText(pfad);
}

std::vector<std::uint8_t> Datei::LiesBytes(const std::filesystem::path& pfad) {
    return liesAlles<std::vector<std::uint8_t>>(pfad);
}

std::chrono::system_clock::time_point Datei::LetzteAenderung(const std::filesystem::path& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) lesFehler(pfad, errno);
    auto seit = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(seit));
}

void Datei::SetzeLetzteAenderung(const std::filesystem::path& pfad, std::chrono::system_clock::time_point zeit) {
    auto seit = std::chrono::duration_cast<std::chrono::nanoseconds>(zeit.time_since_epoch());
    auto sekunden = std::chrono::floor<std::chrono::seconds>(seit);
    timespec zeiten[2];
    zeiten[0].tv_sec = 0;
    zeiten[0].tv_nsec = UTIME_OMIT;
    zeiten[1].tv_sec = static_cast<time_t>(sekunden.count());
    zeiten[1].tv_nsec = static_cast<long>((seit - sekunden).count());
    if (::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0) != 0) {
        throw EinAusgabeFehler("Die Änderungszeit von " + inAnfuehrung(pfad) +
                               " lässt sich nicht setzen: " + systemText(errno));
    }
}

std::string Datei::Zufallsteil() {
    thread_local std::mt19937_64 erzeuger{std::random_device{}() ^
                                          (static_cast<std::uint64_t>(::getpid()) << 32)};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(erzeuger()));
    return text;
}

bool Datei::SchreibeAlles(int fd, const char* daten, std::size_t laenge) {
    while (laenge > 0) {
        ssize_t n = ::write(fd, daten, laenge);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace orvane::plattform
