/*
 * Records what a build left in its output folder and later opens those files for searching and
 * packing. Lies walks the tree depth first with a stack of its own, refuses special files and
 * sizes over the limit, and returns a tree that keeps the root's handle and the rule for links.
 * Dateien and Datei select from the recorded entries. Oeffne starts again from the kept handle,
 * follows the same rule for links and checks that the entry is still a regular file.
 */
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

// O_NOFOLLOW guards only the last part of a path, which is why folders are opened one level at a
// time, each relative to its parent's handle.
constexpr int Ordnerart = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// O_NONBLOCK: whatever stands there by now, the open itself never waits for a writer.
constexpr int Dateiart = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string Systemtext(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

// The number is passed in, since errno may have changed by the time the text is built.
[[noreturn]] void Unlesbar(const fs::path& pfad, int nummer) {
    throw plattform::EinAusgabeFehler("„" + pfad.string() + "“ lässt sich nicht lesen: " + Systemtext(nummer) + ".");
}

// Meant for what is left once folders, regular files and links have been dealt with.
std::string Art(mode_t modus) {
    if (S_ISFIFO(modus)) return "eine FIFO";
    if (S_ISSOCK(modus)) return "ein Socket";
    if (S_ISCHR(modus) || S_ISBLK(modus)) return "ein Gerät";
    return "ein Eintrag unbekannter Art";
}

std::string Groesse(std::uint64_t bytes) { return modell::Ablageregeln::Groesse(static_cast<std::int64_t>(bytes)); }

// A folder's handle that follows a link where the walk follows links.
int OrdnerartFuer(bool folgen) { return folgen ? Ordnerart & ~O_NOFOLLOW : Ordnerart; }

// Levels of depth whose folder handles stay open while the walk is below them; deeper ones are
// opened again when the walk comes back to them, so a walk holds about this many handles at most.
constexpr std::size_t GehalteneStufen = 64;

// A walk holds one handle per upper level; a tree deep enough to use them all up ends here, by name.
[[noreturn]] void Unlesbar(const fs::path& wurzel, const std::string& pfad, std::size_t tiefe, int nummer) {
    if (nummer == EMFILE || nummer == ENFILE)
        throw plattform::UngueltigeOperation(pfad + " liegt " + std::to_string(tiefe) +
                                             " Ordner tief in der Ausgabe; so tief liest der Helfer keine Ausgabe (" +
                                             Systemtext(nummer) + "); kein Paket.");
    Unlesbar(pfad.empty() ? wurzel : wurzel / pfad, nummer);
}

// The names in the folder, ordinal order; the listing is closed again, the handle stays open.
std::vector<std::string> Namen(int ordner, const fs::path& wurzel, const std::string& pfad, std::size_t tiefe) {
    // Closing the listing also closes the handle it was made from, so it gets one of its own.
    // Opening "." again, unlike dup, also gives it its own reading position.
    const int kopie = ::openat(ordner, ".", Ordnerart);
    if (kopie < 0) Unlesbar(wurzel, pfad, tiefe, errno);
    DIR* liste = ::fdopendir(kopie);
    if (!liste) {
        // Saved first, because close may overwrite errno.
        const int nummer = errno;
        ::close(kopie);
        Unlesbar(wurzel, pfad, tiefe, nummer);
    }
    std::vector<std::string> namen;
    while (auto* eintrag = ::readdir(liste)) {
        const std::string name = eintrag->d_name;
        if (name != "." && name != "..") namen.push_back(name);
    }
    ::closedir(liste);
    // The order in which readdir delivers names depends on the file system; sorting makes the
    // walk, and with it the first error reported, the same for the same tree.
    std::sort(namen.begin(), namen.end());
    return namen;
}

}  // namespace

