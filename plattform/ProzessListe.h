#pragma once

// The processes of this computer, read from /proc: the Linux stand-in for a process snapshot.
// Entries of processes that end while the list is read are skipped; fields that cannot be read
// (another user's command line) stay empty.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvane::plattform {

struct ProzessEintrag {
    pid_t Pid = 0;
    pid_t Eltern = 0;
    pid_t Gruppe = 0;
    // The program name without folder. The kernel keeps at most 15 characters of it; a cut name
    // is completed from the first command-line argument when that one starts with it.
    std::string Name{};
    std::vector<std::string> Befehlszeile{};
    // The full path of the program file. Where the link cannot be read (another user's process,
    // a process marked not dumpable) the first command-line argument when it is a full path,
    // which the process itself chose: good for finding one's own programs to end, never for a
    // check of trust. Empty otherwise.
    std::string Programm{};
    // The kernel's state letter: 'R', 'S', 'D', 'Z' (zombie), 'T', ...
    char Zustand = '?';
    // Start time, to clock-tick precision (stable for one process, so it tells a process from a
    // later one that got the same id).
    std::chrono::system_clock::time_point Start{};
};

class ProzessListe {
public:
    static std::vector<ProzessEintrag> Alle();
    static std::optional<ProzessEintrag> NachId(pid_t pid);
    // Processes whose `Name` equals `name`, ASCII letters compared without regard to case.
    static std::vector<ProzessEintrag> NachName(std::string_view name);
    // The process exists and is no zombie.
    static bool Lebt(pid_t pid);
    // Ids of the living (non-zombie) members of a process group. Reads only what it needs, so it
    // is cheap enough to be polled while a group is being ended.
    static std::vector<pid_t> Gruppe(pid_t gruppe);
};

}  // namespace orvane::plattform
