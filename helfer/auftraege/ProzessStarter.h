#pragma once

// The helper's one way to run a short outside program (git, sudo, npm and the like) and get its
// exit code and output back. No time limit, no transcript: build steps use the BauStarter.
//
// The program is started directly, with the arguments as a list (no shell) and the helper's
// environment; its standard input is empty, since a daemon has nothing to hand on. Standard output
// and error are read together until both pipes are closed, so a grandchild that keeps them open
// holds up the call, as the caller expects of a tool that hands its output over to a child.
//
// A non-zero exit code is a normal result: the callers decide what it means. A cancellation raises
// AbbruchFehler; the platform ends the child's process tree on the way, rather than leaving it
// behind.

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::helfer {

struct Prozessausgabe {
    int Code = -1;
    std::string Text{};
};

// Standard output and error apart, for callers that quote what a failed program said.
struct ProzessausgabeGetrennt {
    int Code = -1;
    std::string Text{};
    std::string Fehler{};
};

// A replaceable runner with the signature of both calls below, so that tests can script outside
// programs.
using ProzessLaeufer = std::function<Prozessausgabe(std::string_view programm, const std::vector<std::string>& argumente,
                                                    const std::filesystem::path& ordner, std::stop_token stop)>;

class ProzessStarter {
public:
    // Exit code and the complete standard output, exactly as read; standard error is dropped. A
    // program that cannot be found or started raises the platform's EinAusgabeFehler.
    static Prozessausgabe LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                     const std::filesystem::path& ordner, std::stop_token stop = {});
    // Exit code and standard output, a line feed and standard error, trimmed as a whole.
    static Prozessausgabe LaufeMitFehlernAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                               const std::filesystem::path& ordner, std::stop_token stop = {});
    // Exit code, the complete standard output and the last `FehlerHoechstens` bytes of standard
    // error.
    static constexpr std::size_t FehlerHoechstens = 16 * 1024;
    static ProzessausgabeGetrennt LaufeGetrenntAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                                     const std::filesystem::path& ordner, std::stop_token stop = {});
};

}  // namespace orvane::helfer
