#pragma once

// The account running this process as Windows names it: domain (or computer) name, a backslash
// and the user name. This machine has no domain: the stand-in takes the host name and the login
// name of the process's user.

#include <string>

namespace orvane::plattform::windows {

class Benutzerkonto {
public:
    static std::string Name();
};

}  // namespace orvane::plattform::windows
