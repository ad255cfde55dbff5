/*
 * Turns inotify events into calls of gesehen_. The constructor watches the root and the folders
 * already below it without reporting them, then starts the thread; from then on only that thread
 * touches pfade_, which maps watch descriptors to paths, so it needs no lock. The thread sleeps in
 * poll until inotify has events or Beende writes to the eventfd. gesehen_ runs on that thread and
 * may get the same folder twice.
 */
#include "plattform/Ordnerwaechter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "plattform/Fehler.h"

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {
constexpr std::uint32_t maske = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW;
}

Ordnerwaechter::Ordnerwaechter(std::string wurzel, std::string name, std::function<void(const std::string&)> gesehen)
    : name_(std::move(name)), gesehen_(std::move(gesehen)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    stop_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0 || stop_ < 0) {
        if (fd_ >= 0) ::close(fd_);
        if (stop_ >= 0) ::close(stop_);
        throw EinAusgabeFehler("Der Ordner „" + wurzel + "“ lässt sich nicht beobachten.");
    }
    const int wd = ::inotify_add_watch(fd_, wurzel.c_str(), maske);
    if (wd < 0) {
        // Saved first because close may change errno. The destructor does not run when a
        // constructor throws, so both descriptors are closed by hand.
        const int fehler = errno;
        ::close(fd_);
        ::close(stop_);
        if (fehler == EACCES || fehler == EPERM) throw ZugriffVerweigert("Der Ordner „" + wurzel + "“ ist verschlossen.");
        throw EinAusgabeFehler("Der Ordner „" + wurzel + "“ lässt sich nicht beobachten.");
    }
    pfade_[wd] = wurzel;
    std::error_code f;
    for (auto it = fs::recursive_directory_iterator(wurzel, fs::directory_options::skip_permission_denied, f);
         !f && it != fs::recursive_directory_iterator(); it.increment(f)) {
        if (pfade_.size() >= Hoechstzahl) break;
        std::error_code g;
        // is_directory follows links, so a link to a folder must be ruled out first.
        if (it->is_symlink(g) || !it->is_directory(g)) {
            if (it->is_symlink(g)) it.disable_recursion_pending();
            continue;
        }
        const int w = ::inotify_add_watch(fd_, it->path().c_str(), maske);
        if (w >= 0) pfade_[w] = it->path().string();
    }
    faden_ = std::thread([this] { laufe(); });
}

Ordnerwaechter::~Ordnerwaechter() { Beende(); }

void Ordnerwaechter::Beende() {
    if (stop_ < 0) return;
    const std::uint64_t eins = 1;
    [[maybe_unused]] const auto n = ::write(stop_, &eins, sizeof eins);
    // Joined before the descriptors are closed, since laufe() still polls them. A call from within
    // gesehen_ would make the thread join itself.
    if (faden_.joinable()) faden_.join();
    ::close(fd_);
    ::close(stop_);
    fd_ = stop_ = -1;
}

void Ordnerwaechter::beobachte(const std::string& ordner, bool melden) {
    if (pfade_.size() >= Hoechstzahl) return;
    struct stat st {};
    if (::lstat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // The watch is set before the folder is listed: a subfolder made in between shows up in the
    // listing, as an event, or as both.
    const int w = ::inotify_add_watch(fd_, ordner.c_str(), maske);
    if (w < 0) return;
    pfade_[w] = ordner;
    if (!melden) return;
    // Entries made before the watch existed.
    std::error_code f;
    for (const auto& e : fs::directory_iterator(ordner, f)) {
        std::error_code g;
        if (e.is_symlink(g) || !e.is_directory(g)) continue;
        const std::string p = e.path().string();
        // A folder with the sought name is reported, but neither watched nor searched.
        if (e.path().filename() == name_) gesehen_(p);
        else beobachte(p, true);
    }
}

void Ordnerwaechter::laufe() {
    alignas(inotify_event) char puffer[16384];
    pollfd warten[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
    while (true) {
        if (::poll(warten, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before reading, so a stop wins over events still waiting. The eventfd is not
        // read, so it stays readable.
        if ((warten[1].revents & POLLIN) != 0) return;
        const ssize_t n = ::read(fd_, puffer, sizeof puffer);
        if (n <= 0) continue;
        for (ssize_t i = 0; i + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event kopf{};
            std::memcpy(&kopf, puffer + i, sizeof kopf);
            // The kernel pads the name with zero bytes and counts them in len. The string ends at
            // the first zero, while the step below skips the whole len: a 16-byte header with len
            // 16 moves i by 32.
            const std::string name = kopf.len > 0 ? std::string(puffer + i + sizeof(inotify_event)) : std::string();
            i += static_cast<ssize_t>(sizeof(inotify_event) + kopf.len);
            if ((kopf.mask & IN_ISDIR) == 0 || name.empty()) continue;
            const auto ordner = pfade_.find(kopf.wd);
            if (ordner == pfade_.end()) continue;
            const std::string pfad = ordner->second + "/" + name;
            if (name == name_) gesehen_(pfad);
            else beobachte(pfad, true);
        }
    }
}

}  // namespace orvane::plattform
