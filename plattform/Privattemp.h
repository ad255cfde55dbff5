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
// cache folder serves instead, which no other account can make. Programs run in the work folders
// (a rule's ./gradlew, a chat command's build), so a usual folder on a file system mounted noexec
// (a hardened /tmp) gives way to the fallback as well, or to "orvane-temp" in the runtime folder
// where the cache forbids programs too. Every program comes to the same folder by this one rule,
// and says once, through Hinweiszeile, when and why it took the other.
//
// Either folder is made 0700 when it is missing, without what a default ACL above gave it, and
// checked on every call: a real folder (no link), owned by this account, mode 0700, no ACL entry
// (access or default) for another account; the account's own private group is the account's. The usual one counts only in a shared folder that is
// sticky or the account's own. The fallback is reached one folder at a time by handle from the
// home (or, for a cache elsewhere, from the root): each folder on the way must be the account's
// or root's and one that no other account may change, and a link on the way is followed only
// where its target passes the same check; so the path handed out cannot be swapped under the
// programs. When the fallback fails too, the call is refused with an UngueltigeOperation that
// names both, what is wrong and a mend; nothing is made or written then.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvane::plattform {

class Privattemp {
public:
    // The checked folder; UngueltigeOperation when neither place passes the check,
    // EinAusgabeFehler when the fallback cannot be made. Where the usual one lies on a file
    // system mounted noexec, the fallback serves, or where that forbids programs too, "orvane-temp"
    // in the runtime folder (XDG_RUNTIME_DIR); where none lets programs run, the checked one that
    // does not, with a line naming the mount and the mend (TMPDIR).
    static std::filesystem::path Wurzel();

    // The mount point of the file system holding `ordner` where that is mounted noexec (no
    // program starts there); none where programs may run or the folder cannot be looked at.
    static std::optional<std::filesystem::path> OhneProgramme(const std::filesystem::path& ordner);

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

    // Whether `name` is one that older versions gave their work folders (`ordner`) or files in
    // the system's temporary folder, by its exact form ("steuerhof-bau" and its kin, then
    // "steuerhof-bau-" with 8 or 32 hexadecimal digits, "steuerhof-ki-" with 32 and ".antwort",
    // and so on).
    static bool AlteForm(std::string_view name, bool ordner);

    // Removes what older versions left in the system's temporary folder: only entries of this
    // account whose name and kind are of such a form; a link, another account's entry and every
    // other name stay, nothing is reached through a link, and nothing on another mount than the
    // temporary folder's (a mount point at or below such a name) is entered or removed. The count
    // of entries removed.
    static std::int32_t AlteResteWeg();
};

}  // namespace orvane::plattform
