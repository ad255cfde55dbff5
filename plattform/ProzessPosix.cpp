#include "plattform/Prozess.h"

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Kontrollgruppe.h"
#include "plattform/Prozessbuch.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orvane::plattform {

namespace {

using Uhr = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After the group has been ended, output still buffered in the pipes is read for this long at most:
// a process that left the group and holds the pipes must not hold up the run.
constexpr milliseconds kNachlauf{500};
// Poll interval where no descriptor tells us (the group check during the grace period; kernels
// without pidfd).
constexpr milliseconds kTakt{10};
// How long SIGKILL may take to empty a group (a process in uninterruptible sleep is not waited for
// longer).
constexpr milliseconds kToedlich{1000};
constexpr const char* kStandardPath = "/usr/local/bin:/usr/bin:/bin";

// The GNU and the XSI strerror_r differ in their result type.
[[maybe_unused]] const char* fehlertext(int ergebnis, const char* puffer) {
    return ergebnis == 0 ? puffer : "unbekannter Fehler";
}
[[maybe_unused]] const char* fehlertext(const char* ergebnis, const char*) { return ergebnis; }

std::string systemText(int nummer) {
    char puffer[256] = {};
    return fehlertext(::strerror_r(nummer, puffer, sizeof puffer), puffer);
}

std::string inAnfuehrung(std::string_view text) { return "„" + std::string(text) + "“"; }

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& andere) noexcept : fd_(andere.fd_) { andere.fd_ = -1; }
    Fd& operator=(Fd&& andere) noexcept {
        if (this != &andere) {
            schliesse();
            fd_ = andere.fd_;
            andere.fd_ = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { schliesse(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void schliesse() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Keeps our descriptors off 0, 1 and 2, so that the dup2 actions of the spawn cannot overwrite
// one pipe end with another when the caller runs with a standard stream closed.
int ueberStandard(int fd) {
    if (fd > 2) return fd;
    int neu = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int fehler = errno;
    ::close(fd);
    errno = fehler;
    return neu;
}

struct Rohr {
    Fd lesen;
    Fd schreiben;
};

Rohr neuesRohr() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw EinAusgabeFehler("Die Verbindung zum Kindprozess lässt sich nicht einrichten: " +
                               systemText(errno));
    }
    Rohr rohr{Fd(ueberStandard(fds[0])), Fd(ueberStandard(fds[1]))};
    if (!rohr.lesen || !rohr.schreiben) {
        throw EinAusgabeFehler("Die Verbindung zum Kindprozess lässt sich nicht einrichten: " +
                               systemText(errno));
    }
    return rohr;
}

void nichtBlockierend(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

Fd neuesEreignis() {
    int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0) {
        throw EinAusgabeFehler("Die Verbindung zum Kindprozess lässt sich nicht einrichten: " +
                               systemText(errno));
    }
    return Fd(fd);
}

void weckeAuf(int ereignis) {
    std::uint64_t eins = 1;
    [[maybe_unused]] auto n = ::write(ereignis, &eins, sizeof eins);
}

void leereEreignis(int ereignis) {
    std::uint64_t wert = 0;
    [[maybe_unused]] auto n = ::read(ereignis, &wert, sizeof wert);
}

// A descriptor that becomes readable when the process exits; none on kernels before 5.3.
Fd pidfdFuer(pid_t pid) {
#ifdef SYS_pidfd_open
    return Fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#else
    (void)pid;
    return Fd();
#endif
}

// Writing into a pipe whose reader has gone raises SIGPIPE, which would end the whole program.
// While this guard lives the signal is blocked on the calling thread; a SIGPIPE that a write
// caused is taken back with `Verbrauche`.
class SigpipeSperre {
public:
    SigpipeSperre() {
        sigemptyset(&menge_);
        sigaddset(&menge_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &menge_, &alt_);
    }
    ~SigpipeSperre() {
        // A SIGPIPE still pending (the line callback wrote into a broken pipe and got EPIPE) would
        // strike the moment the old mask is back.
        if (!sigismember(&alt_, SIGPIPE)) Verbrauche();
        ::pthread_sigmask(SIG_SETMASK, &alt_, nullptr);
    }
    SigpipeSperre(const SigpipeSperre&) = delete;
    SigpipeSperre& operator=(const SigpipeSperre&) = delete;

    void Verbrauche() {
        timespec sofort{0, 0};
        while (::sigtimedwait(&menge_, nullptr, &sofort) == SIGPIPE) {
        }
    }

private:
    sigset_t menge_;
    sigset_t alt_;
};

// The length of `text` without a UTF-8 sequence that its end cuts short.
std::size_t ohneHalbesZeichen(std::string_view text) {
    for (std::size_t zurueck = 1; zurueck <= 4 && zurueck <= text.size(); ++zurueck) {
        auto byte = static_cast<unsigned char>(text[text.size() - zurueck]);
        if ((byte & 0xC0) == 0x80) continue;
        std::size_t laenge = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return laenge > zurueck ? text.size() - zurueck : text.size();
    }
    return text.size();
}

// Cuts a byte stream into lines at "\n", "\r\n" and a lone "\r"; a "\r" at the end of one chunk
// may be followed by the "\n" at the start of the next. A line longer than the bound goes out
// cut and marked as soon as the bound is reached; the rest of it is skipped, not kept.
class Zeilenteiler {
public:
    explicit Zeilenteiler(std::size_t hoechstens = 64 * 1024) : hoechstens_(hoechstens) {}

    template <typename F>
    void Fuettere(std::string_view daten, F&& zeile) {
        std::size_t i = 0;
        if (crZuletzt_ && !daten.empty()) {
            if (daten[0] == '\n') i = 1;
            crZuletzt_ = false;
        }
        while (i < daten.size()) {
            auto stelle = daten.find_first_of("\r\n", i);
            nimm(daten.substr(i, stelle == std::string_view::npos ? std::string_view::npos : stelle - i), zeile);
            if (stelle == std::string_view::npos) return;
            if (daten[stelle] == '\r') {
                if (stelle + 1 == daten.size())
                    crZuletzt_ = true;
                else if (daten[stelle + 1] == '\n')
                    ++stelle;
            }
            i = stelle + 1;
            // The cut line went out when it was cut.
            if (ueberspringen_)
                ueberspringen_ = false;
            else
                liefere(zeile);
        }
    }

    template <typename F>
    void Schliesse(F&& zeile) {
        if (ueberspringen_ || rest_.empty()) {
            ueberspringen_ = false;
            return;
        }
        liefere(zeile);
    }

private:
    template <typename F>
    void nimm(std::string_view stueck, F& zeile) {
        if (ueberspringen_) return;
        std::size_t platz = hoechstens_ - rest_.size();
        if (stueck.size() <= platz) {
            rest_.append(stueck);
            return;
        }
        rest_.append(stueck.substr(0, platz));
        rest_.resize(ohneHalbesZeichen(rest_));
        rest_.append(ZeileGekuerzt);
        liefere(zeile);
        ueberspringen_ = true;
    }

    template <typename F>
    void liefere(F& zeile) {
        std::string fertig;
        fertig.swap(rest_);
        zeile(std::string_view(fertig));
    }

    std::size_t hoechstens_;
    std::string rest_;
    bool crZuletzt_ = false;
    bool ueberspringen_ = false;
};

using Zeilenruf = std::function<void(std::string_view, Kanal)>;

// The child's three pipes as seen from our side: the input text still to write, the output and
// error streams with their collected text and line splitting.
class Leitungen {
public:
    Leitungen(Fd eingabe, std::string text, Fd ausgabe, Fd fehler, Zeilenruf aufZeile, std::size_t zeileHoechstens,
              bool sammeln, bool rufFehlerSchlucken, std::optional<std::size_t> fehlerHoechstens = std::nullopt)
        : eingabe_(std::move(eingabe)),
          text_(std::move(text)),
          aufZeile_(std::move(aufZeile)),
          sammeln_(sammeln),
          schlucken_(rufFehlerSchlucken),
          fehlerHoechstens_(fehlerHoechstens) {
        stroeme_[0].fd = std::move(ausgabe);
        stroeme_[0].kanal = Kanal::Ausgabe;
        stroeme_[1].fd = std::move(fehler);
        stroeme_[1].kanal = Kanal::Fehler;
        for (auto& strom : stroeme_) strom.teiler = Zeilenteiler(zeileHoechstens);
        if (eingabe_) {
            nichtBlockierend(eingabe_.get());
            if (text_.empty()) eingabe_.schliesse();
        }
        for (auto& strom : stroeme_)
            if (strom.fd) nichtBlockierend(strom.fd.get());
    }

    bool Leer() const { return !eingabe_ && !stroeme_[0].fd && !stroeme_[1].fd; }
    bool AusgabenZu() const { return !stroeme_[0].fd && !stroeme_[1].fd; }

    void Anmelden(std::vector<pollfd>& fds) {
        for (auto& strom : stroeme_) {
            strom.index = -1;
            if (strom.fd) {
                strom.index = static_cast<int>(fds.size());
                fds.push_back({strom.fd.get(), POLLIN, 0});
            }
        }
        eingabeIndex_ = -1;
        if (eingabe_) {
            eingabeIndex_ = static_cast<int>(fds.size());
            fds.push_back({eingabe_.get(), POLLOUT, 0});
        }
    }

    void Bearbeiten(const std::vector<pollfd>& fds, SigpipeSperre& sperre) {
        for (auto& strom : stroeme_) {
            if (strom.index >= 0 && fds[static_cast<std::size_t>(strom.index)].revents != 0) lies(strom);
        }
        if (eingabeIndex_ >= 0) {
            auto ereignisse = fds[static_cast<std::size_t>(eingabeIndex_)].revents;
            if (ereignisse & (POLLERR | POLLHUP | POLLNVAL))
                eingabe_.schliesse();
            else if (ereignisse & POLLOUT)
                schreibe(sperre);
        }
    }

    void SchliesseEingabe() { eingabe_.schliesse(); }

    // Ends reading: delivers a last unfinished line and closes everything.
    void SchliesseAlles() {
        eingabe_.schliesse();
        for (auto& strom : stroeme_) {
            if (strom.fd) {
                strom.fd.schliesse();
                strom.teiler.Schliesse([&](std::string_view zeile) { rufe(zeile, strom.kanal); });
            }
        }
    }

    std::string NimmAusgabe() { return std::move(stroeme_[0].gesammelt); }
    std::string NimmFehler() { return std::move(stroeme_[1].gesammelt); }

private:
    struct Strom {
        Fd fd;
        Kanal kanal = Kanal::Ausgabe;
        std::string gesammelt;
        Zeilenteiler teiler;
        int index = -1;
    };

    void lies(Strom& strom) {
        char puffer[65536];
        ssize_t n = ::read(strom.fd.get(), puffer, sizeof puffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) {
            strom.fd.schliesse();
            strom.teiler.Schliesse([&](std::string_view zeile) { rufe(zeile, strom.kanal); });
            return;
        }
        std::string_view daten(puffer, static_cast<std::size_t>(n));
        if (sammeln_) {
            strom.gesammelt.append(daten);
            // Cut only once twice the bound has gathered, so the front is moved rarely.
            if (strom.kanal == Kanal::Fehler && fehlerHoechstens_ && strom.gesammelt.size() > 2 * *fehlerHoechstens_)
                strom.gesammelt.erase(0, strom.gesammelt.size() - *fehlerHoechstens_);
        }
        if (aufZeile_) strom.teiler.Fuettere(daten, [&](std::string_view zeile) { rufe(zeile, strom.kanal); });
    }

    void schreibe(SigpipeSperre& sperre) {
        std::size_t stueck = std::min<std::size_t>(text_.size() - geschrieben_, 65536);
        ssize_t n = ::write(eingabe_.get(), text_.data() + geschrieben_, stueck);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) return;
            // The child closed its input early (EPIPE) or the pipe broke: the rest is dropped.
            if (errno == EPIPE) sperre.Verbrauche();
            eingabe_.schliesse();
            return;
        }
        geschrieben_ += static_cast<std::size_t>(n);
        if (geschrieben_ == text_.size()) eingabe_.schliesse();
    }

    void rufe(std::string_view zeile, Kanal kanal) {
        if (!aufZeile_) return;
        if (!schlucken_) {
            aufZeile_(zeile, kanal);
            return;
        }
        try {
            aufZeile_(zeile, kanal);
        } catch (...) {
            // The reader thread of a started process has nobody to hand this to.
        }
    }

    Fd eingabe_;
    std::string text_;
    std::size_t geschrieben_ = 0;
    int eingabeIndex_ = -1;
    Strom stroeme_[2];
    Zeilenruf aufZeile_;
    bool sammeln_;
    bool schlucken_;
    std::optional<std::size_t> fehlerHoechstens_;
};

