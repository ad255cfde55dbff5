/*
 * Makes a cgroup for a run, kills what is in it and removes it, all through plain file operations
 * on the cgroup v2 file system. Lege finds this process's own cgroup once, makes a folder below it
 * and keeps its cgroup.procs open as the way in. Beende, the destructor and BeendeUndEntferne
 * share Leere, which has to come before rmdir, because the kernel does not remove a cgroup that
 * still holds processes.
 */
#include "plattform/Kontrollgruppe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


#ifndef CGROUP2_SUPER_MAGIC
#define CGROUP2_SUPER_MAGIC 0x63677270
#endif

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

// This process's own cgroup in the v2 hierarchy; empty without one.
fs::path EigeneGruppe() {
    std::string einhaengepunkt;
    std::ifstream einhaengungen("/proc/self/mountinfo");
    for (std::string zeile; std::getline(einhaengungen, zeile);) {
        auto trenner = zeile.find(" - ");
        if (trenner == std::string::npos || zeile.compare(trenner + 3, 8, "cgroup2 ") != 0) continue;
        // The fields before " - " start with id, parent, device, root and mount point, as in "35
        // 24 0:30 / /sys/fs/cgroup rw".
        std::istringstream felder(zeile.substr(0, trenner));
        std::string id, eltern, geraet, wurzel, punkt;
        // A cgroup file system mounted from below its root does not show this process's cgroup.
        if (felder >> id >> eltern >> geraet >> wurzel >> punkt && wurzel == "/") {
            einhaengepunkt = punkt;
            break;
        }
    }
    if (einhaengepunkt.empty()) return {};
    std::ifstream gruppen("/proc/self/cgroup");
    // The v2 line starts with "0::". Cutting four characters also drops the slash:
    // "0::/user.slice" gives "user.slice". With the slash left on, the path operator would discard
    // the mount point.
    for (std::string zeile; std::getline(gruppen, zeile);)
        if (zeile.starts_with("0::/")) return fs::path(einhaengepunkt) / zeile.substr(4);
    return {};
}

std::vector<pid_t> Mitglieder(const fs::path& pfad) {
    std::vector<pid_t> pids;
    std::ifstream ein(pfad / "cgroup.procs");
    for (long pid; ein >> pid;) pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

// The text goes out in a single write, since a cgroup control file takes each write as a whole
// command; a short write counts as failure.
bool Schreibe(const fs::path& datei, std::string_view text) {
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool geschrieben = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return geschrieben;
}

std::size_t Leere(const fs::path& pfad) {
    auto vorher = Mitglieder(pfad);
    if (vorher.empty()) return 0;
    // cgroup.kill (Linux 5.14) also reaches what forks while it is ended; else one by one.
    const bool ganz = Schreibe(pfad / "cgroup.kill", "1");
    // At most 100 rounds of 10 ms, so about one second. Without cgroup.kill the list is read
    // afresh and signalled again in each round, which catches children forked meanwhile.
    for (int runde = 0; runde < 100; ++runde) {
        auto jetzt = Mitglieder(pfad);
        if (jetzt.empty()) break;
        if (!ganz)
            for (pid_t pid : jetzt)
                if (pid > 1) ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return vorher.size();
}

}  // namespace

std::unique_ptr<Kontrollgruppe> Kontrollgruppe::Lege() {
    static const fs::path eigene = EigeneGruppe();
    static std::atomic<unsigned> zaehler{0};
    if (eigene.empty()) return nullptr;
    // Pid and counter keep names apart between processes and between runs, for example
    // "orvane-steuerhof-4711-1". If the folder exists already, mkdir fails and the run gets no
    // cgroup.
    auto pfad = eigene / (std::string(Vorsatz) + std::to_string(::getpid()) + "-" + std::to_string(++zaehler));
    if (::mkdir(pfad.c_str(), 0700) != 0) return nullptr;
    const int eintritt = ::open((pfad / "cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
    if (eintritt < 0) {
        ::rmdir(pfad.c_str());
        return nullptr;
    }
    return std::unique_ptr<Kontrollgruppe>(new Kontrollgruppe(std::move(pfad), eintritt));
}

Kontrollgruppe::~Kontrollgruppe() {
    Beende();
    ::close(eintritt_);
    ::rmdir(pfad_.c_str());
}

std::size_t Kontrollgruppe::Beende() { return Leere(pfad_); }

std::size_t Kontrollgruppe::BeendeUndEntferne(const fs::path& pfad) {
    struct statfs art {};
    // Name and file system are both checked before anything is killed. A path ending in a slash
    // has an empty filename and is refused.
    if (!pfad.filename().string().starts_with(Vorsatz) || ::statfs(pfad.c_str(), &art) != 0 ||
        art.f_type != CGROUP2_SUPER_MAGIC)
        return 0;
    auto beendet = Leere(pfad);
    ::rmdir(pfad.c_str());
    return beendet;
}

}  // namespace orvane::plattform
