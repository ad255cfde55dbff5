#pragma once

// The account's own folder below the system's temporary folder: "orvane-" and the numeric user
// id. On Linux and macOS the system's temporary folder is shared by every account, and a name
// there that another account made first (a folder of its own, one open to all, a link) would let
// it read the operator's work, put its own files in place of the helper's, or block it. So every
// work folder and file of the programs lies below this one, which only its account may enter.
//
// The folder is made 0700 when it is missing and checked on every call: a real folder (no link),
// owned by this account, mode 0700. One that fails is refused with an UngueltigeOperation that
// names it and what is wrong; nothing is made or written below it then.

#include <filesystem>

namespace orvane::plattform {

class Privattemp {
public:
    // The checked folder; UngueltigeOperation when it fails the check, EinAusgabeFehler when it
    // cannot be made.
    static std::filesystem::path Wurzel();
};

}  // namespace orvane::plattform