// ---- Children bound to this process (`Prozess::EndenMitDiesemProzess`) ----

// A parent-death signal strikes when the *thread* that forked the child ends, not the process:
// so while children are bound, every fork happens on this one thread, which is never ended. It
// also reaps what the subreaper adopted (the orphans of children), which no one else waits for,
// and keeps the set of our own children so that it never reaps one of them.
class Startfaden {
public:
    static Startfaden& Einer() {
        // Never destroyed: children may be started and reaped until the very end of the process.
        static Startfaden* faden = new Startfaden;
        return *faden;
    }

    void Fuehre(const std::function<void()>& arbeit) {
        std::promise<void> fertig;
        auto zusage = fertig.get_future();
        {
            std::lock_guard sperre(mutex_);
            auftraege_.push_back([&] {
                arbeit();
                fertig.set_value();
            });
        }
        neu_.notify_one();
        zusage.wait();
    }

    // Called on this thread right after a fork, and by whoever reaps the child.
    void Eigen(pid_t pid) {
        std::lock_guard sperre(mutex_);
        eigene_.insert(pid);
    }
    void Geerntet(pid_t pid) {
        std::lock_guard sperre(mutex_);
        eigene_.erase(pid);
    }

private:
    Startfaden() {
        std::thread([this] { lauf(); }).detach();
    }

