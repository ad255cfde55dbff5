#pragma once

// The installer's answer to an order on macOS and Linux: "<name>.ergebnis.json" beside the order
// in the orders folder. The helper and the installer decide here, and only here, whose answer a
// file of that name is.
//
// The orders folder belongs to the account the installer serves (0700), so only that account and
// root can put a file into it. The installer hands each result to the folder's owner (its quota
// carries it, and the helper may delete it); the helper takes a result when it is a regular file
// with one name, owned by root or by the folder's owner. Anything else (a link, a second name for
// another file, another account's file) is left unread.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct stat;

namespace orvane::werkzeugwege {

struct Ergebnisdatei {
    // Owner and group the installer gives a result in a folder of status `ordner`.
    static std::pair<uid_t, gid_t> Besitzer(const struct stat& ordner);
    // Whether the file of status `datei` (the entry itself, never a link's target) counts as the
    // installer's result in a folder of status `ordner`.
    static bool Zaehlt(const struct stat& datei, const struct stat& ordner);
    // The text of the result `name` in `ordner` when it counts, read from the very file that was
    // checked; none when there is none or it does not count. EinAusgabeFehler when reading fails.
    static std::optional<std::string> Lies(const std::filesystem::path& ordner, std::string_view name);
};

}  // namespace orvane::werkzeugwege
