#pragma once

// The argument checks the drawing model shares: a missing argument and a value out of range,
// each naming the parameter.

#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui {

[[noreturn]] void FehltArgument(const std::string& parameter);
[[noreturn]] void AusserhalbBereich(const std::string& parameter, const std::string& meldung = {});

}  // namespace orvane::ui
