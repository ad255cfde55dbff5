// Deleting a clean-up target. Every entry is judged by its own status, never by what a link points
// to: a link inside a target goes as a link and its target keeps its content. A path that cannot
// go (in use, refused) is collected and keeps its folders, so that the next pass removes the rest.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "helfer/auftraege/Reiniger.h"
#include "helfer/auftraege/Sperrer.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// Empties the open folder `fd` (named `pfad` in the list) and closes it; true when nothing in it
// stayed. Entries are addressed relative to their folder and subfolders opened without following
// links, so a folder swapped for a link meanwhile is never entered.
bool Leere(int fd, const fs::path& pfad, std::vector<std::string>& gesperrt) {
    DIR* ordner = ::fdopendir(fd);
    if (!ordner) {
        ::close(fd);
        gesperrt.push_back(pfad.string());
        return false;
    }
    std::vector<std::pair<std::string, bool>> eintraege;
    errno = 0;
    while (auto* eintrag = ::readdir(ordner)) {
        std::string_view name = eintrag->d_name;
        if (name == "." || name == "..") continue;
        bool istOrdner = eintrag->d_type == DT_DIR;
        if (eintrag->d_type == DT_UNKNOWN) {
            struct stat status {};
            istOrdner = ::fstatat(fd, eintrag->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        eintraege.emplace_back(name, istOrdner);
    }
    const bool gelesen = errno == 0;
    const auto vorher = gesperrt.size();
    for (const auto& [name, istOrdner] : eintraege) {
        if (!istOrdner) {
            if (::unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) gesperrt.push_back((pfad / name).string());
            continue;
        }
        int unter = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0) {
            // Not a folder any more (a link now): it goes as an entry of its own.
            if (errno == ENOTDIR || errno == ELOOP) {
                if (::unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) gesperrt.push_back((pfad / name).string());
            } else if (errno != ENOENT) {
                gesperrt.push_back((pfad / name).string());
            }
            continue;
        }
        if (Leere(unter, pfad / name, gesperrt) && ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            gesperrt.push_back((pfad / name).string());
    }
    ::closedir(ordner);
    if (!gelesen) gesperrt.push_back(pfad.string());
    return gesperrt.size() == vorher && gelesen;
}

}  // namespace

std::vector<std::string> Reiniger::Loesche(const fs::path& ordner) {
    std::vector<std::string> gesperrt;
    LoescheOrdner(ordner, gesperrt);
    return gesperrt;
}

void Reiniger::LoescheOrdner(const fs::path& ordner, std::vector<std::string>& gesperrt) {
    int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) gesperrt.push_back(ordner.string());
        return;
    }
    if (!Leere(fd, ordner, gesperrt)) return;
    if (::rmdir(ordner.c_str()) != 0 && errno != ENOENT) gesperrt.push_back(ordner.string());
}

void Reiniger::LoescheDatei(const fs::path& datei, std::vector<std::string>& gesperrt) {
    if (::unlink(datei.c_str()) != 0 && errno != ENOENT) gesperrt.push_back(datei.string());
}

bool Reiniger::InBenutzung(const fs::path& ordner) {
    // Linux renames folders that processes work in; only /proc tells who still uses them.
    if (!Sperrer::ImOrdner(ordner).empty()) return true;
    auto text = ordner.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const fs::path probe = text + ".steuerhof-probe-" + std::to_string(::getpid());
    std::error_code fehler;
    fs::rename(ordner, probe, fehler);
    if (fehler) return true;
    for (int versuch = 0;; ++versuch) {
        fs::rename(probe, ordner, fehler);
        if (!fehler) return false;
        if (versuch == 20) throw plattform::EinAusgabeFehler(fehler.message());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace orvane::helfer
