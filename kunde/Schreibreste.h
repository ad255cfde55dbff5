#pragma once

// What writes killed in an earlier run left of this account's files, put right at the helper's
// start before anything reads them: user files cut in the middle of an in-place write get their
// old content back from the backup record (or keep the new one where it is whole), and the
// neighbours ("<name>.<16 hex>.teil") of killed replacements are removed, a key's with its secret:
// those the writes of user files noted, and those in the settings folder and the agent programs'
// folders that the helper writes.

#include <filesystem>
#include <vector>

namespace orvane::kunde {

class Schreibreste {
public:
    struct Bericht {
        std::vector<std::filesystem::path> Wiederhergestellt;
        int Weggeraeumt = 0;
    };
    // `heim` is the user's home folder. Nothing here fails: what cannot be put right stays for
    // the next start.
    static Bericht Wegraeumen(const std::filesystem::path& heim);
};

}  // namespace orvane::kunde
