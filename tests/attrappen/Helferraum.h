#pragma once

// A program started the way a computer set up by hand starts it, in a child that first takes the
// set-up a test needs: a mount namespace of its own with a tmpfs mounted noexec on one folder
// (how /tmp is hardened) and other folders bound read-only onto themselves (a read-only home),
// resource limits (ulimit -u, ulimit -n), another account, and a start folder. The mounts are gone
// with the child. Standard output and error go together into a file.
//
// Everything is prepared before the fork; the child makes only system calls until the exec, so
// the test's threads (the stand-in service) cannot hold it up. A child that cannot take the
// set-up reports why through a close-on-exec pipe before it ends.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <grp.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace orvane::attrappen {

class Helferraum {
public:
    struct Vorgaben {
        std::filesystem::path Programm;
        std::vector<std::string> Argumente{};
        // On top of the test's own environment; an empty value removes the variable.
        std::map<std::string, std::string> Umgebung{};
        std::filesystem::path Startordner{"/"};
        // A tmpfs mounted noexec here (mode 1777, as /tmp).
        std::optional<std::filesystem::path> OhneAusfuehrung{};
        // Bound read-only onto themselves.
        std::vector<std::filesystem::path> NurLesen{};
        // Bound onto themselves without the right to run programs (what the test writes there
        // stays visible to it).
        std::vector<std::filesystem::path> GebundenOhneAusfuehrung{};
        // Soft and hard limit, for example {RLIMIT_NPROC, 8}.
        std::vector<std::pair<int, rlim_t>> Grenzen{};
        // Another account: its user and group id (no supplementary groups).
        std::optional<std::pair<uid_t, gid_t>> Konto{};
        std::filesystem::path Ausgabe;
    };

    // The started child, or the reason it could not be set up: `Hindernis` starts with
    // "Namensraum:" where this computer gives no mount namespace (no root), which a test skips.
    static Helferraum Starte(const Vorgaben& v) {
        Helferraum raum;
        std::vector<std::string> umgebung;
        for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
            std::string eintrag(*e);
            const auto name = eintrag.substr(0, eintrag.find('='));
            if (v.Umgebung.count(name) == 0) umgebung.push_back(std::move(eintrag));
        }
        for (const auto& [name, wert] : v.Umgebung)
            if (!wert.empty()) umgebung.push_back(name + "=" + wert);
        std::vector<std::string> argumente{v.Programm.string()};
        argumente.insert(argumente.end(), v.Argumente.begin(), v.Argumente.end());
        std::vector<char*> argv, envp;
        for (auto& a : argumente) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : umgebung) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string programm = v.Programm.string(), start = v.Startordner.string(),
                          ausgabe = v.Ausgabe.string(), leer = v.OhneAusfuehrung.value_or("").string();
        std::vector<std::pair<std::string, unsigned long>> binden;
        for (const auto& ordner : v.NurLesen) binden.emplace_back(ordner.string(), MS_RDONLY);
        for (const auto& ordner : v.GebundenOhneAusfuehrung)
            binden.emplace_back(ordner.string(), MS_NOEXEC | MS_NOSUID | MS_NODEV);
        const bool namensraum = v.OhneAusfuehrung || !binden.empty();

        int rohr[2];
        if (::pipe2(rohr, O_CLOEXEC) != 0) return Gescheitert("keine Röhre");
        raum.pid_ = ::fork();
        if (raum.pid_ < 0) return Gescheitert("kein Kindprozess");
        if (raum.pid_ == 0) {
            ::close(rohr[0]);
            const auto scheitern = [&](const char* was) {
                const int nummer = errno;
                (void)!::write(rohr[1], was, std::char_traits<char>::length(was));
                (void)!::write(rohr[1], &nummer, sizeof nummer);
                ::_exit(127);
            };
            if (namensraum && (::unshare(CLONE_NEWNS) != 0 ||
                               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
                scheitern("Namensraum:");
            if (!leer.empty() &&
                ::mount("tmpfs", leer.c_str(), "tmpfs", MS_NOEXEC | MS_NOSUID | MS_NODEV, "mode=1777") != 0)
                scheitern("tmpfs noexec:");
            for (const auto& [ordner, schalter] : binden)
                if (::mount(ordner.c_str(), ordner.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
                    ::mount(nullptr, ordner.c_str(), nullptr, MS_REMOUNT | MS_BIND | schalter, nullptr) != 0)
                    scheitern("binden:");
            const int fd = ::open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) scheitern("Ausgabe:");
            const int nichts = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (nichts < 0 || ::dup2(nichts, 0) < 0) scheitern("Eingabe:");
            for (const auto& [art, wert] : v.Grenzen) {
                const rlimit grenze{wert, wert};
                if (::setrlimit(art, &grenze) != 0) scheitern("Grenze:");
            }
            if (v.Konto && (::setgroups(0, nullptr) != 0 || ::setgid(v.Konto->second) != 0 ||
                            ::setuid(v.Konto->first) != 0))
                scheitern("Konto:");
            if (::chdir(start.c_str()) != 0) scheitern("Startordner:");
            ::execve(programm.c_str(), argv.data(), envp.data());
            scheitern("exec:");
        }
        ::close(rohr[1]);
        std::string bericht;
        char stueck[256];
        for (;;) {
            const auto n = ::read(rohr[0], stueck, sizeof stueck);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bericht.append(stueck, static_cast<std::size_t>(n));
        }
        ::close(rohr[0]);
        if (!bericht.empty()) {
            int nummer = 0;
            if (bericht.size() >= sizeof nummer) {
                std::memcpy(&nummer, bericht.data() + bericht.size() - sizeof nummer, sizeof nummer);
                bericht.resize(bericht.size() - sizeof nummer);
            }
            ::waitpid(raum.pid_, nullptr, 0);
            raum.pid_ = -1;
            raum.Hindernis = bericht + " " + std::strerror(nummer);
        }
        return raum;
    }

    Helferraum() = default;
    Helferraum(Helferraum&& anderer) noexcept
        : Hindernis(std::move(anderer.Hindernis)), pid_(std::exchange(anderer.pid_, -1)) {}
    Helferraum& operator=(Helferraum&&) = delete;
    Helferraum(const Helferraum&) = delete;
    ~Helferraum() { Beende(); }

    // Why the child did not start; empty when it runs.
    std::string Hindernis;
    bool Laeuft() const { return pid_ > 0; }

    // SIGTERM, up to ten seconds for an orderly end, then SIGKILL; the exit code (-1 after a
    // signal or without a child).
    int Beende() {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        pid_t r = 0;
        while ((r = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (r == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static Helferraum Gescheitert(std::string grund) {
        Helferraum raum;
        raum.Hindernis = std::move(grund);
        return raum;
    }
    pid_t pid_ = -1;
};

}  // namespace orvane::attrappen
