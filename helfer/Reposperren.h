#pragma once

// Chat commands that reach the same repository run their git steps one after another: two
// fetches or worktree additions at once trip over git's own locks (config, refs) and one of
// them fails. A holder keeps the repository for the length of a command's git steps; commands on
// other repositories go on meanwhile.
//
// Git's lock files left by other programs (the operator's git, a build order, a chat's own
// commits) are waited for, never removed: a lock that is still there after the wait is git's
// to report.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>

#include "plattform/Uhr.h"

namespace orvane::helfer {

class Reposperren {
public:
    class Halter {
    public:
        Halter(Halter&& anderer) noexcept;
        Halter& operator=(Halter&&) = delete;
        Halter(const Halter&) = delete;
        Halter& operator=(const Halter&) = delete;
        ~Halter();

    private:
        friend class Reposperren;
        Halter(Reposperren* sperren, std::string schluessel) : sperren_(sperren), schluessel_(std::move(schluessel)) {}
        Reposperren* sperren_;
        std::string schluessel_;
    };

    // Waits until no other holder keeps the repository of `ordner` (a main check-out or one of
    // its worktrees); a stop meanwhile raises AbbruchFehler.
    Halter Halte(const std::filesystem::path& ordner, std::stop_token stop);

    // The main check-out of `ordner`, or the folder itself when it is none.
    static std::string Schluessel(const std::filesystem::path& ordner);

    // Waits, up to `frist`, until the lock files that fetch and worktree steps take are gone from
    // the repository of `ordner`: top-level ones other than the main check-out's index, and those
    // below refs/. True when none is left. A stop raises AbbruchFehler.
    static bool WarteAufGit(const std::filesystem::path& ordner, plattform::Uhr& uhr,
                            std::chrono::steady_clock::duration frist, std::stop_token stop);
    static bool GitGesperrt(const std::filesystem::path& gitordner);

private:
    void Gib(const std::string& schluessel);

    std::mutex mutex_;
    std::condition_variable_any frei_;
    std::set<std::string> belegt_;
};

}  // namespace orvane::helfer
