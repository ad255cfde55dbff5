#pragma once

// The system kind the setup program believes it runs on: it picks the locations, the program
// search and the registration. Any value other than Windows and MacOs counts as Linux.

namespace orvane::einrichtung {

struct Systemart {
    static constexpr int Windows = 0;
    static constexpr int MacOs = 1;
    static constexpr int Linux = 2;
    // This build.
    static constexpr int Aktuell = Linux;
};

}  // namespace orvane::einrichtung
