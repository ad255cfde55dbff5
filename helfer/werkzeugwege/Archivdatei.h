#pragma once

#include "modell/Datensatz.h"

#include <string>

namespace orvane::werkzeugwege {

// One vendor archive to fetch: its file name (the ending decides zip or gzip-compressed tar), its
// address and the digest the vendor publishes, in hexadecimal.
struct Archivdatei {
    std::string Name{};
    std::string Url{};
    std::string Hash{};

    ORVANE_DATENSATZ(Archivdatei, Name, Url, Hash)
};

}  // namespace orvane::werkzeugwege
