#include "plattform/Dateisperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::plattform {

Dateisperre::Dateisperre(const std::filesystem::path& sperrdatei) {
    // Locks sit beside the files they guard (keys, the trust list): a folder made for them is the
    // owner's alone. When it cannot be made, the open below says why.
    if (sperrdatei.has_parent_path()) {
        try {
            Zugriffsrechte::LegeOrdnerAn(sperrdatei.parent_path(), Zugriffsrechte::EigenerOrdner);
        } catch (const EinAusgabeFehler&) {
        }
    }
    fd_ = ::open(sperrdatei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw EinAusgabeFehler("Die Sperrdatei " + sperrdatei.string() + " lässt sich nicht öffnen (" +
                               std::strerror(errno) + ").");
    int ergebnis;
    do {
        ergebnis = ::flock(fd_, LOCK_EX);
    } while (ergebnis != 0 && errno == EINTR);
    if (ergebnis != 0) {
        auto meldung = std::string(std::strerror(errno));
        ::close(fd_);
        throw EinAusgabeFehler("Die Sperrdatei " + sperrdatei.string() + " lässt sich nicht sperren (" + meldung +
                               ").");
    }
}

Dateisperre::~Dateisperre() {
    // Closing the only descriptor of this open file releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvane::plattform
