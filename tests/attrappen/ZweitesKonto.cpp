/*
 * Runs code or programs under another numeric id by forking, giving up root in the child and
 * bringing back an exit code, a text or a program's output. The parent keeps its own identity
 * throughout, since only the child switches. Text and output travel through a pipe that the parent
 * drains before it waits for the child. The group functions search the user and group databases
 * for gids that stand in different relations to the operator.
 */
#include "tests/attrappen/ZweitesKonto.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace orvane::attrappen {

namespace {

// An id that no installed package or ordinary account uses.
constexpr uid_t Kontonummer = 61234;

// The order matters: changing groups needs the privilege that setresuid gives away, so the user id
// comes last. Setting the real, effective and saved ids together leaves the child no root id to
// return to.
bool WerdeAnderesKonto(uid_t uid = Kontonummer) {
    const auto gid = static_cast<gid_t>(uid);
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

int Beende(pid_t kind) {
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
        // A signal may interrupt the wait while the child still runs, so only other errors end it.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// All that comes through `fd` until its writers close it.
std::string LiesBisEnde(int fd) {
    std::string text;
    char puffer[4096];
    for (;;) {
        const auto n = ::read(fd, puffer, sizeof puffer);
        if (n > 0) {
            text.append(puffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

}  // namespace

std::string ZweitesKonto::Hindernis() {
    if (::geteuid() != 0) return "Die Tests laufen nicht als root; ein zweites Konto lässt sich nicht annehmen.";
    return {};
}

uid_t ZweitesKonto::Uid() { return Kontonummer; }
gid_t ZweitesKonto::Gid() { return Kontonummer; }

std::optional<gid_t> ZweitesKonto::GruppeMitAnderen() {
    std::optional<gid_t> gruppe;
    ::setpwent();
    while (const passwd* konto = ::getpwent()) {
        // Skips root, the account running the tests and accounts whose primary group is gid 0, so
        // the group found belongs to somebody else.
        if (konto->pw_uid != 0 && konto->pw_uid != ::geteuid() && konto->pw_gid != 0) {
            gruppe = konto->pw_gid;
            break;
        }
    }
    ::endpwent();
    return gruppe;
}

gid_t ZweitesKonto::LeereGruppe() {
    const passwd* ich = ::getpwuid(::geteuid());
    return ich ? ich->pw_gid : ::getegid();
}

std::optional<gid_t> ZweitesKonto::GruppeOhneListe() {
    // Starts with the operator's own group, then adds the primary group of each account the walk
    // yields; a gid in this set is ruled out below.
    std::set<gid_t> gelistet{LeereGruppe()};
    ::setpwent();
    while (const passwd* konto = ::getpwent()) gelistet.insert(konto->pw_gid);
    ::endpwent();
    // "users" where the system has it, as the shared primary group of several distributions.
    if (const group* users = ::getgrnam("users"); users && !gelistet.contains(users->gr_gid) && !users->gr_mem[0])
        return users->gr_gid;
    std::optional<gid_t> gruppe;
    ::setgrent();
    while (const group* g = ::getgrent()) {
        // gr_mem ends with a null pointer, so a null first element means that the entry names no
        // members.
        if (!gelistet.contains(g->gr_gid) && !g->gr_mem[0]) {
            gruppe = g->gr_gid;
            break;
        }
    }
    ::endgrent();
    return gruppe;
}

gid_t ZweitesKonto::UnbekannteGruppe() { return Kontonummer + 1; }

std::vector<gid_t> ZweitesKonto::OffeneGruppen() {
    // Holds one to three gids, as the two searches may find nothing.
    std::vector<gid_t> offen{UnbekannteGruppe()};
    if (const auto andere = GruppeMitAnderen()) offen.push_back(*andere);
    if (const auto geteilt = GruppeOhneListe()) offen.push_back(*geteilt);
    return offen;
}

int ZweitesKonto::Laufe(const std::function<int()>& tat) { return Laufe(tat, Kontonummer); }

// The function works on the child's copy of memory, so what it changes there never reaches the
// caller; only the exit code does. That code keeps its low eight bits: a function returning 256 is
// reported as 0.
int ZweitesKonto::Laufe(const std::function<int()>& tat, uid_t uid) {
    const pid_t kind = ::fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        if (!WerdeAnderesKonto(uid)) ::_exit(125);
        // An error must not unwind into the test program's copy in the child.
        try {
            ::_exit(tat());
        } catch (...) {
            ::_exit(1);
        }
    }
    return Beende(kind);
}

std::optional<std::string> ZweitesKonto::Text(const std::function<std::string()>& tat) {
    return Text(tat, Kontonummer);
}

std::optional<std::string> ZweitesKonto::Text(const std::function<std::string()>& tat, uid_t uid) {
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return std::nullopt;
    }
    if (kind == 0) {
        ::close(rohr[0]);
        if (!WerdeAnderesKonto(uid)) ::_exit(125);
        try {
            const auto text = tat();
            // A write to a pipe may take only part of the text, so pos advances by what was
            // accepted, and an interrupted write is repeated.
            for (std::size_t pos = 0; pos < text.size();) {
                const auto n = ::write(rohr[1], text.data() + pos, text.size() - pos);
                if (n < 0 && errno != EINTR) ::_exit(1);
                if (n > 0) pos += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(rohr[1]);
    // Reading comes before waiting: a child with more text than the pipe holds blocks until
    // someone reads, and waiting first would hang both. The end is seen only because the parent
    // has closed its own writing end.
    auto text = LiesBisEnde(rohr[0]);
    ::close(rohr[0]);
    // Text from a failed child is dropped even if part of it arrived; an empty text from a
    // successful child still counts as a result.
    if (Beende(kind) != 0) return std::nullopt;
    return text;
}

ZweitesKonto::Ergebnis ZweitesKonto::Befehl(const std::vector<std::string>& argumente) {
    Ergebnis ergebnis;
    int rohr[2];
    if (argumente.empty() || ::pipe2(rohr, O_CLOEXEC) != 0) return ergebnis;
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which stay alive and unchanged until the child
    // has called execvp.
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return ergebnis;
    }
    if (kind == 0) {
        ::dup2(rohr[1], 1);
        ::dup2(rohr[1], 2);
        // The program reads an immediate end of input instead of the test program's standard
        // input.
        const int leer = ::open("/dev/null", O_RDONLY);
        if (leer >= 0) ::dup2(leer, 0);
        if (!WerdeAnderesKonto() || ::chdir("/") != 0) ::_exit(125);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(rohr[1]);
    // Returns once the last holder of the writing end is gone, which includes processes the
    // program started that kept its output open.
    ergebnis.Ausgabe = LiesBisEnde(rohr[0]);
    ::close(rohr[0]);
    // A program that execvp cannot start shows up as code 127; -1 means it ended by a signal or
    // was never forked.
    ergebnis.Code = Beende(kind);
    return ergebnis;
}

}  // namespace orvane::attrappen
