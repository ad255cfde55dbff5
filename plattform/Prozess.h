#pragma once

// Child processes on posix_spawn.
//
// A process is started from a program and an argument list, never through a shell unless the
// caller runs "sh -c" itself. Every child becomes the leader of a process group of its own, so
// that ending "the process" means ending the whole tree it started: on a time-out or a
// cancellation the group gets SIGTERM, a short grace period, then SIGKILL.
//
// Leftovers: by default (`Nachlauf::GruppeBeenden`) whatever is still alive in the child's group
// after the child itself has exited is ended the same way, so a run never leaves background
// grandchildren behind. Callers that want the classic behaviour (wait until every holder of the
// output pipes has closed them, leave the processes alone) choose `Nachlauf::Belassen`.
// Processes that leave the group on purpose (setsid, setpgid) are out of reach of both; once the
// group has been ended, such a process holding the output pipes no longer holds up the run.
//
// Standard input is /dev/null unless an input text is given; then the text is written and the pipe
// closed. Standard output and standard error are read together with poll, so a child that fills
// both pipes never blocks. No other descriptor of this process reaches the child: everything
// above 2 is closed before the program starts, whether it was opened close-on-exec or not.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvane::plattform {

enum class Kanal { Ausgabe, Fehler };

// Ends a line that was cut at `ProzessAufruf::ZeileHoechstens`.
inline constexpr std::string_view ZeileGekuerzt = " … [Zeile gekürzt]";

enum class Nachlauf {
    GruppeBeenden,  // end the rest of the child's process group once the child has exited
    Belassen,       // leave it alone; wait until the output pipes are closed
};

// How a process is to be started. Built with designated initialisers.
struct ProzessAufruf {
    // A name without "/" is looked up on the PATH that the child gets (after `Umgebung`; a default
    // PATH when it gets none); empty PATH entries are skipped. A relative path with "/" is taken
    // relative to the child's working folder (`Ordner`), as a shell started there would take it;
    // without one, relative to the caller's.
    std::string Programm{};
    std::vector<std::string> Argumente{};
    // Working folder of the child; empty: the caller's.
    std::filesystem::path Ordner{};
    // Start from an empty environment instead of the caller's (isolated build steps).
    bool UmgebungLeeren = false;
    // Changes on top of the (inherited or empty) environment: a value sets, nullopt removes.
    std::map<std::string, std::optional<std::string>> Umgebung{};
    // Written to standard input, which is then closed. Without it, standard input is /dev/null.
    std::optional<std::string> Eingabe{};
    // Called with every line of output or error as it arrives, without its line end ("\n", "\r\n"
    // or a lone "\r"); a last line without line end comes at the end of the stream. Runs on the
    // thread that called `Laufe` (for `Starte`: on the process's reader thread).
    std::function<void(std::string_view zeile, Kanal kanal)> AufZeile{};
    // The longest line `AufZeile` gets, in bytes: a longer one is cut there (never inside a
    // UTF-8 character), marked with `ZeileGekuerzt` and handed on at once; what follows up to the
    // next line end is dropped unseen. So a child that writes without end costs a bounded amount
    // of memory. The readers of lines keep tails of a few thousand characters, far below this.
    std::size_t ZeileHoechstens = 64 * 1024;
    // Keep the complete output and error text in the result. Long runs that only stream lines
    // turn this off.
    bool Sammeln = true;
    // Standard output goes straight into this file (created or emptied, readable by
    // the owner only) instead of a pipe, so a child that prints without end costs no memory here;
    // `AufZeile` and the collected output then see nothing of it. Empty: a pipe.
    std::filesystem::path AusgabeDatei{};
    // For `Laufe`: of the collected error text only about the last this many bytes are kept (the
    // cut may fall inside a character). None: all of it.
    std::optional<std::size_t> FehlerHoechstens{};
    // Longest run, counted from the start. None: no limit.
    std::optional<std::chrono::milliseconds> Zeitlimit{};
    Nachlauf NachEnde = Nachlauf::GruppeBeenden;
    // For `Laufe` with `Nachlauf::GruppeBeenden`, once children are bound to this process
    // (`EndenMitDiesemProzess`): the child runs in a cgroup (v2) of its own below this process's,
    // where the system lets one be made, so that what left the process group (a setsid daemon)
    // is ended with the run as well (SIGKILL), and after a kill of this process at its next start
    // (the cgroup is noted in the book). Where none can be made, the run goes on without.
    bool EigeneKontrollgruppe = false;
    // Time between SIGTERM and SIGKILL when the tree is ended.
    std::chrono::milliseconds Gnadenfrist{1000};
};

