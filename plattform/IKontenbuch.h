#pragma once

// What the checks of who may change a file ask of the account database: single look-ups by id
// and by name, and the walk over all accounts. With a directory service behind it (enumeration
// off, as it ships), the walk lists only the local accounts: what it lists proves something, what
// it leaves out proves nothing.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::plattform {

class IKontenbuch {
public:
    struct Konto {
        std::string Name;
        uid_t Uid = 0;
        // The primary group.
        gid_t Gid = 0;
    };
    struct Gruppe {
        std::string Name;
        // The names the group lists as members (not the accounts whose primary group it is).
        std::vector<std::string> Mitglieder;
    };

    virtual ~IKontenbuch() = default;
    // None when the database does not know the id or name, or cannot be asked.
    virtual std::optional<Konto> KontoMitNummer(uid_t uid) const = 0;
    virtual std::optional<Konto> KontoMitNamen(const std::string& name) const = 0;
    virtual std::optional<Gruppe> GruppeMitNummer(gid_t gid) const = 0;
    // Every account the walk lists.
    virtual std::vector<Konto> Alle() const = 0;
};

}  // namespace orvane::plattform