    void lauf() {
        // No signal handler of the program runs here, nor in a fork before its exec.
        sigset_t alle;
        sigfillset(&alle);
        ::pthread_sigmask(SIG_BLOCK, &alle, nullptr);
        std::unique_lock sperre(mutex_);
        for (;;) {
            neu_.wait_for(sperre, std::chrono::seconds(2), [&] { return !auftraege_.empty(); });
            while (!auftraege_.empty()) {
                auto arbeit = std::move(auftraege_.front());
                auftraege_.pop_front();
                sperre.unlock();
                arbeit();
                sperre.lock();
            }
            ernteWaisen();
        }
    }

    // Under the lock: adopted orphans that have exited, never one of our own children. Reads only
    // each process's stat line, so it is cheap enough for every two seconds.
    void ernteWaisen() {
        const pid_t selbst = ::getpid();
        DIR* proc = ::opendir("/proc");
        if (!proc) return;
        while (const dirent* eintrag = ::readdir(proc)) {
            char* ende = nullptr;
            const long pid = std::strtol(eintrag->d_name, &ende, 10);
            if (pid <= 0 || *ende != '\0' || eigene_.contains(static_cast<pid_t>(pid))) continue;
            char pfad[64];
            std::snprintf(pfad, sizeof pfad, "/proc/%ld/stat", pid);
            const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char zeile[512];
            const auto n = ::read(fd, zeile, sizeof zeile - 1);
            ::close(fd);
            if (n <= 0) continue;
            zeile[n] = '\0';
            // "pid (name) state ppid ...": the name may hold anything, up to the last ')'.
            const char* rest = std::strrchr(zeile, ')');
            char zustand = 0;
            long eltern = 0;
            if (!rest || std::sscanf(rest + 1, " %c %ld", &zustand, &eltern) != 2) continue;
            if (zustand != 'Z' || eltern != selbst) continue;
            int status = 0;
            ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        }
        ::closedir(proc);
    }

    std::mutex mutex_;
    std::condition_variable neu_;
    std::deque<std::function<void()>> auftraege_;
    std::set<pid_t> eigene_;
};

std::atomic<bool> gebunden{false};
// Set once, before `gebunden`; never destroyed for the same reason as the thread.
Prozessbuch* buch = nullptr;

