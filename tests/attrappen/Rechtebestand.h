#pragma once

// What another account could do to a tree of files the programs made: the inventory of the tests
// that run under a loose umask. Every entry is looked at itself (lstat), links are not followed.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::attrappen {

// Sets the process's umask for one test and restores it when it ends.
class Umaske {
public:
    explicit Umaske(mode_t maske);
    ~Umaske();
    Umaske(const Umaske&) = delete;
    Umaske& operator=(const Umaske&) = delete;

private:
    mode_t vorher_;
};

class Rechtebestand {
public:
    // Every file and folder below `wurzel` (and `wurzel` itself) that group or others may write,
    // as "relative/path 0777"; links are left out, their own mode means nothing.
    static std::vector<std::string> FremdSchreibbar(const std::filesystem::path& wurzel);
    // Every one of them that others may read (files) or enter (folders).
    static std::vector<std::string> FremdLesbar(const std::filesystem::path& wurzel);
    // The permission bits of one entry, 0 when it is missing.
    static mode_t Modus(const std::filesystem::path& pfad);
};

}  // namespace orvane::attrappen
