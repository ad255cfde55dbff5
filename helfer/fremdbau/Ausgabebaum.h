#pragma once

// The output of a foreign build as the packer sees it. The build had its hands on every byte of
// it, so it is walked once through folder handles that follow no link (O_DIRECTORY | O_NOFOLLOW,
// openat), and every entry is looked at with fstatat before anything of it is opened. Only
// folders and regular files pass: a FIFO would hang its reader, a device or socket has nothing to
// pack, and each file's size is known and bounded before a byte of it is read, so a sparse file
// of 60 GB costs nothing. Links are refused for external sources and left out otherwise.
//
// A file is opened again the same way, component by component, and must still be the regular
// file of the size the walk saw.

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
    enum class Verweise { Verboten, Uebergangen };

    // Walks the folder. UngueltigeOperation for a link (Verboten; Fremdpaket::VerweisFehler with
    // its relative path), for anything that is neither folder nor regular file, for a file over
    // `hoechstens` bytes and for files over `hoechstens` bytes together. A root that is missing,
    // a link or no folder raises EinAusgabeFehler.
    static Ausgabebaum Lies(const std::filesystem::path& wurzel, Verweise verweise, std::uint64_t hoechstens,
                            std::stop_token stop);

    // Folders before their content, each folder's entries in ordinal order of their names.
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
};

}  // namespace orvane::helfer