// What the child does between fork and exec: only async-signal-safe calls, on data made before.
struct Kindplan {
    const char* pfad = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int eingabe = -1;  // to standard input; -1: /dev/null
    int ausgabe = -1;  // to standard output; -1: kept
    int fehler = -1;   // to standard error; -1: kept
    const char* ordner = nullptr;
    const sigset_t* standard = nullptr;
    int kontrollgruppe = -1;  // a cgroup's cgroup.procs to move into; -1: none
    int meldung = -1;  // where a failure's errno goes
    pid_t eltern = 0;
    int hoechsteFd = 1024;
};

[[noreturn]] void scheitere(int meldung, int nummer) {
    [[maybe_unused]] auto n = ::write(meldung, &nummer, sizeof nummer);
    ::_exit(127);
}

void schliesseAb(int von, int bis) {
    if (von > bis) return;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, static_cast<unsigned>(von), static_cast<unsigned>(bis), 0u) == 0) return;
#endif
    for (int fd = von; fd <= bis; ++fd) ::close(fd);
}

[[noreturn]] void kindStart(const Kindplan& plan) {
    ::setpgid(0, 0);
    // Into the run's cgroup, before anything can be started that should be in it. Where the
    // system refuses (controllers in this process's own cgroup), the run goes on without.
    if (plan.kontrollgruppe >= 0) {
        [[maybe_unused]] auto n = ::write(plan.kontrollgruppe, "0", 1);
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent died before the signal was set: it will never come.
    if (::getppid() != plan.eltern) ::_exit(127);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(plan.standard, signal) == 1) ::sigaction(signal, &standard, nullptr);
    if (plan.eingabe >= 0) {
        if (::dup2(plan.eingabe, 0) < 0) scheitere(plan.meldung, errno);
    } else {
        const int leer = ::open("/dev/null", O_RDONLY);
        if (leer < 0) scheitere(plan.meldung, errno);
        if (leer != 0) {
            if (::dup2(leer, 0) < 0) scheitere(plan.meldung, errno);
            ::close(leer);
        }
    }
    if (plan.ausgabe >= 0 && ::dup2(plan.ausgabe, 1) < 0) scheitere(plan.meldung, errno);
    if (plan.fehler >= 0 && ::dup2(plan.fehler, 2) < 0) scheitere(plan.meldung, errno);
    schliesseAb(3, plan.meldung - 1);
    schliesseAb(plan.meldung + 1, plan.hoechsteFd);
    if (plan.ordner && ::chdir(plan.ordner) != 0) scheitere(plan.meldung, errno);
    sigset_t leer;
    sigemptyset(&leer);
    ::sigprocmask(SIG_SETMASK, &leer, nullptr);
    ::execve(plan.pfad, plan.argv, plan.envp);
    scheitere(plan.meldung, errno);
}

// Forks on the start thread; the child's pid, or the negative errno of a failed start.
pid_t starteGebunden(Kindplan plan) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -errno;
    Fd lesen(ueberStandard(fds[0])), schreiben(ueberStandard(fds[1]));
    if (!lesen || !schreiben) return -errno;
    plan.meldung = schreiben.get();
    plan.eltern = ::getpid();
    rlimit grenze{};
    if (::getrlimit(RLIMIT_NOFILE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY)
        plan.hoechsteFd = static_cast<int>(std::min<rlim_t>(grenze.rlim_cur, 1 << 20));
    pid_t pid = -1;
    int nummer = 0;
    Startfaden::Einer().Fuehre([&] {
        pid = ::fork();
        if (pid == 0) kindStart(plan);
        if (pid < 0)
            nummer = errno;
        else
            Startfaden::Einer().Eigen(pid);
    });
    if (pid < 0) return -nummer;
    schreiben.schliesse();
    int kindfehler = 0;
    ssize_t n;
    do {
        n = ::read(lesen.get(), &kindfehler, sizeof kindfehler);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof kindfehler)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Startfaden::Einer().Geerntet(pid);
        return -kindfehler;
    }
    return pid;
}

struct Gestartet {
    pid_t pid = -1;
    Fd pidfd;
    Fd eingabe;
    Fd ausgabe;
    Fd fehler;
};

