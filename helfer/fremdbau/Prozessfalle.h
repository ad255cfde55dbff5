#pragma once

// The process trap around one isolated build step: when the step is over, it ends everything the
// step left behind and says how many processes that were.
//
// With a job object (Windows) the system keeps the set of processes. Without one the trap finds
// the step's descendants itself: a watcher takes a snapshot of the process table five times a
// second and records every descendant and member of the step's process group with its start
// time; at the end those still running with the same start time, the group's members and all
// their descendants are killed, for up to ten passes. The start time tells a descendant from an
// unrelated process that reused its id. The helper itself and ids 0 and 1 are never signalled.
//
// Best effort: a process that detaches (setsid) and whose parent exits between two snapshots is
// not seen.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "plattform/windows/JobObjekt.h"

namespace orvane::helfer {

class Prozessfalle {
public:
    struct Eintrag {
        std::int32_t Pid = 0;
        std::int32_t Eltern = 0;
        std::int32_t Gruppe = 0;
        bool operator==(const Eintrag&) const = default;
    };
    using Momentaufnahme = std::vector<Eintrag>;
    using Zeitpunkt = std::chrono::system_clock::time_point;

    // The trap around an already started process; `system` is the computer's own system name,
    // "windows" puts the process into a job object.
    static std::unique_ptr<Prozessfalle> UmJob(std::int32_t pid, std::string_view system);

    Prozessfalle(std::int32_t wurzel, std::unique_ptr<plattform::windows::JobObjekt> job);
    ~Prozessfalle();
    Prozessfalle(const Prozessfalle&) = delete;
    Prozessfalle& operator=(const Prozessfalle&) = delete;

    // With a job: the processes still in it. Without: the distinct ids signalled. An error that
    // ended the watcher is raised here.
    std::int32_t AllesBeendenAsync();
    // Stops the watcher and closes the job (ending what is still in it). Idempotent.
    void Dispose();

    // The lines of `ps -A -o pid=,ppid=,pgid=,stat=`; zombies, short and non-numeric lines are
    // skipped.
    static Momentaufnahme AusPs(std::string_view ausgabe);
    // The living processes of this computer.
    static Momentaufnahme Aufnahme();
    // The start time of a living process; none when it is gone or a zombie.
    static std::optional<Zeitpunkt> Startzeit(std::int32_t pid);
    // Descendants of the roots (never the roots themselves, never ids below 2).
    static std::set<std::int32_t> Nachkommen(const Momentaufnahme& aufnahme, const std::set<std::int32_t>& wurzeln);

    // Seams for tests: the snapshot and the start-time lookup.
    std::function<Momentaufnahme()> Aufnehmen = &Prozessfalle::Aufnahme;
    std::function<std::optional<Zeitpunkt>(std::int32_t)> StartzeitVon = &Prozessfalle::Startzeit;

    // Ids the watcher has recorded (for tests).
    std::map<std::int32_t, Zeitpunkt> Bekannte() const;
    // One watcher round: records the descendants and group members now running.
    void Beobachte();
    // The ids to signal now, and whether the root leads a group with members.
    std::pair<std::set<std::int32_t>, bool> Ziele();

private:
    void Wache(std::stop_token stop);

    std::int32_t wurzel_;
    std::unique_ptr<plattform::windows::JobObjekt> job_;
    mutable std::mutex sperre_;
    std::map<std::int32_t, Zeitpunkt> bekannt_;
    std::mutex wartesperre_;
    std::condition_variable_any wecker_;
    std::exception_ptr wachfehler_;
    std::jthread waechter_;
};

}  // namespace orvane::helfer
