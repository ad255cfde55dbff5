#pragma once

// The output of a foreign build as the packer sees it, walked once through folder handles
// (openat), every entry looked at with fstatat before anything of it is opened. Only folders and
// regular files pass: a FIFO would hang its reader, and a device or socket has nothing to pack.
//
// An external source's output is walked without following a link (O_NOFOLLOW): links are
// refused or left out, and each file's size is bounded before a byte of it is read, so a sparse
// file of 60 GB costs nothing. The operator's own output is walked as the files lie: links are
// followed (a link to a file counts as that file under the link's name, a link to a folder as
// that folder; a dangling link and one back to a folder above it are left out), and nothing is
// bounded here, only the package files afterwards.
//
// The walk holds a bounded number of handles whatever the shape of the tree: a folder's names
// are listed and its listing closed before the walk descends, the upper levels keep their
// handles, and deeper levels are opened again from there when the walk comes back to them.
//
// A file is opened again the same way, component by component, and must still be a regular file
// (of the size the walk saw, for an external source).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Dateideskriptor.h"

namespace orvane::helfer {

class Ausgabebaum {
public:
    struct Eintrag {
        std::string Pfad;  // relative to the root, "/"-separated
        bool Ordner = false;
        std::uint64_t Groesse = 0;
        std::uint32_t Modus = 0;  // permission bits
    };
    // Verboten and Uebergangen never follow a link (the root included); Gefolgt follows them all.
    enum class Verweise { Verboten, Uebergangen, Gefolgt };

    // Walks the folder. UngueltigeOperation for a link (Verboten; Fremdpaket::VerweisFehler with
    // its relative path), for anything that is neither folder nor regular file, for a file over
    // `hoechstens` bytes, for files over `hoechstens` bytes together, and for a folder so deep
    // that its handles run out (the message names its depth). A root that is missing, a link
    // (but with Gefolgt) or no folder raises EinAusgabeFehler.
    static Ausgabebaum Lies(const std::filesystem::path& wurzel, Verweise verweise, std::uint64_t hoechstens,
                            std::stop_token stop);

    // Depth first: each folder's entries in ordinal order of their names, a folder right before
    // its content.
    const std::vector<Eintrag>& Eintraege() const { return eintraege_; }
    // The regular files alone, in ordinal order of their paths.
    std::vector<const Eintrag*> Dateien() const;
    std::uint64_t Summe() const { return summe_; }
    const std::filesystem::path& Wurzel() const { return wurzel_; }
    // The regular file at the relative path ("./" and repeated "/" allowed, ".." never), or none.
    const Eintrag* Datei(std::string_view pfad) const;
    // The file of the walk opened for reading.
    plattform::Dateideskriptor Oeffne(const Eintrag& eintrag) const;

private:
    std::filesystem::path wurzel_;
    std::unique_ptr<plattform::Dateideskriptor> fd_;
    std::vector<Eintrag> eintraege_;
    std::uint64_t summe_ = 0;
    bool folgen_ = false;
};

}  // namespace orvane::helfer
