#pragma once

// The modes of what the programs make for themselves, and the checks before they trust a file.
//
// Another account on the same computer must neither read the operator's secrets and data nor
// change what decides which program runs as the operator. So folders and files get an explicit
// mode, set after they are made: the umask of whoever started the program (022, 002, even 000)
// neither widens nor narrows it. Nothing here follows a link at the last component.
//
// Before a file that holds a secret or steers a program is used, it is checked: it must belong to
// this account (or to root) and no other account may write it. Write for the group is no reason
// to refuse only for this account's own user-private group (see GruppeOhneAndere): with umask
// 002, a file written by hand is 0664 and still nobody else's. Any other group counts as open to
// others. "Another account" is any but this one and root.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>
#include <string>

#include "plattform/Dateideskriptor.h"
#include "plattform/IKontenbuch.h"

namespace orvane::plattform {

class Zugriffsrechte {
public:
    // Folders of the programs' own data and of secrets: the owner's alone.
    static constexpr unsigned EigenerOrdner = 0700;
    // Folders that other programs of the operator read and that hold nothing secret (programs,
    // the plugin, the desktop entry's folders): readable, never writable by others.
    static constexpr unsigned LesbarerOrdner = 0755;
    // Secrets and other people's data: settings, keys, the trust list, stored files, logs.
    static constexpr unsigned GeheimeDatei = 0600;
    // Programs, and files that others may read but never change (unit file, icon, release state).
    static constexpr unsigned Programm = 0755;
    static constexpr unsigned LesbareDatei = 0644;

    // For the start of each program: whatever it and its children (git, builds, agents) make
    // from now on is never writable by group or others, however loose the umask it was started
    // with; a stricter umask stays as it is.
    static void OhneFremdesSchreibenAbJetzt();

    // Creates `ordner` with every missing folder in front of it, each new one with `modus`.
    // Folders that exist keep their mode (and may be links of the operator's); a file at the
    // last component raises EinAusgabeFehler. A new folder is never reached through a link.
    static void LegeOrdnerAn(const std::filesystem::path& ordner, unsigned modus);

    // Opens `datei` for writing, never through a link, created when missing; `zusatz` are further
    // open flags (O_TRUNC empties it, O_APPEND appends, 0 keeps the content for the caller to
    // decide). The file has `modus` once this returns, also when it stood there before with
    // another one. Folders in front must exist. EinAusgabeFehler on failure.
    static Dateideskriptor OeffneZumSchreiben(const std::filesystem::path& datei, unsigned modus,
                                              int zusatz);

    // Opens the folder `pfad` (relative to the folder `bei`, or AT_FDCWD) for its handle: for
    // reading where this account may, else only for its place (O_PATH: a folder it may pass
    // through but not list, as root's 0711), which fstat, the *at calls and the ACL's read take
    // all the same. `zusatz` are further flags (O_NOFOLLOW). Negative with errno set on failure.
    static Dateideskriptor OeffneOrdner(int bei, const std::filesystem::path& pfad, int zusatz = 0);

    // Gives an existing file or folder `modus`, without following a link. EinAusgabeFehler when
    // it is missing, a link, or the mode cannot be set.
    static void Setze(const std::filesystem::path& pfad, unsigned modus);

    // Takes write for group and others from an existing file or folder, without following a
    // link: for copies, which take the mode of their source. EinAusgabeFehler as `Setze`.
    static void OhneFremdesSchreiben(const std::filesystem::path& pfad);

    // Why another account could change `pfad`, with the command that mends it: it belongs to
    // another account than this one or root, others may write it by its mode or its access ACL,
    // or the group may and is not this account's user-private group (GruppeOhneAndere). None
    // when neither holds, or nothing stands there. The entry itself is looked at, not where a
    // link leads. A mend is proposed only where this account may apply it and it harms nothing:
    // never a chown or chmod of another account's entry, nor of root's outside this account's
    // home, never an id this user namespace cannot show; a folder's ACL mend takes the same
    // entries from its default ACL. Where none would do, the text names no command.
    static std::optional<std::string> FremdAenderbar(const std::filesystem::path& pfad);
    // The same for `pfad` and every entry on the way to it from the root: each must belong to
    // this account or root, and no other account may change it or the folder it stands in; in a
    // shared folder with the sticky bit (/tmp) only entries of this account's own or root's
    // count (the folder itself must be this account's or root's: the sticky bit never keeps its
    // owner out). A link on the way is followed and where it leads is checked the same way; a
    // finding beyond a link names the link, and, where nothing else mends it, the removal of this
    // account's own last link of the chain. An entry that cannot be looked at is a finding too.
    // All the findings, naming each file or folder, with their mends together.
    static std::optional<std::string> FremdAenderbarWeg(const std::filesystem::path& pfad);

    // Whether the group is this account's own user-private group, as the account database proves
    // it: this account's primary group, named as the account, listing no other member, and the
    // walk over the accounts lists no other with it as primary group. Any other group, an unknown
    // gid or a look-up that fails hold others. The walk is made once.
    static bool GruppeOhneAndere(gid_t gruppe);

