#include "einrichtung/Systemdienste.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string klein(const std::string& text) { return plattform::Text::Klein(text); }

std::string vollerPfad(const std::string& pfad) { return fs::absolute(pfad).lexically_normal().string(); }

}  // namespace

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
