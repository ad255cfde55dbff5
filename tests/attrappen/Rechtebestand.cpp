/*
 * Both inventories are one walk, Sammle, with a different test on the mode bits; the root is
 * checked first, then everything below it.
 */
#include "tests/attrappen/Rechtebestand.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>

namespace orvane::attrappen {

namespace fs = std::filesystem;

// umask returns the old mask while setting the new one. It applies to the whole process, so nested
// objects must end in reverse order.
Umaske::Umaske(mode_t maske) : vorher_(::umask(maske)) {}
Umaske::~Umaske() { ::umask(vorher_); }

namespace {

std::vector<std::string> Sammle(const fs::path& wurzel, const std::function<bool(const struct stat&)>& trifft) {
    std::vector<std::string> funde;
    auto pruefe = [&](const fs::path& pfad) {
        struct stat info {};
        if (::lstat(pfad.c_str(), &info) != 0 || S_ISLNK(info.st_mode) || !trifft(info)) return;
        char modus[8];
        std::snprintf(modus, sizeof modus, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        const auto relativ = pfad == wurzel ? std::string(".") : pfad.lexically_relative(wurzel).generic_string();
        funde.push_back(relativ + " " + modus);
    };
    pruefe(wurzel);
    // The error code keeps the walk from throwing; the first error ends it, and the findings up to
    // then are returned.
    std::error_code fehler;
    for (fs::recursive_directory_iterator it(wurzel, fs::directory_options::none, fehler), ende;
         !fehler && it != ende; it.increment(fehler))
        pruefe(it->path());
    return funde;
}

}  // namespace

std::vector<std::string> Rechtebestand::FremdSchreibbar(const fs::path& wurzel) {
    return Sammle(wurzel, [](const struct stat& info) { return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0; });
}

std::vector<std::string> Rechtebestand::FremdLesbar(const fs::path& wurzel) {
    return Sammle(wurzel, [](const struct stat& info) {
        // A folder counts with either bit, a file only with read: mode 0751 is reported for a
        // folder, not for a file.
        return (info.st_mode & (S_ISDIR(info.st_mode) ? S_IXOTH | S_IROTH : S_IROTH)) != 0;
    });
}

mode_t Rechtebestand::Modus(const fs::path& pfad) {
    struct stat info {};
    return ::lstat(pfad.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace orvane::attrappen
