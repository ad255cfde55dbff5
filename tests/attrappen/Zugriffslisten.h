#pragma once

// Access ACLs for the tests, written as the kernel keeps them (the extended attribute
// "system.posix_acl_access"), so that no ACL tool needs to be installed: the mode's three entries,
// the named ones given, and a mask over the owning group and the named entries, as setfacl -m
// makes it. The kernel then shows the mask in the mode's group bits.

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::attrappen {

struct AclEintrag {
    // 'u' a named user, 'g' a named group.
    char Art = 'u';
    unsigned Id = 0;
    // 4 read, 2 write, 1 search or execute.
    unsigned Rechte = 0;
};

// Sets the ACL of `pfad` itself (not where a link leads). Empty on success, else why this file
// system takes none.
std::string SetzeAcl(const std::filesystem::path& pfad, const std::vector<AclEintrag>& benannt);
// Sets the default ACL of the folder `pfad` ("system.posix_acl_default"), which what is made in it
// inherits: its three entries from the folder's mode, the named ones and their mask.
std::string SetzeVorgabeAcl(const std::filesystem::path& pfad, const std::vector<AclEintrag>& benannt);

}  // namespace orvane::attrappen
