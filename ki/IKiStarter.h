#pragma once

#include <chrono>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace orvane::ki {

// What one run of an agent program gave.
struct KiLauf {
    // The exit code; -1 when the run was ended for its time limit or a cancellation.
    int Code = -1;
    std::string Ausgabe{};
    std::string Fehler{};
};

// Runs an agent program: a question, a work order, a model listing, a help or version query.
// Callers may put another implementation in the place of `KiStarter`.
class IKiStarter {
public:
    virtual ~IKiStarter() = default;

    // `argumente` reach the program one by one, unquoted. Time limit and cancellation are no
    // errors: they come back as code -1 with the reason as error text.
    virtual KiLauf LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                              const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                              std::stop_token abbruch) const = 0;

    // The same run with standard output written into `ausgabedatei` as it comes, not into
    // `Ausgabe`: an agent may print far more than a helper should hold. This default runs
    // `LaufeAsync` and writes what it gathered.
    virtual KiLauf LaufeInDateiAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                     const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                     const std::filesystem::path& ausgabedatei, std::stop_token abbruch) const;
};

}  // namespace orvane::ki
