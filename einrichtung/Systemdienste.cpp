#include "einrichtung/Systemdienste.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <set>

#include "einrichtung/LinuxDienste.h"
#include "einrichtung/MacDienste.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/WindowsDienste.h"
#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"
#include "plattform/windows/Benutzerkonto.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string klein(const std::string& text) { return plattform::Text::Klein(text); }

std::string vollerPfad(const std::string& pfad) { return fs::absolute(pfad).lexically_normal().string(); }

}  // namespace

std::unique_ptr<ISystemdienste> Systemdienste::Fuer(int systemart, const Orte& orte, IProzesse& prozesse) {
    if (systemart == Systemart::Windows) {
        return std::make_unique<WindowsDienste>(orte, prozesse, BenutzerPfadZugang::System(),
                                                plattform::windows::Benutzerkonto::Name(),
                                                fs::temp_directory_path().string());
    }
    if (systemart == Systemart::MacOs) return std::make_unique<MacDienste>(orte, prozesse, orte.Heim);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return std::make_unique<LinuxDienste>(orte, prozesse, orte.Heim, xdg != nullptr ? xdg : "");
}

void Systemdienste::ProgrammeBeendenAsync(const std::vector<std::string>& programme, std::stop_token abbruch,
                                          plattform::Uhr& uhr) {
    std::set<std::string> gesucht;
    for (const auto& programm : programme) gesucht.insert(klein(vollerPfad(programm)));
    if (gesucht.empty()) return;
    for (const auto& prozess : plattform::ProzessListe::Alle()) {
        if (abbruch.stop_requested()) throw plattform::AbbruchFehler();
        if (prozess.Programm.empty() || !gesucht.contains(klein(vollerPfad(prozess.Programm)))) continue;
        // No right or already gone: the process is skipped.
        if (::kill(prozess.Pid, SIGKILL) != 0) continue;
        const auto bis = uhr.Monoton() + 5s;
        while (plattform::ProzessListe::Lebt(prozess.Pid) && uhr.Monoton() < bis) {
            if (!uhr.Warte(20ms, abbruch)) throw plattform::AbbruchFehler();
        }
    }
}

void Systemdienste::Weg(const std::string& pfad) {
    const auto stand = fs::symlink_status(pfad);
    if (fs::is_symlink(stand) || fs::is_regular_file(stand)) {
        fs::remove(pfad);
    } else if (fs::is_directory(stand)) {
        fs::remove_all(pfad);
    } else if (fs::exists(stand)) {
        fs::remove(pfad);
    }
}

}  // namespace orvane::einrichtung
