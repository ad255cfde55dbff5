#pragma once

// What a write of a user's file leaves behind where it may be cut off, and how the next write or
// the next start finds it.
//
// A file that cannot be replaced by a rename without losing something (a hard link, a bind-mounted
// file, a folder this account may not write) is written in place. Before its first byte changes,
// its old content is kept in a backup record in a folder of this account's own, and the record is
// removed once the new content is flushed. A record names the file by device and inode:
//
//     <device, hex>-<inode, hex>.sicherung, 0600, in Ordner() (0700):
//       "orvane-sicherung 1\n"
//       SHA-256 of the new content, 64 hex digits, "\n"
//       length of the old content, decimal, "\n"
//       length of the path, decimal, "\n"
//       the file's path (no link on the last component), then the old content
//
// A record is written as a neighbour and renamed into place, so a record that exists is whole. A
// file that has a record was cut in the middle of a write when it does not hold the new content:
// the old content goes back. Writers of one file hold an flock on it from before the record until
// after its removal, so a record whose file is locked belongs to a write still running.
//
// The rename form of a user's file leaves a neighbour "<name>.<16 hex>.teil" in the file's folder
// when it is killed; it notes the neighbour in a note "<16 hex>.nachbar" here (the neighbour's
// path), so the next start finds it in any folder. A writer holds an flock on its neighbour until
// the rename, so a neighbour that can be locked belongs to no write still running.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

class Schreibsicherung {
public:
    // The settings folder's "Sicherungen".
    static std::filesystem::path Ordner();

    // Keeps `alt`, the content of the file open and locked as `fd` (`info` its fstat) at `pfad`,
    // before it is written in place with `neu`. EinAusgabeFehler when it cannot be kept.
    Schreibsicherung(const std::filesystem::path& pfad, const struct stat& info, std::string_view alt,
                     std::string_view neu);
    // Removes the record: the new content is flushed.
    void Verwerfe() noexcept;

    // A cut write of the file open for reading and writing and locked as `fd`: the old content put
    // back (true) or the new one found whole; the record goes either way once the file is right.
    static bool Bereinige(int fd, const struct stat& info);
    // Whether a record of the file `info` describes is there.
    static bool Hat(const struct stat& info);

    // Every record whose file no write holds, and every noted neighbour that no write holds: files
    // restored, neighbours removed. The paths restored.
    static std::vector<std::filesystem::path> BereinigeAlle();

    // Notes the neighbour `nachbar` (created and locked); the note's path, empty when none could
    // be made (the next write of the file removes a leftover then).
    static std::filesystem::path Vermerke(const std::filesystem::path& nachbar);
    static void EntferneVermerk(const std::filesystem::path& vermerk) noexcept;

    // Removes the neighbour at `nachbar` when no write holds it: opened without following a link,
    // locked without waiting, emptied (a key's neighbour holds the secret) and removed. Whether it
    // is gone.
    static bool EntferneNachbar(const std::filesystem::path& nachbar) noexcept;
    // Whether `name` is a neighbour's name for the file `datei`: datei + "." + 16 hex + ".teil".
    static bool IstNachbar(std::string_view name, std::string_view datei);
    // Whether `name` is a neighbour's name for any file.
    static bool IstNachbar(std::string_view name);

    // The content of the open file from its start; none on a read failure (errno set).
    static std::optional<std::string> LiesOffen(int fd);
    // Writes `inhalt` over the open file from its start, cuts it to that length and flushes it:
    // 0 or the errno of the failure.
    static int SchreibeInPlatz(int fd, std::string_view inhalt);

private:
    std::filesystem::path datei_;
};

}  // namespace orvane::plattform
