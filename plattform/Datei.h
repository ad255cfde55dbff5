#pragma once

// Whole-file reads and writes.
//
// The programs' own files are never written in place: the new content goes into a temporary
// neighbour in the same folder (same file system, so the rename is atomic), is flushed to the
// disk, and is then renamed over the target. A reader sees either the old or the new content, never a mix; a failed write
// leaves the old file untouched and removes the neighbour. The neighbour is named after the target
// with a random part and the ending ".teil", so two writers of one file do not share it (the last
// rename wins). A writer holds an flock on its neighbour until the rename; a neighbour nobody holds
// is a killed write's, and the next write of the file removes it.
//
// Protected files (keys, secrets) get the permission 0600 when the neighbour is created, so there
// is no moment in which others could read them.
//
// The steps of a replacement: create the neighbour, write it whole, flush it (fsync), rename it
// over the target, flush the folder. A crash between any two leaves the target old or new and at
// most a neighbour behind; a full disk, a read-only folder or no inodes fail one of the first
// three, with the system's text in the message.
//
// A user's file (ErsetzeWieVorgefunden) takes that way only where the new file can have all the
// old one had; otherwise it is written in place behind a backup record (see Schreibsicherung.h).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

class Datei {
public:
    // Replaces `ziel` with `inhalt`, creating missing folders (0755). A new file gets 0644 less the
    // umask; a replaced one keeps its permission bits, less write for group and others: nothing
    // written here is left for another account to change. Failures raise EinAusgabeFehler.
    static void Ersetze(const std::filesystem::path& ziel, std::string_view inhalt);
    static void Ersetze(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt);

    // Like `Ersetze`, but the file is readable and writable by its owner only (0600), from its
    // creation on, also when it replaces a file that others could read; missing folders are made
    // for the owner alone (0700).
    static void SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view inhalt);
    static void SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt);

    // For files of the user's (an agent program's configuration, a repository's roadmap): the
    // rewrite keeps what the user set up. A symbolic link stays a link and the file it leads to is
    // written; a link that leads to no regular file (a device, a folder, a loop, nothing) stays as
    // it is and the write fails naming it. A file that this account may not write itself (by its
    // mode, ACL, marks or mount) is not written, whatever its folder allows. A written file keeps
    // its inode's names (hard links), ACL, extended attributes, mode, owner and group:
    //   - where a new file renamed over it can have all of these, the content goes that way, whole
    //     through a crash;
    //   - where it cannot (a second name, an owner or group this account cannot give, attributes
    //     it cannot copy) or the rename cannot work (a bind-mounted file, a folder this account may
    //     not write, another's file in a sticky folder), the file is written in place, its old
    //     content kept first in a backup record (Schreibsicherung) that goes once the new content
    //     is flushed; the next write of the file or StelleAbgebrocheneWiederHer puts a cut file
    //     right from it.
    // Writers of one file take turns (an flock on it). A program run as root writes through a link
    // only where the link's owner could have written the target itself. A new file gets 0666 less
    // the umask, as an editor would make it. Failures raise EinAusgabeFehler with the system's text
    // and what is in the way (the file's own rights, its folder's, a read-only mount, a mark).
    static void ErsetzeWieVorgefunden(const std::filesystem::path& ziel, std::string_view inhalt);

    // What killed writes of this account left: every file cut in the middle of an in-place write
    // whose write no longer runs gets its old content back (or keeps its new one where that is
    // whole), and the noted neighbours of user files are removed. The files put back.
    static std::vector<std::filesystem::path> StelleAbgebrocheneWiederHer();
    // Removes the neighbours "<name>.<16 hex>.teil" in `ordner` that no running write holds (a
    // key's neighbour with its secret: emptied, then removed). Their number.
    static int EntferneReste(const std::filesystem::path& ordner);

    // Replaces `ziel` with a copy of the file `quelle`, whole as `Ersetze` does: for program
    // copies, which take the mode of their source less write for group and others.
    static void ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    // The same for a program that may be running: where the target cannot be replaced (some
    // systems refuse while the program runs), it is renamed to its name plus `beiseite` and the
    // copy is made again; when that fails too (a full disk), the old target goes back and the
    // error goes to the caller, so the program is never missing.
    static void ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                  std::string_view beiseite);

    // Flushes every file and folder below `baum` and `baum` itself, so that a folder put in place
    // by a rename afterwards holds its files whole after a power loss too. Links are not followed.
    // A failure raises EinAusgabeFehler with the system's text.
    static void FlusheBaum(const std::filesystem::path& baum);
    // Flushes the entries of the folder `ordner`: a rename into it becomes durable. A failure
    // loses nothing a reader could see, so it is not reported.
    static void FlusheOrdner(const std::filesystem::path& ordner);

    // Appends `zeile` and a line feed to `pfad` (created when missing, 0666 less the umask) and
    // flushes it. Either the whole line is in the file once this returns, or the file is cut back
    // to its old length and EinAusgabeFehler names the cause. A last line without its line feed
    // (left by a crash) is ended first, so the new line never runs into it. Folders must exist.
    static void HaengeZeileAn(const std::filesystem::path& pfad, std::string_view zeile);

    // The whole file. A missing or unreadable file raises EinAusgabeFehler.
    // `LiesVorgefunden` reads a user's file that is then rewritten with ErsetzeWieVorgefunden: one
    // that a killed in-place write cut is put right from its backup record first, so no edit is
    // made on a cut text.
    static std::string LiesVorgefunden(const std::filesystem::path& pfad);
    static std::string LiesText(const std::filesystem::path& pfad);
    static std::vector<std::uint8_t> LiesBytes(const std::filesystem::path& pfad);

    // Time of the last write, to the file system's precision.
    static std::chrono::system_clock::time_point LetzteAenderung(const std::filesystem::path& pfad);
    static void SetzeLetzteAenderung(const std::filesystem::path& pfad, std::chrono::system_clock::time_point zeit);

    // For the name of a temporary neighbour that a write renames over its target: 16 hex digits,
    // different per thread and process.
    static std::string Zufallsteil();
    // Writes all of `daten` to `fd`, again after an interrupted call; false with errno set.
    static bool SchreibeAlles(int fd, const char* daten, std::size_t laenge);
};

}  // namespace orvane::plattform