// `hoechstens` limits each single file as well as the sum, and reaching it exactly is allowed. A
// folder's entry comes before those of its contents. Any refusal ends the whole walk with an
// exception, so there is no partial result.
Ausgabebaum Ausgabebaum::Lies(const fs::path& wurzel, Verweise verweise, std::uint64_t hoechstens,
                              std::stop_token stop) {
    Ausgabebaum baum;
    baum.wurzel_ = wurzel;
    baum.folgen_ = verweise == Verweise::Gefolgt;
    const int ordnerart = OrdnerartFuer(baum.folgen_);
    baum.fd_ = std::make_unique<plattform::Dateideskriptor>(::open(wurzel.c_str(), ordnerart));
    if (baum.fd_->Fd() < 0) {
        const int nummer = errno;
        // Without following links, a link in this place fails with one of these two numbers; when
        // links are followed, they mean that the path leads to no folder.
        if (nummer == ELOOP || nummer == ENOTDIR)
            throw plattform::EinAusgabeFehler("Der Ordner „" + wurzel.string() +
                                              "“ ist ein Verweis oder kein Ordner.");
        Unlesbar(wurzel, nummer);
    }
    // Depth first, one level per folder on the way down: its handle, its names, the next one.
    // The upper levels keep their handles; below them only the level being looked at holds one,
    // and a level returned to is opened again from the last level that kept its handle.
    struct Stufe {
        // Empty while the level has given up its handle; zurueck fills it again.
        std::unique_ptr<plattform::Dateideskriptor> fd;
        std::string name;
        std::string pfad;
        std::vector<std::string> namen;
        std::size_t naechster = 0;
        // Device and inode number together identify a folder whatever its path. They serve to spot
        // a loop and to recognise the folder when it is opened again.
        dev_t geraet = 0;
        ino_t knoten = 0;
    };
    std::vector<Stufe> stapel;
    // Enters a folder that has just been opened: takes over its handle, reads all its names and
    // puts it on the stack. False means the folder is already on the stack, and the handle is then
    // closed again.
    auto steige = [&](int fd, std::string name, std::string pfad) {
        // Read before anything else here can overwrite it; it belongs to the open in the caller's
        // argument.
        const int nummer = errno;
        const auto tiefe = stapel.size();
        if (fd < 0) Unlesbar(wurzel, pfad, tiefe, nummer);
        auto halter = std::make_unique<plattform::Dateideskriptor>(fd);
        struct stat info {};
        if (::fstat(fd, &info) != 0) Unlesbar(wurzel, pfad, tiefe, errno);
        // A followed link back to a folder above would never end.
        for (const auto& stufe : stapel)
            if (stufe.geraet == info.st_dev && stufe.knoten == info.st_ino) return false;
        auto namen = Namen(fd, wurzel, pfad, tiefe);
        // The new level has the index `tiefe`. At 64 its parent, index 63, keeps its handle; at 65
        // the parent, index 64, lets go. So levels 0 to 63 hold theirs for as long as they are on
        // the stack.
        if (tiefe > GehalteneStufen) stapel.back().fd.reset();
        stapel.push_back(
            {std::move(halter), std::move(name), std::move(pfad), std::move(namen), 0, info.st_dev, info.st_ino});
        return true;
    };
    // Gives a level its handle back by going up to the nearest level that has one and opening the
    // names down from there. For level 66 that means starting at 63 and opening 64, 65 and 66.
    auto zurueck = [&](std::size_t stelle) {
        auto oben = stelle;
        while (!stapel[oben].fd) --oben;
        // A separate handle on the same folder, so that the descent below does not replace the one
        // that level keeps.
        auto fd = std::make_unique<plattform::Dateideskriptor>(::openat(stapel[oben].fd->Fd(), ".", Ordnerart));
        if (fd->Fd() < 0) Unlesbar(wurzel, stapel[oben].pfad, oben, errno);
        while (oben < stelle) {
            ++oben;
            fd->Setze(::openat(fd->Fd(), stapel[oben].name.c_str(), ordnerart));
            if (fd->Fd() < 0) Unlesbar(wurzel, stapel[oben].pfad, oben, errno);
        }
        struct stat info {};
        // The names may lead to another folder by now. Going on there would mix its contents with
        // the names read earlier, so a different device or inode ends the walk.
        if (::fstat(fd->Fd(), &info) != 0 || info.st_dev != stapel[stelle].geraet ||
            info.st_ino != stapel[stelle].knoten)
            throw plattform::UngueltigeOperation(stapel[stelle].pfad + " hat sich nach dem Bau geändert; kein Paket.");
        stapel[stelle].fd = std::move(fd);
    };
    // The stack gets its own handle on the root, as popping the level closes it while the tree's
    // handle must remain for Oeffne. The result can be ignored: with an empty stack there is no
    // folder to loop back to.
    steige(::openat(baum.fd_->Fd(), ".", Ordnerart), "", "");
    while (!stapel.empty()) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        // Tested before the handle is restored, so a level without further names is not opened
        // again for nothing.
        if (stapel.back().naechster == stapel.back().namen.size()) {
            stapel.pop_back();
            continue;
        }
        if (!stapel.back().fd) zurueck(stapel.size() - 1);
        auto& oben = stapel.back();
        // A copy, and the index moves on at once: steige may grow the stack, after which `oben` is
        // no longer valid, and on return the level continues with the next name.
        const std::string name = oben.namen[oben.naechster++];
        const int ordner = oben.fd->Fd();
        const auto pfad = oben.pfad.empty() ? name : oben.pfad + "/" + name;
        struct stat info {};
        if (::fstatat(ordner, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) Unlesbar(wurzel / pfad, errno);
        // When links are followed, the second fstatat replaces `info` with the status of the
        // target, so the code below treats the link as the folder or file it leads to.
        if (S_ISLNK(info.st_mode)) {
            if (verweise == Verweise::Verboten) Fremdpaket::VerweisFehler(pfad);
            // A dangling or looping link has nothing to pack.
            if (verweise == Verweise::Uebergangen || ::fstatat(ordner, name.c_str(), &info, 0) != 0) continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // The folder is entered in the list before its contents. If steige finds it among the
            // folders above, as with a followed link a/b that leads back to a, this entry is taken
            // out again; steige itself adds none, so it is still the last.
            const auto stelle = baum.eintraege_.size();
            baum.eintraege_.push_back({.Pfad = pfad, .Ordner = true, .Modus = info.st_mode & 07777u});
            if (!steige(::openat(ordner, name.c_str(), ordnerart), name, pfad))
                baum.eintraege_.erase(baum.eintraege_.begin() + static_cast<std::ptrdiff_t>(stelle));
            continue;
        }
        if (!S_ISREG(info.st_mode))
            throw plattform::UngueltigeOperation("In der Ausgabe ist " + pfad + " " + Art(info.st_mode) +
                                                 ", keine gewöhnliche Datei; kein Paket.");
        const auto groesse = static_cast<std::uint64_t>(info.st_size);
        // Checked before the sum so that the message can name the file. With a limit of 100, a
        // file of 101 ends here, while files of 60 and 50 pass singly and fail together at 110.
        if (groesse > hoechstens)
            throw plattform::UngueltigeOperation(pfad + " in der Ausgabe ist grösser als " + Groesse(hoechstens) +
                                                 "; kein Paket.");
        // Counts per path: a file reached by two paths adds its size twice.
        baum.summe_ += groesse;
        if (baum.summe_ > hoechstens)
            throw plattform::UngueltigeOperation("Die Ausgabe ist zusammen grösser als " + Groesse(hoechstens) +
                                                 "; kein Paket.");
        // Keeps the permission bits and drops the file type: 0100755 is stored as 0755.
        baum.eintraege_.push_back({.Pfad = pfad, .Groesse = groesse, .Modus = info.st_mode & 07777u});
    }
    return baum;
}

