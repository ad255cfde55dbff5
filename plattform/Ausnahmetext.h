#pragma once

#include <exception>
#include <string>

namespace orvane::plattform {

// The message of a caught exception as a boundary shows it to people: what() of a standard
// exception, "Unbekannter Fehler." for anything else.
class Ausnahmetext {
public:
    static std::string Von(const std::exception_ptr& fehler);
};

}  // namespace orvane::plattform
