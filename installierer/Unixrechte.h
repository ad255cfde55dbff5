#pragma once

#include <chrono>
#include <string_view>

#include "plattform/Prozess.h"

namespace orvane::installierer {

class Unixrechte {
public:
    // Waits for the started process in steps of 200 ms and returns its exit code. After more than
    // `frist` the process is ended with its whole tree and AbbruchFehler (time-out) "<dateiname>
    // antwortete nicht innert <sekunden> s." is raised. A null process raises ArgumentFehler "p".
    static int Warte(plattform::Prozess* p, std::chrono::milliseconds frist, std::string_view dateiname);
};

}  // namespace orvane::installierer