bool gueltigerName(const std::string& name) {
    return !name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<std::string> umgebungFuer(const ProzessAufruf& aufruf) {
    std::vector<std::string> umgebung;
    if (!aufruf.UmgebungLeeren)
        for (char** eintrag = environ; eintrag != nullptr && *eintrag != nullptr; ++eintrag)
            umgebung.emplace_back(*eintrag);
    for (const auto& [name, wert] : aufruf.Umgebung) {
        if (!gueltigerName(name) || (wert && wert->find('\0') != std::string::npos))
            throw ArgumentFehler("Die Umgebungsvariable " + inAnfuehrung(name) + " ist ungültig.");
        std::string praefix = name + "=";
        std::erase_if(umgebung, [&](const std::string& e) { return e.compare(0, praefix.size(), praefix) == 0; });
        if (wert) umgebung.push_back(praefix + *wert);
    }
    return umgebung;
}

std::filesystem::path programmPfad(const ProzessAufruf& aufruf, const std::vector<std::string>& umgebung) {
    if (aufruf.Programm.empty()) throw ArgumentFehler("Es wurde kein Programm angegeben.");
    if (aufruf.Programm.find('\0') != std::string::npos)
        throw ArgumentFehler("Der Programmname enthält ein Nullzeichen.");
    if (aufruf.Programm.find('/') != std::string::npos) {
        // As a shell in the child's working folder would take it: "./bauen.sh" of a worktree is
        // that worktree's file, never one that happens to lie in this process's folder.
        std::error_code fehler;
        auto pfad = std::filesystem::absolute(aufruf.Ordner / aufruf.Programm, fehler);
        if (fehler || !std::filesystem::exists(pfad, fehler))
            throw EinAusgabeFehler("Das Programm " + inAnfuehrung(aufruf.Programm) + " wurde nicht gefunden.");
        return pfad;
    }
    std::string path = kStandardPath;
    for (const auto& e : umgebung)
        if (e.compare(0, 5, "PATH=") == 0) path = e.substr(5);
    auto pfad = Prozess::FindeProgramm(aufruf.Programm, path);
    if (!pfad) {
        throw EinAusgabeFehler("Das Programm " + inAnfuehrung(aufruf.Programm) +
                               " wurde im Suchpfad (PATH) nicht gefunden.");
    }
    return *pfad;
}

// Owns the spawn attribute objects for the length of one start.
struct SpawnAngaben {
    posix_spawn_file_actions_t aktionen;
    posix_spawnattr_t attribute;
    SpawnAngaben() {
        posix_spawn_file_actions_init(&aktionen);
        posix_spawnattr_init(&attribute);
    }
    ~SpawnAngaben() {
        posix_spawn_file_actions_destroy(&aktionen);
        posix_spawnattr_destroy(&attribute);
    }
    SpawnAngaben(const SpawnAngaben&) = delete;
    SpawnAngaben& operator=(const SpawnAngaben&) = delete;
};

Gestartet starte(const ProzessAufruf& aufruf, bool ausgabenUmleiten, int kontrollgruppe = -1) {
    auto umgebung = umgebungFuer(aufruf);
    auto pfad = programmPfad(aufruf, umgebung);
    for (const auto& argument : aufruf.Argumente)
        if (argument.find('\0') != std::string::npos) throw ArgumentFehler("Ein Argument enthält ein Nullzeichen.");
    if (!aufruf.Ordner.empty()) {
        std::error_code fehler;
        if (!std::filesystem::is_directory(aufruf.Ordner, fehler))
            throw EinAusgabeFehler("Der Arbeitsordner " + inAnfuehrung(aufruf.Ordner.string()) + " existiert nicht.");
    }

    SpawnAngaben angaben;
    Kindplan plan;
    Rohr eingabe, ausgabe, fehler;
    if (aufruf.Eingabe) {
        eingabe = neuesRohr();
        posix_spawn_file_actions_adddup2(&angaben.aktionen, eingabe.lesen.get(), 0);
        plan.eingabe = eingabe.lesen.get();
    } else {
        posix_spawn_file_actions_addopen(&angaben.aktionen, 0, "/dev/null", O_RDONLY, 0);
    }
    Fd ausgabedatei;
    if (ausgabenUmleiten) {
        if (aufruf.AusgabeDatei.empty()) {
            ausgabe = neuesRohr();
            posix_spawn_file_actions_adddup2(&angaben.aktionen, ausgabe.schreiben.get(), 1);
            plan.ausgabe = ausgabe.schreiben.get();
        } else {
            ausgabedatei = Fd(ueberStandard(
                ::open(aufruf.AusgabeDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)));
            if (!ausgabedatei)
                throw EinAusgabeFehler("Die Ausgabedatei " + inAnfuehrung(aufruf.AusgabeDatei.string()) +
                                       " lässt sich nicht anlegen: " + systemText(errno));
            posix_spawn_file_actions_adddup2(&angaben.aktionen, ausgabedatei.get(), 1);
            plan.ausgabe = ausgabedatei.get();
        }
        fehler = neuesRohr();
        posix_spawn_file_actions_adddup2(&angaben.aktionen, fehler.schreiben.get(), 2);
        plan.fehler = fehler.schreiben.get();
    }
    // The child gets its three standard streams and nothing else: a descriptor that some part of
    // this process (a library's socket, a file opened by another thread just now) left without
    // close-on-exec must not reach a program that is outside input, an agent or a build step.
    // The action runs after the dup2s above; glibc uses close_range or walks /proc/self/fd.
    posix_spawn_file_actions_addclosefrom_np(&angaben.aktionen, 3);
    std::string ordner = aufruf.Ordner.string();
    if (!ordner.empty()) posix_spawn_file_actions_addchdir_np(&angaben.aktionen, ordner.c_str());

    // Own process group; a clean signal mask (the caller may block SIGPIPE); default actions for
    // the signals a caller commonly ignores, since ignored signals survive exec.
    sigset_t leer, standard;
    sigemptyset(&leer);
    sigemptyset(&standard);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM,
                       SIGTSTP, SIGTTIN, SIGTTOU, SIGXFSZ})
        sigaddset(&standard, signal);
    posix_spawnattr_setflags(&angaben.attribute,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&angaben.attribute, 0);
    posix_spawnattr_setsigmask(&angaben.attribute, &leer);
    posix_spawnattr_setsigdefault(&angaben.attribute, &standard);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(aufruf.Programm.c_str()));
    for (const auto& argument : aufruf.Argumente) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : umgebung) envp.push_back(e.data());
    envp.push_back(nullptr);

    Gestartet gestartet;
    int ergebnis = 0;
    if (gebunden.load()) {
        plan.pfad = pfad.c_str();
        plan.argv = argv.data();
        plan.envp = envp.data();
        plan.ordner = ordner.empty() ? nullptr : ordner.c_str();
        plan.standard = &standard;
        plan.kontrollgruppe = kontrollgruppe;
        gestartet.pid = starteGebunden(plan);
        if (gestartet.pid < 0) ergebnis = -gestartet.pid;
        else buch->Notiere(gestartet.pid);
    } else {
        ergebnis = ::posix_spawn(&gestartet.pid, pfad.c_str(), &angaben.aktionen, &angaben.attribute, argv.data(),
                                 envp.data());
    }
    if (ergebnis != 0) {
        throw EinAusgabeFehler("Das Programm " + inAnfuehrung(aufruf.Programm) +
                               " lässt sich nicht starten: " + systemText(ergebnis));
    }
    gestartet.pidfd = pidfdFuer(gestartet.pid);
    gestartet.eingabe = std::move(eingabe.schreiben);
    gestartet.ausgabe = std::move(ausgabe.lesen);
    gestartet.fehler = std::move(fehler.lesen);
    return gestartet;
}