    // Who besides this account and root may write an entry, by its mode and its access ACL, and
    // whom a folder's default ACL lets write what is made in it.
    struct Schreiber {
        // By the mode: everybody may, or the owning group may and is not this account's private
        // group. With an ACL that has a mask the owning group's own entry counts (Gruppe).
        bool Modus = false;
        // The owning group's ACL entry gives write (behind a mask, whatever the mask says) and
        // the group is not the private one: its rights.
        std::optional<unsigned> Gruppe;
        // ACL entries of other accounts, and of groups other than the private one, that give
        // write (a folder: write and search), as "u:61234" or "g:100". They count whatever the
        // mask says: a chmod narrows the mask, and the next chmod widens it again.
        std::vector<std::string> Eintraege;
        // Such entries of ids this user namespace cannot show: no command here can name them.
        std::size_t Ungesehen = 0;
        // Of a folder: default entries that give others write on what is made in it ("d:u:61234").
        // They change nothing of the folder itself, so they make no Schreiber on their own.
        std::vector<std::string> Vorgaben;
        // Why the ACL could not be read; such an entry counts as one others may change.
        std::optional<std::string> Unlesbar;
        // The ACL holds what this reader does not know (setfacl -b mends it), rather than the
        // system keeping it from being read.
        bool InhaltUnlesbar = false;
        bool Ordner = false;

        bool Acl() const { return Gruppe || !Eintraege.empty() || Ungesehen > 0 || Unlesbar.has_value(); }
        explicit operator bool() const { return Modus || Acl(); }
        // What the ACL allows, to follow "„…“ dürfen ": empty without an ACL finding.
        std::string AclText() const;
        // What the default ACL gives others, to follow "„…“ "; empty without such entries.
        std::string VorgabenText() const;
        // The command that takes the ACL's findings away, with the default entries that would be
        // inherited; empty without one, or where no command can (entries that cannot be named).
        std::string AclAbhilfe(const std::filesystem::path& pfad, bool sudo) const;
    };
    // For the entry `info` describes, open as `fd` (any handle, also O_PATH).
    static Schreiber AndereDuerfenSchreiben(const struct stat& info, int fd);
    // For the entry `info` describes at `pfad`, its ACL read without following a link.
    static Schreiber AndereDuerfenSchreiben(const std::filesystem::path& pfad, const struct stat& info);
    // The account database the group rule asks from now on; none puts back the system's.
    static void NimmKontenbuch(std::shared_ptr<const IKontenbuch> buch);
    // Whether the owner `besitzer` is one this user namespace cannot show: the overflow id that
    // stands for every id outside the namespace's map.
    static bool BesitzerUnsichtbar(uid_t besitzer);
    // Whether a mend may change root's entry `pfad`: only below this account's home, where a run
    // with sudo left it; root's entries elsewhere serve other accounts too.
    static bool RootsImHeim(const std::filesystem::path& pfad);
    // The ACL that entries made by the program inherited from their folder goes (the access one
    // and, of a folder, its default one): what the program makes for itself holds no entries for
    // others. EinAusgabeFehler when the system refuses.
    static void OhneGeerbteAcl(int fd, const std::filesystem::path& pfad);

    // For a folder of the program's own that was there before (made by hand under umask 002):
    // when it is this account's, its group may write it but holds no other account, and no other
    // account can change it, it is given `modus` and a line (Hinweiszeile) says so; then true.
    // Anything else stays as it is.
    static bool EngeOrdnerEin(const std::filesystem::path& ordner, unsigned modus);

    // The check of a file holding a secret, before it is read. A missing file passes (false).
    // One that belongs to another account, or that another account may write, raises
    // EinAusgabeFehler (the file counts as unreadable) with a message naming the file and the
    // command that mends it; so does an open that fails for another reason than absence. This
    // account's file that is wider than 0600 is narrowed to it and a line (Hinweiszeile) says so
    // and why; then the answer is true. Root's file that no other account may write is used as
    // it stands. The folder that holds it passes the same rule: one of another account, or that
    // another account may change, is refused; this account's that only its private group may
    // also write loses the group's write, and one whose default ACL gives others write is refused.
    // In a shared folder with the sticky bit (this account's or root's) only this account's own
    // file is used. Another account's file is never handed over: in this account's own folder it is
    // moved aside for a copy, and root's file outside the home gets no command. A folder this account may only pass through (search without read) is
    // checked by a handle that does not list it. A link at the file's name is followed from its
    // folder, and where it leads passes the same rule as the file and its folder; a refusal then
    // names the link. All findings of a file and its folder are named at once.
    static bool PruefeGeheim(const std::filesystem::path& datei);
    // The same check, and the content read from the handle that passed it; none when the file is
    // missing.
    static std::optional<std::string> LiesGeheim(const std::filesystem::path& datei);
};

}  // namespace orvane::plattform
