#pragma once

// What another account could do to a file: for a program run as root, which must not do through a
// link what the link's owner could not have done. The kernel's rule for the mode and the access
// ACL, asked for an account that is not the caller's: its groups come from the account database
// (an account without an entry has none); every folder on the way must let it search.

#include <sys/types.h>

#include <filesystem>

namespace orvane::plattform {

class Kontozugriff {
public:
    // Whether `konto` may do `rechte` (4 read, 2 write, 1 search) on the entry at `pfad`, an
    // absolute path without links, and search every folder before it. An entry or an ACL that
    // cannot be read denies.
    static bool Darf(uid_t konto, const std::filesystem::path& pfad, unsigned rechte);
};

}  // namespace orvane::plattform
