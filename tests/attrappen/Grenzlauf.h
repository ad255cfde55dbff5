#pragma once

// Runs one reader call over hostile input in a child process of its own, so that a hang, a
// runaway allocation or a crash stays there, and tells how much CPU time it took and how much
// memory it took beyond what the test already held (the child's peak resident set, reset when it
// starts). The call's answer (a short text, for example the error message) comes back through a
// pipe. CPU time rather than the wall clock: other processes on the cores (the builds beside a
// test run) make a call wait, not work, so they cannot decide a bound on the work.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/attrappen/Sanitizer.h"

namespace orvane::attrappen {

struct Grenzlauf {
#ifdef ORVANE_MIT_ASAN
    // AddressSanitizer keeps one shadow byte for every eight bytes the program touches, and that
    // shadow counts in the resident set too.
    static constexpr double Speicherfaktor = 1.125;
#else
    static constexpr double Speicherfaktor = 1.0;
#endif

    bool Beendet = false;  // false: killed after the time-out, or it crashed
    double Rechensekunden = 0;  // the child's CPU time, user and system
    double Megabyte = 0;  // peak resident set above the one at the start
    std::string Antwort;

    static Grenzlauf Starte(const std::function<std::string()>& aufruf,
                            std::chrono::seconds abbruch = std::chrono::seconds(20)) {
        int rohr[2];
        if (::pipe(rohr) != 0) return {};
        const auto start = std::chrono::steady_clock::now();
        const pid_t kind = ::fork();
        if (kind == 0) {
            ::close(rohr[0]);
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts at the current size
            const long vorher = Kilobyte("VmRSS:");
            std::string antwort;
            try {
                antwort = aufruf();
            } catch (const std::exception& e) {
                antwort = std::string("Ausnahme: ") + e.what();
            }
            antwort.resize(std::min<std::size_t>(antwort.size(), 2000));  // stays below the pipe's buffer
            const std::string zeile = std::to_string(Kilobyte("VmHWM:") - vorher) + "\n" + antwort;
            for (std::size_t n = 0; n < zeile.size();) {
                const auto k = ::write(rohr[1], zeile.data() + n, zeile.size() - n);
                if (k <= 0) break;
                n += static_cast<std::size_t>(k);
            }
            ::_exit(0);
        }
        ::close(rohr[1]);
        Grenzlauf lauf;
        int status = 0;
        rusage nutzung{};
        while (::wait4(kind, &status, WNOHANG, &nutzung) == 0) {
            if (std::chrono::steady_clock::now() - start > abbruch) {
                ::kill(kind, SIGKILL);
                ::wait4(kind, &status, 0, &nutzung);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const auto sekunden = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
        lauf.Rechensekunden = sekunden(nutzung.ru_utime) + sekunden(nutzung.ru_stime);
        std::string gelesen;
        char puffer[4096];
        for (ssize_t k; (k = ::read(rohr[0], puffer, sizeof puffer)) > 0;) gelesen.append(puffer, static_cast<std::size_t>(k));
        ::close(rohr[0]);
        lauf.Beendet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const auto umbruch = gelesen.find('\n');
        if (lauf.Beendet && umbruch != std::string::npos) {
            lauf.Megabyte = std::stod(gelesen.substr(0, umbruch)) / 1024.0;
            lauf.Antwort = gelesen.substr(umbruch + 1);
        }
        return lauf;
    }

private:
    static long Kilobyte(const std::string& feld) {
        std::ifstream status("/proc/self/status");
        std::string name;
        long wert = 0;
        while (status >> name) {
            if (name == feld) {
                status >> wert;
                return wert;
            }
            status.ignore(4096, '\n');
        }
        return 0;
    }
};

}  // namespace orvane::attrappen
