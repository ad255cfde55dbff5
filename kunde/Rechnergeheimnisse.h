#pragma once

// The programs' own secrets in the settings folder: the settings file with the computer's key to
// the service, the private courier keys and the trust list. Every computer has its own, so none of
// them ever leaves it: the store tools, the secret tools and both couriers ask `Abweisung` before
// they copy, upload or send a file, and before they write one that arrives.
//
// A file is matched by what it is (device and inode, after links), not by its name: a link to the
// key file, a hard link, the folder reached through a link, and any folder that holds the settings
// folder all count.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kunde/EigeneSchluessel.h"
#include "kunde/Vertrauen.h"

namespace orvane::kunde {

class Rechnergeheimnisse {
public:
    static constexpr std::string_view Dateien[] = {"steuerhof.json", EigeneSchluessel::Dateiname, Vertrauen::Dateiname};

    // `ordner` is the settings folder (`HelferEinstellungen::Ordner`).
    explicit Rechnergeheimnisse(std::filesystem::path ordner);

    // The German refusal when `pfad` is one of the files, the settings folder or a folder that
    // holds it; none for every other path, also for one that does not exist. `wie` is how the
    // path is named in the text (the caller's own spelling).
    std::optional<std::string> Abweisung(const std::filesystem::path& pfad, std::string_view wie) const;
    std::optional<std::string> Abweisung(const std::filesystem::path& pfad) const {
        return Abweisung(pfad, pfad.string());
    }
    // The same for a file to be written: also when it does not exist yet but would be one of
    // the files in the settings folder.
    std::optional<std::string> AbweisungZiel(const std::filesystem::path& pfad, std::string_view wie) const;
    // The same for a file already open: what is read is what was checked, whatever the path
    // names by then.
    std::optional<std::string> AbweisungOffen(int fd, std::string_view wie) const;

private:
    std::optional<std::string> Abweisung(std::uint64_t geraet, std::uint64_t knoten, std::string_view wie) const;

    std::filesystem::path ordner_;
};

}  // namespace orvane::kunde
