/*
 * Reads and sets process priorities as nice values. Heben reads the class of its own process, asks
 * Ziel whether and where to go, and hands the result to Setze; Senken goes to Setze directly,
 * without looking at the current class. Klasse reads the value of the thread whose id is the pid,
 * so Setze reports success by that same thread.
 */
#include "kunde/Prozessvorrang.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"

namespace orvane::kunde {

namespace {

int NiceVon(Vorrang klasse) {
    switch (klasse) {
        case Vorrang::Idle: return 19;
        case Vorrang::BelowNormal: return 10;
        case Vorrang::Normal: return 0;
        case Vorrang::AboveNormal: return -5;
        case Vorrang::High: return -10;
        case Vorrang::RealTime: return -20;
    }
    return 0;
}

// Tested from the highest nice value down, so each line relies on the ones before it. For example
// 5 counts as BelowNormal, -7 as AboveNormal, -10 as High and only -20 as RealTime.
Vorrang KlasseVon(int nice) {
    if (nice >= 19) return Vorrang::Idle;
    if (nice > 0) return Vorrang::BelowNormal;
    if (nice == 0) return Vorrang::Normal;
    if (nice > -10) return Vorrang::AboveNormal;
    if (nice > -20) return Vorrang::High;
    return Vorrang::RealTime;
}

// The threads of a process; just the process itself when its task list cannot be read.
std::vector<pid_t> Faeden(pid_t pid) {
    std::vector<pid_t> faeden;
    std::error_code fehler;
    // Opening and advancing both report through the error code, so a process that ends during the
    // walk stops the loop instead of throwing; the ids gathered by then are kept.
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", fehler), ende;
         !fehler && it != ende; it.increment(fehler)) {
        const auto name = it->path().filename().string();
        pid_t tid = 0;
        const auto [zeiger, ec] = std::from_chars(name.data(), name.data() + name.size(), tid);
        // Only a name that is a number to its last character is taken as a thread id.
        if (ec == std::errc() && zeiger == name.data() + name.size()) faeden.push_back(tid);
    }
    if (faeden.empty()) faeden.push_back(pid);
    return faeden;
}

// Sets the nice value on every thread; true when the first thread (the one the class is read
// from) took it.
bool Setze(pid_t pid, Vorrang klasse) {
    bool gesetzt = false;
    const auto faeden = Faeden(pid);
    for (const pid_t tid : faeden) {
        // Given a thread id, Linux changes that one thread. A refusal does not end the loop, so
        // the remaining threads still get their turn.
        const bool ok = ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceVon(klasse)) == 0;
        if (tid == pid) gesetzt = ok;
    }
    return gesetzt;
}

}  // namespace

Prozessvorrang::Ergebnis Prozessvorrang::Ziel(Vorrang aktuell) {
    switch (aktuell) {
        case Vorrang::Idle:
        case Vorrang::BelowNormal:
        case Vorrang::Normal: return {true, Vorrang::AboveNormal};
        case Vorrang::AboveNormal:
        case Vorrang::High:
        case Vorrang::RealTime: break;
    }
    return {false, std::nullopt};
}

std::optional<Vorrang> Prozessvorrang::Klasse(pid_t pid) {
    // Both system calls below take 0 as the caller itself, which would report the wrong process.
    if (pid <= 0) return std::nullopt;
    const int politik = ::sched_getscheduler(pid);
    if (politik < 0) return std::nullopt;
    if (politik == SCHED_FIFO || politik == SCHED_RR) return Vorrang::RealTime;
    // -1 is also a valid nice value (it counts as AboveNormal), so only errno, cleared beforehand,
    // tells it from a failure.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(pid));
    if (nice == -1 && errno != 0) return std::nullopt;
    return KlasseVon(nice);
}

Prozessvorrang::Ergebnis Prozessvorrang::Heben() {
    const pid_t selbst = ::getpid();
    const auto aktuell = Klasse(selbst);
    if (!aktuell) return {false, std::nullopt};
    const auto ziel = Ziel(*aktuell);
    // Ziel fills the class whenever it says true, so the dereference has to stand behind that
    // test.
    if (!ziel.first || !Setze(selbst, *ziel.second)) return {false, std::nullopt};
    return ziel;
}

void Prozessvorrang::Senken(pid_t pid) {
    if (pid <= 0) throw plattform::ArgumentFehler("Prozessvorrang::Senken braucht einen Prozess.");
    Setze(pid, Vorrang::BelowNormal);
}

void Prozessvorrang::Senken(const plattform::Prozess& prozess) { Senken(prozess.Pid()); }

}  // namespace orvane::kunde
