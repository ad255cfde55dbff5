#pragma once

// The process groups of a program's children, noted in a file of the program's own while they may
// have members, so that the next run can end what a killed run left behind before it touches any
// of that run's folders. A child's parent-death signal ends the child itself with the program;
// what the child started in its group lives on without it, and only this note finds it again.
//
// An entry is the group's id (its leader's process id) with the leader's start time, and the file
// names the boot and the pid namespace it was written in. A leftover is ended only when it is
// provably of that group: boot and namespace are the same, and the leader, when it still lives,
// has the noted start time (else its id was given to a later process, whose group is not
// touched); members that started before the leader are not touched either. Processes that left their group (setsid) are reached only
// through the cgroup of their run, where one was made.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace orvane::plattform {

class Prozessbuch {
public:
    // Starts an empty book in `datei` (its folder must exist); what stood there is replaced.
    explicit Prozessbuch(std::filesystem::path datei);
    Prozessbuch(const Prozessbuch&) = delete;
    Prozessbuch& operator=(const Prozessbuch&) = delete;

    // Notes the group of a child just started (it is not reaped yet, so its id is still its own).
    void Notiere(pid_t gruppe);
    // Forgets the group once its leader has been reaped and the group ended.
    void Streiche(pid_t gruppe);
    // The same for the cgroup of a run (`Kontrollgruppe`), which is ended and removed whole.
    void NotiereKontrollgruppe(const std::filesystem::path& pfad);
    void StreicheKontrollgruppe(const std::filesystem::path& pfad);

    // Ends (SIGKILL) every process of this account that the groups in `datei` still hold, checked
    // as said above, and removes the file. The number of processes ended; a missing or unreadable
    // file ends nothing.
    static std::size_t BeendeReste(const std::filesystem::path& datei);

private:
    void Schreibe();
    std::filesystem::path datei_;
    std::string raum_;
    std::mutex mutex_;
    std::map<pid_t, long long> gruppen_;
    std::set<std::string> kontrollgruppen_;
};

}  // namespace orvane::plattform
