#pragma once

// A cgroup (v2) of one run, below this process's own cgroup: a child that moves itself into it
// before its program runs takes everything it starts along, also what leaves its process group
// (a setsid daemon), and all of it can be ended at once. Made only where the system has a cgroup
// v2 hierarchy and lets this account make a cgroup below its own (root, or a delegated subtree as
// a user session's); else there is none and runs go on without.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace orvane::plattform {

class Kontrollgruppe {
public:
    // The names of the cgroups made here; a book's entry of another name is never touched.
    static constexpr std::string_view Vorsatz = "orvane-steuerhof-";

    // A new, empty cgroup; none where one cannot be made.
    static std::unique_ptr<Kontrollgruppe> Lege();
    // Ends what is left in it and removes it.
    ~Kontrollgruppe();
    Kontrollgruppe(const Kontrollgruppe&) = delete;
    Kontrollgruppe& operator=(const Kontrollgruppe&) = delete;

    const std::filesystem::path& Pfad() const { return pfad_; }
    // Open for writing: a child writes "0" to it to move itself in.
    int Eintritt() const { return eintritt_; }
    // Ends (SIGKILL) every process in it and waits, briefly bounded, until it is empty. The number
    // of processes that were in it.
    std::size_t Beende();

    // For a cgroup that a killed run left: ends what it holds and removes it, when its name is one
    // of ours and it lies in a cgroup v2 hierarchy. The number of processes ended.
    static std::size_t BeendeUndEntferne(const std::filesystem::path& pfad);

private:
    Kontrollgruppe(std::filesystem::path pfad, int eintritt) : pfad_(std::move(pfad)), eintritt_(eintritt) {}
    std::filesystem::path pfad_;
    int eintritt_ = -1;
};

}  // namespace orvane::plattform
