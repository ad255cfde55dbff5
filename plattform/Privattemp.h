#pragma once

// The account's own folder for work folders and files. On Linux and macOS the system's temporary
// folder is shared by every account, and a name there that another account made first (a folder
// of its own, one open to all, a link) would let it read the operator's work, put its own files
// in place of the helper's, or block it. So every work folder and file of the programs lies below
// this one, which only its account may enter.
//
// The usual place is "orvane-" and the numeric user id below the system's temporary folder. The
// name can be taken by another account before this one makes it, and nobody but root can remove
// it then (the shared folder is sticky); in a user namespace whose ids are not the real ones the
// name is that of another account outside. In both cases the folder "orvane-temp" in the user's
// cache folder serves instead, which no other account can make. Every program comes to the same
// folder by this one rule, and says once, through Hinweiszeile, when and why it took the other.
//
// Either folder is made 0700 when it is missing and checked on every call: a real folder (no
// link), owned by this account, mode 0700. When the fallback fails too, the call is refused with
// an UngueltigeOperation that names both and what is wrong; nothing is made or written then.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvane::plattform {

class Privattemp {
public:
    // The checked folder; UngueltigeOperation when neither place passes the check,
    // EinAusgabeFehler when the fallback cannot be made.
    static std::filesystem::path Wurzel();

    // The working folder of a child that needs none of its own (a version or login probe, a
    // docker call, a hardware probe): never a folder that other accounts may write, where a file
    // of theirs could be read as the child's own. The account's own folder, else the home.
    static std::filesystem::path Kinderordner();

    // The two places, for clean-ups that look into both: each one only when it stands there and
    // passes the check; nothing is made.
    static std::vector<std::filesystem::path> Orte();

    // Whether `id` in the user namespace that `uidMap` (the text of /proc/self/uid_map) describes
    // is another id outside it.
    static bool FremdeNummer(std::string_view uidMap, uid_t id);

    // Removes what older versions left at names "steuerhof-" followed by anything in the system's
    // temporary folder, as far as it is this account's: a link or another account's entry stays,
    // and nothing is reached through a link. The count of entries removed.
    static std::int32_t AlteResteWeg();
};

}  // namespace orvane::plattform
