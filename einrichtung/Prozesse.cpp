#include "einrichtung/Prozesse.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

extern char** environ;

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

std::string systemText(int nummer) { return std::generic_category().message(nummer); }

bool istDatei(const fs::path& pfad, bool ausfuehrbar) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return !ausfuehrbar || ::access(pfad.c_str(), X_OK) == 0;
}

// A start failure as the caller sees it: the program as given, ": " and the system's message.
plattform::EinAusgabeFehler startfehler(const std::string& programm, int nummer) {
    return plattform::EinAusgabeFehler(programm + ": " + systemText(nummer));
}

// The file a start runs: a path as it stands, a bare name along this process's PATH. Resolved
// here so that a missing or refused program is reported with the system's own message.
fs::path startpfad(const std::string& programm) {
    if (programm.empty() || programm.find('\0') != std::string::npos)
        throw plattform::ArgumentFehler("Es wurde kein gültiges Programm angegeben.", "programm");
    if (programm.find('/') == std::string::npos) {
        if (auto pfad = plattform::Prozess::FindeProgramm(programm)) return *pfad;
        throw startfehler(programm, ENOENT);
    }
    const fs::path pfad = fs::absolute(programm);
    if (::access(pfad.c_str(), F_OK) != 0 || ::access(pfad.c_str(), X_OK) != 0) throw startfehler(programm, errno);
    return pfad;
}

}  // namespace

Prozesse::Prozesse(int systemart, Umgebungsleser umgebung)
    : weise_(Suchweise::Fuer(systemart)), umgebung_(std::move(umgebung)) {}

ProzessErgebnis Prozesse::LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                     std::stop_token abbruch) {
    // Not found, not executable, refused: the caller sees it as code -1, not as an error.
    fs::path pfad;
    try {
        pfad = startpfad(programm);
    } catch (const plattform::EinAusgabeFehler& fehler) {
        return ProzessErgebnis{.Code = -1, .Ausgabe = fehler.Meldung()};
    }
    plattform::ProzessErgebnis lauf;
    try {
        lauf = plattform::Prozess::Laufe({.Programm = pfad.string(), .Argumente = argumente}, abbruch);
    } catch (const plattform::EinAusgabeFehler& fehler) {
        return ProzessErgebnis{.Code = -1, .Ausgabe = programm + ": " + fehler.Meldung()};
    }
    if (lauf.Abgebrochen) throw plattform::AbbruchFehler();
    const std::string text = Text::Bereinigt(lauf.Ausgabe + lauf.Fehler);
    return ProzessErgebnis{.Code = lauf.Code, .Ausgabe = std::string(Text::Getrimmt(text))};
}

// Detached by a double fork: the middle child makes a new session and exits at once, so the
// program is nobody's child here (no zombie, no process group of ours) and lives on after the
// setup program. A close-on-exec pipe tells whether the exec succeeded.
void Prozesse::StarteGeloest(const std::string& programm, const std::vector<std::string>& argumente) {
    const fs::path pfad = startpfad(programm);
    for (const auto& argument : argumente)
        if (argument.find('\0') != std::string::npos)
            throw plattform::ArgumentFehler("Ein Argument enthält ein Nullzeichen.", "argumente");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const auto& argument : argumente) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) throw startfehler(programm, errno);
    const pid_t mitte = ::fork();
    if (mitte < 0) {
        const int nummer = errno;
        ::close(rohr[0]);
        ::close(rohr[1]);
        throw startfehler(programm, nummer);
    }
    if (mitte == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::close(rohr[0]);
        ::setsid();
        const pid_t kind = ::fork();
        if (kind != 0) ::_exit(kind < 0 ? 1 : 0);
        sigset_t leer;
        sigemptyset(&leer);
        ::sigprocmask(SIG_SETMASK, &leer, nullptr);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) ::sigaction(signal, &standard, nullptr);
        ::execve(pfad.c_str(), argv.data(), environ);
        const int nummer = errno;
        [[maybe_unused]] auto n = ::write(rohr[1], &nummer, sizeof nummer);
        ::_exit(127);
    }
    ::close(rohr[1]);
    int status = 0;
    while (::waitpid(mitte, &status, 0) < 0 && errno == EINTR) {
    }
    int nummer = 0;
    ssize_t gelesen;
    do {
        gelesen = ::read(rohr[0], &nummer, sizeof nummer);
    } while (gelesen < 0 && errno == EINTR);
    ::close(rohr[0]);
    if (gelesen == static_cast<ssize_t>(sizeof nummer)) throw startfehler(programm, nummer);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw startfehler(programm, EAGAIN);
}

std::optional<std::string> Prozesse::Finde(std::string_view name) {
    std::optional<std::string> path;
    if (umgebung_) {
        path = umgebung_("PATH");
    } else if (const char* wert = std::getenv("PATH")) {
        path = wert;
    }
    if (!path) return std::nullopt;
    for (auto eintrag : Text::Teile(*path, weise_.ListenTrenner)) {
        if (weise_.OhneAnfuehrung) {
            while (!eintrag.empty() && eintrag.front() == '"') eintrag.remove_prefix(1);
            while (!eintrag.empty() && eintrag.back() == '"') eintrag.remove_suffix(1);
        }
        if (eintrag.empty()) continue;
        for (const auto& endung : weise_.Endungen) {
            const fs::path kandidat = fs::path(eintrag) / (std::string(name) + endung);
            if (istDatei(kandidat, weise_.NurAusfuehrbare)) return kandidat.string();
        }
    }
    return std::nullopt;
}

}  // namespace orvane::einrichtung
