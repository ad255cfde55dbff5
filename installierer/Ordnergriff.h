#pragma once

// An open folder, and file operations relative to it that never follow a link.
//
// The orders folder is writable by the user whose orders the installer carries out with raised
// rights, so every name in it may be swapped for a link, a folder or a FIFO between two calls.
// Going through the folder's handle (openat, unlinkat, renameat) with O_NOFOLLOW and checking
// what was opened on the opened handle itself leaves no gap between check and use.

#include <chrono>
#include <cstddef>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::installierer {

class Ordnergriff {
public:
    // Opens the folder itself without following a link in its place; EinAusgabeFehler otherwise.
    explicit Ordnergriff(const std::filesystem::path& ordner);
    // Opens the sub-folder `name` of `eltern` the same way.
    Ordnergriff(const Ordnergriff& eltern, std::string_view name);
    ~Ordnergriff();
    Ordnergriff(Ordnergriff&& anderer) noexcept;
    Ordnergriff(const Ordnergriff&) = delete;
    Ordnergriff& operator=(const Ordnergriff&) = delete;
    Ordnergriff& operator=(Ordnergriff&&) = delete;

    const std::filesystem::path& Pfad() const { return pfad_; }

    enum class Art { Datei, Verweis, Ordner, Anderes, Fehlt };
    // What stands at `name`, the link itself for a link.
    Art ArtVon(std::string_view name) const;
    // Names of all entries but "." and "..".
    std::vector<std::string> Namen() const;

    // What an order file must be before a byte of it is read, and the refusals when it is not.
    struct Leseregeln {
        std::size_t Hoechstens;
        std::string Verweis;
        // Another name for the same file (a hard link): its content may be someone else's.
        std::string Mehrfach;
        // Owned by anyone but the folder's owner.
        std::string Fremd;
    };
    // The content of the regular file `name`, owned by the folder's owner and with no other name.
    // A link, a file with further hard links or of another owner raise EinAusgabeFehler with the
    // rule's text; anything that is not a regular file, or a file above `Hoechstens` bytes, raises
    // EinAusgabeFehler too.
    std::string Lies(std::string_view name, const Leseregeln& regeln) const;
    // Creates the new file `name` (fails if anything stands there), gives it to the owner an
    // installer's result has (werkzeugwege::Ergebnisdatei: the folder's owner) with 0644 and
    // writes `inhalt`; on a failure the file is removed again.
    void Neu(std::string_view name, std::string_view inhalt) const;
    // Writes `inhalt` into a new temporary neighbour of `name` with `modus` (whatever the umask),
    // flushed to the disk, and returns the neighbour's name; nothing stays on a failure.
    // `Setze(entwurf, name)` then puts it in place.
    std::string Entwurf(std::string_view name, std::string_view inhalt, unsigned modus) const;
    // Renames the neighbour `entwurf` over `name`; the neighbour does not stay when that fails.
    void Setze(std::string_view entwurf, std::string_view name) const;
    // Replaces `name` by `inhalt` with `modus`: `Entwurf`, then `Setze`.
    void Ersetze(std::string_view name, std::string_view inhalt, unsigned modus) const;
    // Takes the exclusive advisory lock on the folder, waiting at most `frist`; false when it
    // stayed taken. Held until the handle is closed.
    bool Sperre(std::chrono::milliseconds frist) const;
    // Removes the entry `name` when it is no folder (a link goes, not its target); a missing entry
    // is no failure. EinAusgabeFehler otherwise.
    void Entferne(std::string_view name) const;
    void Umbenenne(std::string_view alt, std::string_view neu) const;
    // Removes `name` with everything below it; links inside are removed, never followed.
    void EntferneBaum(std::string_view name) const;
    // Removes the empty sub-folder `name`; false when that fails.
    bool EntferneLeer(std::string_view name) const;
    // Gives the opened folder itself to `uid`/`gid` with `modus` (on the handle, not the path).
    void Uebergib(unsigned uid, unsigned gid, unsigned modus) const;

private:
    Ordnergriff(int fd, std::filesystem::path pfad);
    int fd_ = -1;
    std::filesystem::path pfad_;
};

}  // namespace orvane::installierer
