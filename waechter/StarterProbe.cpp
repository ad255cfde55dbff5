/*
 * Runs a new build on trial as a child process and carries its heartbeat back through one file.
 * The parent side uses `Starte`, `Herzschlag` and `Beende`; the child side writes with `Schlage`
 * and watches its parent with `Lebt`. Folder and file name are what joins the two, so both sides
 * must use the same ones. A failed start shows as a probe that is not running, while a failed
 * write throws.
 */
#include "waechter/StarterProbe.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::waechter {

namespace fs = std::filesystem;

StarterProbe::StarterProbe(fs::path ort, std::string dateiname) : ort_(std::move(ort)), dateiname_(std::move(dateiname)) {}

StarterProbe::~StarterProbe() { Beende(); }

bool StarterProbe::Laeuft() { return prozess_ && prozess_->Laeuft(); }

void StarterProbe::Starte(const fs::path& programm) {
    std::error_code fehler;
    // Otherwise `Herzschlag` could return an earlier probe's beat before the new one has written
    // its own.
    fs::remove(ort_ / dateiname_, fehler);
    try {
        prozess_ = std::make_unique<plattform::Prozess>(plattform::Prozess::Starte(plattform::ProzessAufruf{
            .Programm = programm.string(),
            .Argumente = {"--probe", "--ort", ort_.string(), "--eltern", std::to_string(::getpid())}}));
    } catch (const plattform::Fehler&) {
        prozess_.reset();
    }
}

void StarterProbe::Beende() {
    // Moving the pointer out first makes a second call, such as the destructor's, do nothing, and
    // `Laeuft` is false even if ending the process fails.
    auto prozess = std::move(prozess_);
    if (!prozess) return;
    try {
        prozess->Beende(plattform::Prozess::Umfang::Baum, std::chrono::milliseconds(5000));
    } catch (const plattform::Fehler&) {
    }
}

std::optional<modell::Herzschlag> StarterProbe::Herzschlag() {
    try {
        auto datei = ort_ / dateiname_;
        std::error_code fehler;
        if (!fs::exists(datei, fehler)) return std::nullopt;
        return modell::Herzschlag::AusJson(plattform::Datei::LiesText(datei));
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;
    } catch (const plattform::ZugriffVerweigert&) {
        return std::nullopt;
    }
}

void StarterProbe::Schlage(const fs::path& ordner, const modell::Herzschlag& h, const std::string& dateiname) {
    auto ziel = ordner / dateiname;
    auto neu = ziel;
    neu += ".neu";
    {
        std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
        aus << modell::Herzschlag::ZuJson(h);
        aus.flush();
        // Tested after the flush, because a full disk may show only then. The throw comes before
        // the rename, so the last complete beat stays in place.
        if (!aus) throw plattform::EinAusgabeFehler("Der Herzschlag lässt sich nicht schreiben: " + neu.string());
    }
    std::error_code fehler;
    fs::rename(neu, ziel, fehler);
    if (fehler) throw plattform::EinAusgabeFehler("Der Herzschlag lässt sich nicht schreiben: " + fehler.message());
}

bool StarterProbe::Lebt(long pid) {
    // For `kill`, 0 and negative numbers mean process groups, so they could pass as a living
    // process.
    if (pid <= 0) return false;
    // Signal 0 only tests for existence; EPERM means that the process exists but belongs to
    // another account.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    // A zombie still answers kill(); its state in /proc tells it has ended.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    if (!std::getline(stat, zeile)) return true;
    // The program name stands in parentheses and may contain `)` itself, so the last one counts:
    // in `42 (a) b) Z 1` the state `Z` is two characters after it.
    auto klammer = zeile.rfind(')');
    return klammer == std::string::npos || klammer + 2 >= zeile.size() || zeile[klammer + 2] != 'Z';
}

}  // namespace orvane::waechter