// Whether the child has exited, without reaping it: an unreaped child keeps its id, and with it
// the id of its process group, from being reused while we may still signal the group.
bool hatGeendet(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno == ECHILD;
    return info.si_pid != 0;
}

ProzessEnde ernte(pid_t pid) {
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (gebunden.load() && r == pid) {
        Startfaden::Einer().Geerntet(pid);
        // Whatever the group held is ended by now, unless the caller chose to leave it.
        buch->Streiche(pid);
    }
    ProzessEnde ende;
    if (r != pid) return ende;
    if (WIFEXITED(status)) {
        ende.Code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ende.Signal = WTERMSIG(status);
        ende.Code = 128 + *ende.Signal;
    }
    return ende;
}

void sendeTerm(pid_t ziel) {
    ::kill(ziel, SIGTERM);
    // A stopped process only sees SIGTERM once it runs again.
    ::kill(ziel, SIGCONT);
}

// Waits until the child has exited, at most until `bis`.
bool warteAufEnde(pid_t pid, const Fd& pidfd, Uhr::time_point bis) {
    for (;;) {
        if (hatGeendet(pid)) return true;
        auto jetzt = Uhr::now();
        if (jetzt >= bis) return false;
        auto rest = std::chrono::ceil<milliseconds>(bis - jetzt);
        if (pidfd) {
            pollfd fd{pidfd.get(), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::min<milliseconds::rep>(rest.count(), 60'000)));
        } else {
            std::this_thread::sleep_for(std::min(rest, kTakt));
        }
    }
}

bool warteBisGruppeLeer(pid_t gruppe, Uhr::time_point bis) {
    for (;;) {
        if (ProzessListe::Gruppe(gruppe).empty()) return true;
        if (Uhr::now() >= bis) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
}

void toeteGruppe(pid_t gruppe) {
    ::kill(-gruppe, SIGKILL);
    // The pipes close early in a process's exit, before it is gone from the process table; the
    // caller's "nothing is left" must hold once we return.
    warteBisGruppeLeer(gruppe, Uhr::now() + kToedlich);
}

// Ends a process group from outside a poll loop: SIGTERM, up to `frist` for the members to go,
// SIGKILL. Returns at once when no member lives.
void beendeGruppe(pid_t gruppe, milliseconds frist) {
    if (ProzessListe::Gruppe(gruppe).empty()) return;
    sendeTerm(-gruppe);
    if (!warteBisGruppeLeer(gruppe, Uhr::now() + frist)) toeteGruppe(gruppe);
}

int pollZeit(std::optional<Uhr::time_point> bis, Uhr::time_point jetzt) {
    if (!bis) return -1;
    if (*bis <= jetzt) return 0;
    auto rest = std::chrono::ceil<milliseconds>(*bis - jetzt).count();
    return static_cast<int>(std::min<milliseconds::rep>(rest, 60'000));
}

std::optional<Uhr::time_point> frueher(std::optional<Uhr::time_point> a, std::optional<Uhr::time_point> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

// One run to its end. The loop reads both output pipes, feeds the input, and walks the ending of
// the process group through its phases while it keeps reading, so that a process that writes
// while it handles SIGTERM is not stuck on a full pipe.
ProzessErgebnis Prozess::Laufe(const ProzessAufruf& aufruf, std::stop_token abbruch) {
    // Cancelled before it began: nothing is started. Otherwise a quick child could end before the
    // loop looks at the token, and the cancellation would go unseen.
    if (abbruch.stop_requested()) return ProzessErgebnis{.Abgebrochen = true};
    SigpipeSperre sperre;
    // Made before the child: once it runs, nothing may fail before the loop that ends it.
    Fd wecker = neuesEreignis();
    // What leaves the group is ended through the run's cgroup, where there is one.
    struct Laufgruppe {
        std::unique_ptr<Kontrollgruppe> Gruppe;
        ~Laufgruppe() {
            if (!Gruppe) return;
            const auto pfad = Gruppe->Pfad();
            Gruppe.reset();
            buch->StreicheKontrollgruppe(pfad);
        }
    } laufgruppe;
    if (aufruf.EigeneKontrollgruppe && aufruf.NachEnde == Nachlauf::GruppeBeenden && gebunden.load()) {
        laufgruppe.Gruppe = Kontrollgruppe::Lege();
        if (laufgruppe.Gruppe) buch->NotiereKontrollgruppe(laufgruppe.Gruppe->Pfad());
    }
    auto start = Uhr::now();
    Gestartet kind = starte(aufruf, true, laufgruppe.Gruppe ? laufgruppe.Gruppe->Eintritt() : -1);
    Leitungen leitungen(std::move(kind.eingabe), aufruf.Eingabe.value_or(std::string()),
                        std::move(kind.ausgabe), std::move(kind.fehler), aufruf.AufZeile, aufruf.ZeileHoechstens,
                        aufruf.Sammeln, false, aufruf.FehlerHoechstens);
    std::stop_callback weckruf(abbruch, [&wecker] { weckeAuf(wecker.get()); });

    enum class Phase { Laeuft, Endet, Beendet };
    Phase phase = Phase::Laeuft;
    bool kindTot = false;
    bool zeitUeber = false;
    bool abgebrochen = false;
    std::optional<Uhr::time_point> frist;
    if (aufruf.Zeitlimit) frist = start + *aufruf.Zeitlimit;
    Uhr::time_point gnadeBis{};
    Uhr::time_point naechstePruefung{};
    std::optional<Uhr::time_point> nachlaufBis;

    auto beendet = [&](Uhr::time_point jetzt) {
        // Daemons of the run may hold the pipes: they go now, not after the wait for them.
        if (laufgruppe.Gruppe) laufgruppe.Gruppe->Beende();
        phase = Phase::Beendet;
        nachlaufBis = jetzt + kNachlauf;
    };
    auto beginneEnde = [&](Uhr::time_point jetzt) {
        if (ProzessListe::Gruppe(kind.pid).empty()) {
            beendet(jetzt);
            return;
        }
        sendeTerm(-kind.pid);
        phase = Phase::Endet;
        gnadeBis = jetzt + aufruf.Gnadenfrist;
        naechstePruefung = jetzt + kTakt;
    };

    try {
        std::vector<pollfd> fds;
        for (;;) {
            auto jetzt = Uhr::now();
            if (!kindTot && hatGeendet(kind.pid)) {
                kindTot = true;
                leitungen.SchliesseEingabe();
                if (phase == Phase::Laeuft && aufruf.NachEnde == Nachlauf::GruppeBeenden) beginneEnde(jetzt);
            }
            if (phase == Phase::Laeuft) {
                if (abbruch.stop_requested()) {
                    abgebrochen = true;
                    beginneEnde(jetzt);
                } else if (frist && jetzt >= *frist) {
                    zeitUeber = true;
                    beginneEnde(jetzt);
                }
            } else if (phase == Phase::Endet && jetzt >= naechstePruefung) {
                // Reading the process table is the costly part; it is done once per tick only.
                naechstePruefung = jetzt + kTakt;
                if (ProzessListe::Gruppe(kind.pid).empty()) {
                    beendet(jetzt);
                } else if (jetzt >= gnadeBis) {
                    toeteGruppe(kind.pid);
                    beendet(Uhr::now());
                }
            }
            if (kindTot && phase != Phase::Endet &&
                (leitungen.AusgabenZu() || (nachlaufBis && jetzt >= *nachlaufBis)))
                break;

            // What may wake us: the pipes, the cancellation, the child's exit, and the next point
            // in time at which the phase must be looked at again.
            fds.clear();
            leitungen.Anmelden(fds);
            int weckerIndex = -1;
            if (phase == Phase::Laeuft) {
                weckerIndex = static_cast<int>(fds.size());
                fds.push_back({wecker.get(), POLLIN, 0});
            }
            if (!kindTot && kind.pidfd) fds.push_back({kind.pidfd.get(), POLLIN, 0});
            std::optional<Uhr::time_point> wach;
            if (phase == Phase::Laeuft) wach = frist;
            if (phase == Phase::Endet || (!kindTot && !kind.pidfd)) wach = frueher(wach, jetzt + kTakt);
            if (kindTot) wach = frueher(wach, nachlaufBis);

            int n = ::poll(fds.data(), fds.size(), pollZeit(wach, jetzt));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw EinAusgabeFehler("Das Warten auf den Kindprozess schlug fehl: " + systemText(errno));
            }
            if (weckerIndex >= 0 && fds[static_cast<std::size_t>(weckerIndex)].revents != 0)
                leereEreignis(wecker.get());
            leitungen.Bearbeiten(fds, sperre);
        }
    } catch (...) {
        toeteGruppe(kind.pid);
        ernte(kind.pid);
        throw;
    }

    leitungen.SchliesseAlles();
    ProzessEnde ende = ernte(kind.pid);
    ProzessErgebnis ergebnis;
    ergebnis.Code = ende.Code;
    ergebnis.Signal = ende.Signal;
    ergebnis.Ausgabe = leitungen.NimmAusgabe();
    ergebnis.Fehler = leitungen.NimmFehler();
    ergebnis.Abgebrochen = abgebrochen;
    ergebnis.ZeitUeberschritten = zeitUeber;
    return ergebnis;
}

void Prozess::EndenMitDiesemProzess(const std::filesystem::path& buchdatei) {
    if (gebunden.load()) return;
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    buch = new Prozessbuch(buchdatei);
    Startfaden::Einer();
    gebunden.store(true);
}

std::optional<std::filesystem::path> Prozess::FindeProgramm(std::string_view programm,
                                                            const std::optional<std::string>& path) {
    auto ausfuehrbar = [](const std::filesystem::path& pfad) {
        struct stat info {};
        return ::stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(pfad.c_str(), X_OK) == 0;
    };
    if (programm.empty() || programm.find('\0') != std::string_view::npos) return std::nullopt;
    if (programm.find('/') != std::string_view::npos) {
        std::error_code fehler;
        auto pfad = std::filesystem::absolute(std::filesystem::path(programm), fehler);
        if (fehler || !ausfuehrbar(pfad)) return std::nullopt;
        return pfad;
    }
    std::string liste;
    if (path) {
        liste = *path;
    } else {
        const char* wert = std::getenv("PATH");
        liste = wert != nullptr ? wert : kStandardPath;
    }
    std::size_t anfang = 0;
    while (anfang <= liste.size()) {
        auto ende = liste.find(':', anfang);
        if (ende == std::string::npos) ende = liste.size();
        // An empty entry would mean the current folder; it is skipped on purpose.
        if (ende > anfang) {
            auto kandidat = std::filesystem::path(liste.substr(anfang, ende - anfang)) / std::string(programm);
            if (ausfuehrbar(kandidat)) return kandidat;
        }
        anfang = ende + 1;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// A started process. The pipes (when there are any) are served by a reader thread; the child's
// exit is watched through its pidfd by whoever calls `Warte`.

struct Prozess::Zustand {
    pid_t pid = -1;
    Fd pidfd;
    bool geerntet = false;
    ProzessEnde ende;

    Fd wecker;
    std::mutex mutex;
    std::condition_variable fertigSignal;
    bool leserFertig = true;
    bool nachlaufAbgewartet = false;
    std::thread leser;

    ~Zustand() {
        if (!geerntet) {
            if (!hatGeendet(pid)) beendeGruppe(pid, milliseconds{1000});
            if (!hatGeendet(pid)) toeteGruppe(pid);
            ende = ernte(pid);
            geerntet = true;
        }
        if (leser.joinable()) {
            weckeAuf(wecker.get());
            leser.join();
        }
    }

    void lesen(Leitungen leitungen) {
        SigpipeSperre sperre;
        std::vector<pollfd> fds;
        bool halt = false;
        while (!halt && !leitungen.Leer()) {
            fds.clear();
            leitungen.Anmelden(fds);
            std::size_t weckerIndex = fds.size();
            fds.push_back({wecker.get(), POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            // A wake-up request still lets this round's data through.
            halt = fds[weckerIndex].revents != 0;
            leitungen.Bearbeiten(fds, sperre);
        }
        leitungen.SchliesseAlles();
        std::lock_guard<std::mutex> sperreFertig(mutex);
        leserFertig = true;
        fertigSignal.notify_all();
    }
};

Prozess Prozess::Starte(const ProzessAufruf& aufruf) {
    bool umleiten = static_cast<bool>(aufruf.AufZeile);
    Gestartet kind = starte(aufruf, umleiten);
    auto zustand = std::make_unique<Zustand>();
    zustand->pid = kind.pid;
    zustand->pidfd = std::move(kind.pidfd);
    // From here on an error leaves the child to the state's destructor, which ends and reaps it.
    zustand->wecker = neuesEreignis();
    if (kind.eingabe || kind.ausgabe || kind.fehler) {
        Leitungen leitungen(std::move(kind.eingabe), aufruf.Eingabe.value_or(std::string()),
                            std::move(kind.ausgabe), std::move(kind.fehler), aufruf.AufZeile, aufruf.ZeileHoechstens,
                            false, true);
        zustand->leserFertig = false;
        zustand->leser =
            std::thread([z = zustand.get(), l = std::move(leitungen)]() mutable { z->lesen(std::move(l)); });
    }
    return Prozess(std::move(zustand));
}

Prozess::Prozess(std::unique_ptr<Zustand> zustand) : zustand_(std::move(zustand)) {}
Prozess::Prozess(Prozess&&) noexcept = default;
Prozess& Prozess::operator=(Prozess&&) noexcept = default;
Prozess::~Prozess() = default;

namespace {
[[noreturn]] void entsorgt() { throw ObjektEntsorgt("Der Prozess wurde bereits weitergegeben."); }
}  // namespace

pid_t Prozess::Pid() const {
    if (!zustand_) entsorgt();
    return zustand_->pid;
}

bool Prozess::Laeuft() const {
    if (!zustand_) entsorgt();
    return !zustand_->geerntet && !hatGeendet(zustand_->pid);
}

std::optional<ProzessEnde> Prozess::Warte(milliseconds hoechstens) {
    if (!zustand_) entsorgt();
    auto& z = *zustand_;
    if (!z.geerntet) {
        if (!warteAufEnde(z.pid, z.pidfd, Uhr::now() + hoechstens)) return std::nullopt;
        z.ende = ernte(z.pid);
        z.geerntet = true;
    }
    if (!z.nachlaufAbgewartet) {
        std::unique_lock<std::mutex> sperre(z.mutex);
        z.fertigSignal.wait_for(sperre, kNachlauf, [&] { return z.leserFertig; });
        z.nachlaufAbgewartet = true;
    }
    return z.ende;
}

ProzessEnde Prozess::Warte() {
    for (;;)
        if (auto ende = Warte(milliseconds{60'000})) return *ende;
}

void Prozess::Beende(Umfang umfang, milliseconds frist) {
    if (!zustand_) entsorgt();
    auto& z = *zustand_;
    if (umfang == Umfang::Baum) {
        // Also after the child was reaped: its group may live on in leftovers.
        beendeGruppe(z.pid, frist);
        return;
    }
    if (z.geerntet || hatGeendet(z.pid)) return;
    sendeTerm(z.pid);
    if (!warteAufEnde(z.pid, z.pidfd, Uhr::now() + frist)) {
        ::kill(z.pid, SIGKILL);
        warteAufEnde(z.pid, z.pidfd, Uhr::now() + kToedlich);
    }
}

}  // namespace orvane::plattform