// How the child itself ended.
struct ProzessEnde {
    // The exit code; 128 + the signal number when a signal ended it (the shells' convention);
    // -1 when it could not be told (the child was reaped by someone else).
    int Code = -1;
    std::optional<int> Signal{};
};

struct ProzessErgebnis {
    int Code = -1;
    std::optional<int> Signal{};
    std::string Ausgabe{};
    std::string Fehler{};
    // Exactly one of these is set when the run was ended from outside; a cancellation wins over a
    // time limit that struck at the same moment.
    bool ZeitUeberschritten = false;
    bool Abgebrochen = false;
};

// A started process, owned by its holder. Most callers only use the static `Laufe`; `Starte`
// serves supervision (a child that runs for hours while its owner goes on).
class Prozess {
public:
    enum class Umfang { Baum, NurProzess };

    // Runs the program to its end and returns exit code and output. Time-out and cancellation are
    // no errors: the tree is ended and the result says why. A missing program or working folder
    // and a failed start raise EinAusgabeFehler with a German message; an exception from the line
    // callback ends the tree and is passed on.
    static ProzessErgebnis Laufe(const ProzessAufruf& aufruf, std::stop_token abbruch = {});

    // Starts the program and returns at once. Output lines go to `AufZeile` on a reader thread of
    // the process (the callback must not throw; an exception from it is dropped); without a
    // callback the child writes to the caller's standard output and error. `Zeitlimit`,
    // `Sammeln` and `NachEnde` do not apply.
    static Prozess Starte(const ProzessAufruf& aufruf);

    // For a program whose children must not outlive it (the helper); call once, early. From then
    // on every child is started from one thread that lives as long as this process and gets
    // SIGKILL when this process ends, however it ends (a parent-death signal, set in the child
    // before its program runs); what children leave running is adopted by this process while it
    // lives (a subreaper), and reaped once it exits; and the process group of every child is noted
    // in the file `buch` until its leader is reaped (`Prozessbuch`), so that the next run can end
    // what the group still holds after a kill.
    static void EndenMitDiesemProzess(const std::filesystem::path& buch);

    // The program file that `Laufe` would start for `programm` without a working folder, or none.
    // `path` replaces the PATH variable of this process for the lookup.
    static std::optional<std::filesystem::path> FindeProgramm(
        std::string_view programm, const std::optional<std::string>& path = std::nullopt);

    Prozess(Prozess&&) noexcept;
    Prozess& operator=(Prozess&&) noexcept;
    Prozess(const Prozess&) = delete;
    Prozess& operator=(const Prozess&) = delete;
    // A process that still runs is ended with its whole tree, then reaped.
    ~Prozess();

    pid_t Pid() const;
    // The child has not exited yet.
    bool Laeuft() const;
    // Waits until the child has exited (at most `hoechstens`) and gives how it ended; none when it
    // still runs. After the exit, output lines still in the pipes are delivered first (briefly
    // bounded, so leftovers holding the pipes do not hold up the wait).
    std::optional<ProzessEnde> Warte(std::chrono::milliseconds hoechstens);
    ProzessEnde Warte();
    // Ends the child (with its group for `Baum`): SIGTERM, up to `frist` for it to go, SIGKILL.
    // Nothing happens for a child that has already been reaped.
    void Beende(Umfang umfang = Umfang::Baum, std::chrono::milliseconds frist = std::chrono::milliseconds{1000});

private:
    struct Zustand;
    explicit Prozess(std::unique_ptr<Zustand> zustand);
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::plattform
