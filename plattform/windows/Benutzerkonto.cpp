/*
 * Joins the host name and the login name with a backslash; a failed look-up leaves its part empty,
 * and the backslash is there regardless.
 */
#include "plattform/windows/Benutzerkonto.h"

#include <pwd.h>
#include <unistd.h>

namespace orvane::plattform::windows {

std::string Benutzerkonto::Name() {
    char rechner[256] = {};
    if (::gethostname(rechner, sizeof rechner - 1) != 0) rechner[0] = '\0';
    const passwd* eintrag = ::getpwuid(::getuid());
    const std::string benutzer = eintrag != nullptr && eintrag->pw_name != nullptr ? eintrag->pw_name : "";
    return std::string(rechner) + "\\" + benutzer;
}

}  // namespace orvane::plattform::windows
