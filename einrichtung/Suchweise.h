#pragma once

#include <string>
#include <vector>

namespace orvane::einrichtung {

// How `Finde` walks PATH on one kind of system.
struct Suchweise {
    char ListenTrenner = ':';
    // Appended to the name in this order in each folder; "" tries the bare name.
    std::vector<std::string> Endungen{};
    // Double quotes around an entry are removed.
    bool OhneAnfuehrung = false;
    // Only files with an execute permission count.
    bool NurAusfuehrbare = false;

    // ";", quotes removed, ".exe", ".cmd", ".bat", then the bare name.
    static const Suchweise& Windows();
    // ":", the bare name, executable files.
    static const Suchweise& Linux();
    static const Suchweise& Fuer(int systemart);
};

}  // namespace orvane::einrichtung
