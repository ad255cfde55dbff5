#include "waechter/Einzig.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"

namespace orvane::waechter {

std::unique_ptr<Einzig> Einzig::Versuche(std::string_view name) {
    // Without a runtime folder the lock goes into the account's own temporary folder: in the
    // shared one a file of that name that another account made would stop this watchdog, and
    // two accounts would share one lock.
    const char* laufzeit = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path ordner = laufzeit && *laufzeit == '/' ? std::filesystem::path(laufzeit)
                                                                 : plattform::Privattemp::Wurzel();
    auto pfad = ordner / std::string(name);
    int datei = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (datei < 0) throw plattform::EinAusgabeFehler("Die Sperre " + pfad.string() + " lässt sich nicht anlegen.");
    if (::flock(datei, LOCK_EX | LOCK_NB) != 0) {
        ::close(datei);
        return nullptr;
    }
    return std::unique_ptr<Einzig>(new Einzig(datei));
}

Einzig::~Einzig() { Dispose(); }

void Einzig::Dispose() {
    if (datei_ < 0) return;
    ::close(datei_);
    datei_ = -1;
}

}  // namespace orvane::waechter
