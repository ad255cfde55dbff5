#include "plattform/ProzessListe.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace orvane::plattform {

namespace {

// Files below /proc report a size of 0, so they are read until end of file.
std::optional<std::string> liesProcDatei(const std::string& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string inhalt;
    char puffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            if (n < 0) return std::nullopt;
            return inhalt;
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
}

template <typename Zahl>
bool leseZahl(std::string_view text, Zahl& wert) {
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc{} && ende == text.data() + text.size();
}

// The fields of /proc/<pid>/stat after the command name, which is set in parentheses and may hold
// blanks and parentheses itself: hence the split at the last ")".
struct StatZeile {
    std::string Name;
    char Zustand = '?';
    pid_t Eltern = 0;
    pid_t Gruppe = 0;
    std::uint64_t StartTicks = 0;
};

std::optional<StatZeile> liesStat(pid_t pid) {
    auto text = liesProcDatei("/proc/" + std::to_string(pid) + "/stat");
    if (!text) return std::nullopt;
    auto auf = text->find('(');
    auto zu = text->rfind(')');
    if (auf == std::string::npos || zu == std::string::npos || zu < auf) return std::nullopt;
    StatZeile zeile;
    zeile.Name = text->substr(auf + 1, zu - auf - 1);

    std::vector<std::string_view> felder;
    std::string_view rest(*text);
    rest.remove_prefix(zu + 1);
    while (!rest.empty()) {
        auto anfang = rest.find_first_not_of(" \n");
        if (anfang == std::string_view::npos) break;
        rest.remove_prefix(anfang);
        auto laenge = rest.find_first_of(" \n");
        felder.push_back(rest.substr(0, laenge));
        if (laenge == std::string_view::npos) break;
        rest.remove_prefix(laenge);
    }
    // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime cutime
    // cstime priority nice threads itrealvalue starttime
    if (felder.size() < 20 || felder[0].empty()) return std::nullopt;
    zeile.Zustand = felder[0][0];
    if (!leseZahl(felder[1], zeile.Eltern) || !leseZahl(felder[2], zeile.Gruppe) ||
        !leseZahl(felder[19], zeile.StartTicks))
        return std::nullopt;
    return zeile;
}

std::chrono::system_clock::time_point startzeit(std::uint64_t ticks) {
    static const std::int64_t bootSekunden = [] {
        auto text = liesProcDatei("/proc/stat");
        if (!text) return std::int64_t{0};
        auto stelle = text->find("\nbtime ");
        if (stelle == std::string::npos) return std::int64_t{0};
        stelle += 7;
        auto ende = text->find('\n', stelle);
        std::int64_t wert = 0;
        leseZahl(std::string_view(*text).substr(stelle, ende - stelle), wert);
        return wert;
    }();
    static const std::int64_t hz = [] {
        long wert = ::sysconf(_SC_CLK_TCK);
        return wert > 0 ? static_cast<std::int64_t>(wert) : std::int64_t{100};
    }();
    auto mikro = std::chrono::microseconds(bootSekunden * 1'000'000 +
                                           static_cast<std::int64_t>(ticks) * 1'000'000 / hz);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(mikro));
}

std::vector<std::string> liesBefehlszeile(pid_t pid) {
    std::vector<std::string> teile;
    auto text = liesProcDatei("/proc/" + std::to_string(pid) + "/cmdline");
    if (!text) return teile;
    std::size_t anfang = 0;
    while (anfang < text->size()) {
        auto ende = text->find('\0', anfang);
        if (ende == std::string::npos) ende = text->size();
        teile.push_back(text->substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return teile;
}

// The link names the program file; a replaced or removed file gets a " (deleted)" tail.
std::string liesProgramm(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::string ziel(4096, '\0');
    const auto n = ::readlink(link.c_str(), ziel.data(), ziel.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= ziel.size()) return {};
    ziel.resize(static_cast<std::size_t>(n));
    constexpr std::string_view geloescht = " (deleted)";
    if (ziel.ends_with(geloescht)) ziel.resize(ziel.size() - geloescht.size());
    return ziel;
}

// The kernel cuts the command name to 15 bytes (TASK_COMM_LEN - 1).
std::string vollerName(const std::string& kurz, const std::vector<std::string>& befehlszeile) {
    if (kurz.size() < 15 || befehlszeile.empty()) return kurz;
    const std::string& erstes = befehlszeile.front();
    auto schraegstrich = erstes.rfind('/');
    std::string datei = schraegstrich == std::string::npos ? erstes : erstes.substr(schraegstrich + 1);
    return datei.compare(0, kurz.size(), kurz) == 0 ? datei : kurz;
}

std::optional<ProzessEintrag> eintrag(pid_t pid) {
    auto stat = liesStat(pid);
    if (!stat) return std::nullopt;
    ProzessEintrag e;
    e.Pid = pid;
    e.Eltern = stat->Eltern;
    e.Gruppe = stat->Gruppe;
    e.Befehlszeile = liesBefehlszeile(pid);
    e.Name = vollerName(stat->Name, e.Befehlszeile);
    e.Programm = liesProgramm(pid);
    // A program that holds keys marks itself not dumpable (`Kernabbild`), and then only root may
    // read its link; the command line stays readable. Its first word, when it is a full path, names
    // the program as it was started (a process may write anything there, but only its own
    // account can signal it, which is what the name is wanted for).
    if (e.Programm.empty() && !e.Befehlszeile.empty() && e.Befehlszeile.front().starts_with('/'))
        e.Programm = e.Befehlszeile.front();
    e.Zustand = stat->Zustand;
    e.Start = startzeit(stat->StartTicks);
    return e;
}

bool lebendig(char zustand) { return zustand != 'Z' && zustand != 'X' && zustand != 'x'; }

std::vector<pid_t> alleIds() {
    std::vector<pid_t> ids;
    std::unique_ptr<DIR, int (*)(DIR*)> ordner(::opendir("/proc"), &::closedir);
    if (!ordner) return ids;
    while (auto* eintrag = ::readdir(ordner.get())) {
        pid_t pid = 0;
        if (leseZahl(std::string_view(eintrag->d_name), pid) && pid > 0) ids.push_back(pid);
    }
    return ids;
}

bool gleichOhneGross(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (klein(a[i]) != klein(b[i])) return false;
    }
    return true;
}

}  // namespace

std::vector<ProzessEintrag> ProzessListe::Alle() {
    std::vector<ProzessEintrag> liste;
    for (pid_t pid : alleIds())
        if (auto e = eintrag(pid)) liste.push_back(std::move(*e));
    return liste;
}

std::optional<ProzessEintrag> ProzessListe::NachId(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    return eintrag(pid);
}

std::vector<ProzessEintrag> ProzessListe::NachName(std::string_view name) {
    std::vector<ProzessEintrag> treffer;
    for (auto& e : Alle())
        if (gleichOhneGross(e.Name, name)) treffer.push_back(std::move(e));
    return treffer;
}

bool ProzessListe::Lebt(pid_t pid) {
    if (pid <= 0) return false;
    auto stat = liesStat(pid);
    return stat && lebendig(stat->Zustand);
}

std::vector<pid_t> ProzessListe::Gruppe(pid_t gruppe) {
    std::vector<pid_t> mitglieder;
    if (gruppe <= 0) return mitglieder;
    for (pid_t pid : alleIds()) {
        auto stat = liesStat(pid);
        if (stat && stat->Gruppe == gruppe && lebendig(stat->Zustand)) mitglieder.push_back(pid);
    }
    return mitglieder;
}

}  // namespace orvane::plattform
