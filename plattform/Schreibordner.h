#pragma once

// A folder that is written into without ever following a link, for the places where the helper
// writes after an AI agent or somebody else's build had its hands on the same tree. Nothing that
// such code left behind (a link in the folder's place, a link or a hard link at a file's name, a
// link instead of a sub-folder) steers where a write lands.
//
// The folder is held by a handle opened with O_NOFOLLOW | O_DIRECTORY, reached from a base folder
// that the caller vouches for one component at a time, each opened the same way. Every operation
// goes through the handle (openat, mkdirat, unlinkat, renameat), so nothing can change between a
// check and its use. Where a folder is expected and a link or a file stands, EinAusgabeFehler is
// raised instead; only the `Neu` forms clear away what stands at their place first.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "plattform/Dateideskriptor.h"

namespace orvane::plattform {

class Schreibordner {
public:
    // `basis` / `relativ`, with missing folders created. `basis` is opened as it stands (the
    // system's temporary folder, a worktree the helper made itself); every component of
    // `relativ` must be a real folder. `relativ` holds no "..". An empty `basis` is the working
    // folder.
    static Schreibordner Oeffne(const std::filesystem::path& basis, const std::filesystem::path& relativ = {});
    // The same, but whatever stands at the last component (a link, a file, a folder with all it
    // holds) is removed first, never followed, and the folder is made anew, empty.
    static Schreibordner Neu(const std::filesystem::path& basis, const std::filesystem::path& relativ);

    Schreibordner Unterordner(const std::filesystem::path& relativ) const;
    Schreibordner NeuerUnterordner(const std::filesystem::path& relativ) const;

    // Whether `relativ` names an entry below a folder, as the operations on a file take it: not
    // empty, not absolute, no ".." among its components. For paths that come from outside (an
    // order's input, git's output), which the caller passes over when they name no such place.
    static bool LiegtDarin(const std::filesystem::path& relativ);

    // Replaces the file by a temporary neighbour renamed over its name: a link or a hard link that
    // stood there is replaced, never written through. Folders in front are made as by
    // `Unterordner` (0755 less the umask). A new file gets 0644 less the umask; a regular file
    // that is replaced hands on its permission bits (without set-id bits and write for group and
    // others).
    void Ersetze(const std::filesystem::path& datei, std::string_view inhalt) const;
    void Ersetze(const std::filesystem::path& datei, std::span<const std::uint8_t> inhalt) const;
    // A new, empty file, open for writing, for content that is streamed into it: whatever stood
    // at its name (a file, a link) is removed first.
    Dateideskriptor NeueDatei(const std::filesystem::path& datei) const;
    // Copies the regular file `quelle` (opened without following a link; anything else raises
    // EinAusgabeFehler) into the new file `datei`, in pieces.
    void Uebernimm(const std::filesystem::path& datei, const std::filesystem::path& quelle) const;
    // The content of the regular file, read without following a link on the way; none when no
    // regular file stands there (missing, a link, a folder, a link among the folders in front).
    std::optional<std::string> Lies(const std::filesystem::path& datei) const;
    // The names of the entries directly in the folder, as listed through the handle.
    std::vector<std::string> Namen() const;
    // The entry `name` directly in the folder as it stands (a link as a link); false when missing.
    bool Sieh(const std::string& name, struct stat& info) const;
    // Removes the entry with everything below it; links go themselves. A missing entry is fine.
    void Entferne(const std::filesystem::path& name) const;
    // The same for an entry directly in this folder, staying on this folder's mount: a folder on
    // another one (a mount point, a folder mounted from elsewhere) is neither entered nor removed,
    // nor are the folders around it. Whether the entry is gone.
    bool EntferneAufDiesemDatentraeger(const std::string& name) const;

    // Writes all of `daten` to the open file; EinAusgabeFehler naming `datei` otherwise.
    static void Schreibe(const Dateideskriptor& fd, std::string_view daten, const std::filesystem::path& datei);
    // A path that opens the file behind the descriptor once more (for a child's standard output):
    // the file the helper made, whatever stands at its name by then.
    static std::filesystem::path Deskriptorpfad(const Dateideskriptor& fd);

    // The folder's path as it was reached, for messages and for readers that come after.
    const std::filesystem::path& Pfad() const { return pfad_; }

    ~Schreibordner();
    Schreibordner(Schreibordner&& anderer) noexcept;
    Schreibordner& operator=(Schreibordner&& anderer) noexcept;
    Schreibordner(const Schreibordner&) = delete;
    Schreibordner& operator=(const Schreibordner&) = delete;

private:
    Schreibordner(int fd, std::filesystem::path pfad) : fd_(fd), pfad_(std::move(pfad)) {}
    // The sub-folder `relativ`, each component made when `anlegen` and missing; the last one
    // made anew when `neu`. None instead of an error when `nurSehen` and a component is missing
    // or no folder.
    std::optional<Schreibordner> Gehe(const std::filesystem::path& relativ, bool anlegen, bool neu,
                                      bool nurSehen) const;
    void Schreibe(const std::filesystem::path& datei, const char* daten, std::size_t laenge) const;

    int fd_ = -1;
    std::filesystem::path pfad_;
};

}  // namespace orvane::plattform
