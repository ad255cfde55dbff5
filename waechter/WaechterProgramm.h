#pragma once

// The watchdog program: options, start-up and its three ways of running.
//
//   (none) | --ort <folder>          supervisor; at a hand-over it becomes the hull
//   --ort <folder> --unter-huelle    supervisor; at a hand-over it ends with 75
//   --probe --ort <f> --eltern <pid> probe of a new build; ends when <pid> is gone
//
// Exit codes: 0 orderly end, 1 another watchdog runs (or the hull could not start the new
// build), 75 hand-over under the hull.

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace orvane::waechter {

struct WaechterOptionen {
    std::optional<std::filesystem::path> Ort{};
    bool Probe = false;
    bool UnterHuelle = false;
    std::optional<long> Eltern{};

    // Exact option names, later ones win, unknown arguments ignored.
    static WaechterOptionen Lies(const std::vector<std::string>& argumente);
};

class WaechterProgramm {
public:
    static constexpr const char* Sperrname = "Orvane.Steuerhof.Waechter";
    static constexpr const char* Herzschlagdatei = "waechter-probe.json";
    // In front of each line it writes to standard error.
    static constexpr std::string_view Vorsatz = "Steuerhof-Wächter: ";

    // `argumente` without the program name; `stop` is the shutdown request (SIGINT, SIGTERM, SIGHUP).
    static int Main(const std::vector<std::string>& argumente, std::stop_token stop);
    static std::filesystem::path StandardOrt();
    // What a second watchdog of the account says, with the running one's process id when known.
    static std::string LaeuftSchon(std::optional<pid_t> halter);
};

}  // namespace orvane::waechter
