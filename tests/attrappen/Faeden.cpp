#include "tests/attrappen/Faeden.h"

#include <fstream>
#include <string>

namespace orvane::attrappen {

int Faeden() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with("Threads:")) return std::stoi(zeile.substr(8));
    return -1;
}

}  // namespace orvane::attrappen
