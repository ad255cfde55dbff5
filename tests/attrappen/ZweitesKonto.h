#pragma once

// Another account on this computer, for the tests that show what it can and cannot do to the
// operator's files, folders and local interface. The tests run as root in CI: root can act as
// any numeric id in a child process, with no entry in the user database needed. Elsewhere the
// tests that need it skip with the reason that Hindernis gives.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::attrappen {

class ZweitesKonto {
public:
    // Why no second account can act here, or empty when one can.
    static std::string Hindernis();
    static uid_t Uid();
    static gid_t Gid();
    // A group that the user database says holds an account other than root (one whose primary
    // group it is), as the groups of a shared set-up; none on a computer without such an account.
    static std::optional<gid_t> GruppeMitAnderen();
    // The operator's own user-private group: its primary group, named as the account (root's
    // group when the tests run as root).
    static gid_t LeereGruppe();
    // A group the database has but whose holders the walk over the accounts does not list, and
    // which is not the operator's: how a shared primary group of a directory service (enumeration
    // off) looks. None when the database has no such group.
    static std::optional<gid_t> GruppeOhneListe();
    // A gid that no group entry has.
    static gid_t UnbekannteGruppe();
    // The groups the checks must take as open to others: GruppeMitAnderen, UnbekannteGruppe and
    // GruppeOhneListe, those the database has.
    static std::vector<gid_t> OffeneGruppen();

    // Runs the function in a child process as the other account (its id, its group, no
    // supplementary groups) and returns its exit code (1 when an exception left the function);
    // -1 when the child ended by a signal or could not take on the account. `uid` names another
    // account instead (a system account below the login range, say), with a group of the same id.
    static int Laufe(const std::function<int()>& tat);
    static int Laufe(const std::function<int()>& tat, uid_t uid);
    // Runs the function as Laufe does and returns the text it gave; none when the child failed.
    static std::optional<std::string> Text(const std::function<std::string()>& tat);
    static std::optional<std::string> Text(const std::function<std::string()>& tat, uid_t uid);

    struct Ergebnis {
        int Code = -1;
        std::string Ausgabe;  // standard output and standard error together
    };
    // Runs a program (searched in PATH) as the other account in the folder "/".
    static Ergebnis Befehl(const std::vector<std::string>& argumente);
};

}  // namespace orvane::attrappen
