/*
 * Repeatedly looks for processes working in one folder and sends them SIGKILL, for up to ten
 * passes 100 ms apart. Each pass scans the process table anew through imOrdner, and a stop request
 * ends the passes but not the final count.
 */
#include "helfer/fremdbau/Sandboxfalle.h"

#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "helfer/fremdbau/Gruppenlauf.h"
#include "plattform/ProzessListe.h"

namespace orvane::helfer {

namespace {

// Living processes other than the helper whose working folder is the sandbox folder or below it.
std::set<std::int32_t> imOrdner(const std::filesystem::path& ordner) {
    std::error_code fehler;
    const std::string wurzel = std::filesystem::weakly_canonical(ordner, fehler).string();
    std::set<std::int32_t> ids;
    // An empty `wurzel` would turn the prefix below into "/", which fits every absolute path, so
    // the answer is an empty set.
    if (fehler || wurzel.empty()) return ids;
    const pid_t selbst = ::getpid();
    for (const auto& p : plattform::ProzessListe::Alle()) {
        if (p.Zustand == 'Z' || p.Pid < 2 || p.Pid == selbst) continue;
        auto cwd = std::filesystem::read_symlink("/proc/" + std::to_string(p.Pid) + "/cwd", fehler);
        if (fehler) continue;
        const std::string pfad = cwd.string();
        // The slash keeps neighbours out: for "/tmp/a", "/tmp/a/b" fits and "/tmp/ab" does not.
        if (pfad == wurzel || pfad.starts_with(wurzel + "/")) ids.insert(p.Pid);
    }
    return ids;
}

}  // namespace

std::pair<std::int32_t, std::int32_t> Sandboxfalle::AllesBeendenAsync(std::string_view system,
                                                                      const std::filesystem::path& ordner,
                                                                      std::stop_token stop) {
    if (system != "osx") return {0, 0};
    std::set<std::int32_t> beendet;
    for (int durchgang = 0; durchgang < 10 && !stop.stop_requested(); ++durchgang) {
        auto ids = imOrdner(ordner);
        if (ids.empty()) break;
        for (std::int32_t id : ids) {
            Gruppenlauf::Signal(id, SIGKILL);
            beendet.insert(id);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // An id signalled in several passes counts once; the second number comes from a new scan after
    // the last pass.
    return {static_cast<std::int32_t>(beendet.size()), static_cast<std::int32_t>(imOrdner(ordner).size())};
}

}  // namespace orvane::helfer