std::vector<const Ausgabebaum::Eintrag*> Ausgabebaum::Dateien() const {
    // The pointers lead into the tree's own list, so the tree has to outlive them.
    std::vector<const Eintrag*> dateien;
    for (const auto& eintrag : eintraege_)
        if (!eintrag.Ordner) dateien.push_back(&eintrag);
    // Whole paths sort differently from the walk, which compares names level by level: it yields
    // "a/b" before "a.txt", while here "a.txt" comes first, because the dot sorts before the
    // slash.
    std::sort(dateien.begin(), dateien.end(), [](const Eintrag* a, const Eintrag* b) { return a->Pfad < b->Pfad; });
    return dateien;
}

const Ausgabebaum::Eintrag* Ausgabebaum::Datei(std::string_view pfad) const {
    // Brings the request into the form of the stored paths: "./a//b", "/a/b" and "a/b/" are all
    // looked up as "a/b". A path with ".." is not resolved but finds nothing, and neither does an
    // empty one or one that names a folder.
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
    const int ordnerart = OrdnerartFuer(folgen_);
    // Begins with a fresh handle on the root, so the tree's own stays in place and Oeffne can be
    // called again and again.
    plattform::Dateideskriptor ordner(::openat(fd_->Fd(), ".", Ordnerart));
    std::string_view rest = eintrag.Pfad;
    for (auto schnitt = rest.find('/'); schnitt != std::string_view::npos; schnitt = rest.find('/')) {
        const std::string name(rest.substr(0, schnitt));
        rest.remove_prefix(schnitt + 1);
        // For "a/b/c.txt" this opens a and then b; c.txt remains in `rest` for the open below. The
        // new folder is opened through the old handle before that is replaced.
        ordner.Setze(::openat(ordner.Fd(), name.c_str(), ordnerart));
        if (ordner.Fd() < 0) {
            // Where links are not followed, these numbers mean that a folder from the walk is now
            // a link or no folder, which is reported as a link error instead of a read error.
            if (!folgen_ && (errno == ELOOP || errno == ENOTDIR)) Fremdpaket::VerweisFehler(eintrag.Pfad);
            Unlesbar(wurzel_ / eintrag.Pfad, errno);
        }
    }
    const int datei = ::openat(ordner.Fd(), std::string(rest).c_str(), folgen_ ? Dateiart & ~O_NOFOLLOW : Dateiart);
    if (datei < 0) {
        if (!folgen_ && errno == ELOOP) Fremdpaket::VerweisFehler(eintrag.Pfad);
        Unlesbar(wurzel_ / eintrag.Pfad, errno);
    }
    struct stat info {};
    // Asks the opened handle, not the path, so the file that is checked is the one that will be
    // read. The size is compared with the recorded one only where links are not followed.
    if (::fstat(datei, &info) != 0 || !S_ISREG(info.st_mode) ||
        (!folgen_ && static_cast<std::uint64_t>(info.st_size) != eintrag.Groesse)) {
        ::close(datei);
        throw plattform::UngueltigeOperation(eintrag.Pfad + " hat sich nach dem Bau geändert; kein Paket.");
    }
    // The caller owns the handle, which stands at the start of the file.
    return plattform::Dateideskriptor(datei);
}

}  // namespace orvane::helfer
