// The stand-in for "systemctl --user" of the setup program's tests. It appends its arguments,
// joined by blanks, to "aufrufe.txt" in $ORVANE_SYSTEMCTL_ORDNER. "restart <unit>" ends what it
// started before and starts the unit's ExecStart in a new session (its own process group), output
// to "ausgabe.txt", and notes the group in "gruppe"; "stop <unit>" and "disable --now <unit>" end
// that group. Everything else only records.
//
// ExecStart is split as systemd splits it: blank-separated words, double or single quotes, C
// escapes, "%%" for "%", and in the arguments (not the program) "$$" for "$".

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Ordner() {
    const char* ordner = std::getenv("ORVANE_SYSTEMCTL_ORDNER");
    return ordner ? ordner : ".";
}

std::string Einheitsordner() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* heim = std::getenv("HOME");
    const std::string basis = xdg && *xdg ? xdg : std::string(heim ? heim : ".") + "/.config";
    return basis + "/systemd/user/";
}

std::vector<std::string> Zerlege(const std::string& zeile) {
    std::vector<std::string> woerter;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
        if (i >= zeile.size()) break;
        const bool programm = woerter.empty();
        std::string wort;
        char zitat = 0;
        if (zeile[i] == '"' || zeile[i] == '\'') zitat = zeile[i++];
        while (i < zeile.size()) {
            const char c = zeile[i];
            if (zitat ? c == zitat : (c == ' ' || c == '\t')) {
                if (zitat) ++i;
                break;
            }
            if (c == '\\' && i + 1 < zeile.size()) {
                const char n = zeile[i + 1];
                wort += n == 'n' ? '\n' : n == 't' ? '\t' : n;
                i += 2;
            } else if (c == '%' && i + 1 < zeile.size() && zeile[i + 1] == '%') {
                wort += '%';
                i += 2;
            } else if (!programm && c == '$' && i + 1 < zeile.size() && zeile[i + 1] == '$') {
                wort += '$';
                i += 2;
            } else {
                wort += c;
                ++i;
            }
        }
        woerter.push_back(wort);
    }
    return woerter;
}

void Beende() {
    std::ifstream ein(Ordner() + "/gruppe");
    int gruppe = 0;
    if (!(ein >> gruppe) || gruppe <= 0) return;
    if (::kill(-gruppe, SIGTERM) != 0) return;
    for (int i = 0; i < 100 && ::kill(-gruppe, 0) == 0; ++i) ::usleep(50'000);
    ::kill(-gruppe, SIGKILL);
}

int Starte(const std::string& einheit) {
    std::ifstream ein(Einheitsordner() + einheit);
    std::string zeile;
    std::vector<std::string> woerter;
    while (std::getline(ein, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile.rfind("ExecStart=", 0) == 0) woerter = Zerlege(zeile.substr(10));
    }
    if (woerter.empty()) {
        std::fputs("Unit not found.\n", stderr);
        return 5;
    }
    const pid_t kind = ::fork();
    if (kind < 0) return 1;
    if (kind == 0) {
        ::setsid();
        const int aus = ::open((Ordner() + "/ausgabe.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int nichts = ::open("/dev/null", O_RDONLY);
        ::dup2(nichts, 0);
        ::dup2(aus, 1);
        ::dup2(aus, 2);
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        std::vector<char*> argv;
        for (auto& wort : woerter) argv.push_back(wort.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::ofstream(Ordner() + "/gruppe", std::ios::trunc) << kind << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumente(argv + 1, argv + argc);
    ::mkdir(Ordner().c_str(), 0700);
    {
        std::string zeile;
        for (const auto& argument : argumente) zeile += (zeile.empty() ? "" : " ") + argument;
        std::ofstream(Ordner() + "/aufrufe.txt", std::ios::app) << zeile << "\n";
    }
    std::size_t i = 0;
    if (i < argumente.size() && argumente[i] == "--user") ++i;
    if (i >= argumente.size()) return 0;
    const std::string befehl = argumente[i];
    if (befehl == "restart" && i + 1 < argumente.size()) {
        Beende();
        return Starte(argumente[i + 1]);
    }
    if (befehl == "stop" || (befehl == "disable" && i + 1 < argumente.size() && argumente[i + 1] == "--now")) Beende();
    return 0;
}
