/*
 * Keeps each version of a Python tool in a virtual environment of its own at wurzel_/<version>.
 * Programm derives the tool's path from that folder name, and both the listing and the test for an
 * existing install use it. An install runs twice through LaufeAsync: the device's python creates
 * the environment, then the environment's own python runs pip.
 */
#include "helfer/werkzeugpflege/PipWeg.h"

#include "helfer/werkzeugpflege/Geraetewege.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using werkzeugwege::Werkzeugarchiv;

PipWeg::PipWeg(ProzessLaeufer starter, fs::path wurzel, std::string paket, std::string programmname,
               std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows)
    : Paketweg(std::move(starter), std::move(wurzel), std::move(paket), std::move(programmname), std::move(fund),
               std::move(finder), windows) {}

fs::path PipWeg::Skripte(const std::string& fassung) const {
    return wurzel_ / fassung / (windows_ ? "Scripts" : "bin");
}

fs::path PipWeg::Programm(const std::string& fassung) const {
    // With version "1.2" and program name "tool" this gives wurzel_/1.2/bin/tool, or
    // wurzel_/1.2/Scripts/tool.exe on Windows.
    return Skripte(fassung) / (windows_ ? programmname_ + ".exe" : programmname_);
}

std::vector<modell::WerkzeugFassung> PipWeg::Installiert() const {
    return Geraetewege::Fassungsordner(wurzel_, [this](const std::string& f) { return Programm(f); });
}

std::optional<std::string> PipWeg::NeuesteAsync(std::stop_token) const {
    // Answers from the find handed to the constructor; no process runs here, so the stop token has
    // no use.
    return fund_ ? fund_->Fassung : std::nullopt;
}

std::string PipWeg::Entfernen(std::string_view fassung) const { return Geraetewege::Entferne(wurzel_, fassung, paket_); }

Prozessausgabe PipWeg::LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                  std::stop_token stop) const {
    try {
        // wurzel_ is the working directory of the run, so InstallierenAsync creates it before the
        // first call.
        return starter_(programm, argumente, wurzel_, stop);
    } catch (const plattform::EinAusgabeFehler&) {
        throw plattform::UngueltigeOperation("Python fehlt auf diesem Gerät – zuerst Python zuweisen und aktivieren.");
    }
}

std::string PipWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    const std::string v = Geraetewege::Genau(fassung, fund_, paket_);
    // The check comes before v is used as a folder name and as part of a pip argument.
    Geraetewege::PruefeFassung(v);
    std::error_code fehler;
    // The error_code overload does not throw; a path that cannot be examined counts as not
    // installed.
    if (fs::is_regular_file(Programm(v), fehler))
        return paket_ + " " + v + " ist schon installiert (" + Programm(v).string() + ").";
    const std::string python = Geraetewege::Gefunden(finder_, "python");
    fs::create_directories(wurzel_);
    const fs::path venv = wurzel_ / v;
    // A folder without the program may be left from an earlier attempt, so the environment starts
    // from a cleared path.
    Werkzeugarchiv::Weg(venv);
    try {
        auto aus = LaufeAsync(python, {"-m", "venv", venv.string()}, stop);
        if (aus.Code != 0)
            throw plattform::UngueltigeOperation("python -m venv endete mit " + std::to_string(aus.Code) + ".\n" +
                                                 Geraetewege::Kurz(aus.Text));
        aus = LaufeAsync((Skripte(v) / (windows_ ? "python.exe" : "python")).string(),
                         {"-m", "pip", "install", "--disable-pip-version-check", "--no-input", paket_ + "==" + v}, stop);
        if (aus.Code != 0)
            throw plattform::UngueltigeOperation("pip install " + paket_ + "==" + v + " endete mit " +
                                                 std::to_string(aus.Code) + ".\n" + Geraetewege::Kurz(aus.Text));
    } catch (...) {
        // Runs for every exception, a cancellation included, so that no half-built environment
        // stays under the version's name; the error itself then goes on to the caller.
        Werkzeugarchiv::Weg(venv);
        throw;
    }
    return paket_ + " " + v + " installiert nach " + venv.string() + " (Aufruf: " + Programm(v).string() + ").";
}

}  // namespace orvane::helfer
