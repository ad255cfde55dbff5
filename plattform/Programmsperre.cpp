/*
 * Takes a non-blocking flock and ties it to an object's lifetime. The winner in Versuche records
 * its process id and keeps the descriptor; a loser reads that id through LiesHalter and gets null.
 * Gib, also run by the destructor, closes the descriptor.
 */
#include "plattform/Programmsperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::plattform {

namespace {

std::optional<pid_t> LiesHalter(const std::filesystem::path& datei) {
    const int fd = ::open(datei.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char puffer[32] = {};
    const auto n = ::read(fd, puffer, sizeof puffer - 1);
    ::close(fd);
    // Empty when the holder has its lock but has not written its id yet.
    if (n <= 0) return std::nullopt;
    auto zahl = Text::LiesGanzzahl(Text::Getrimmt(std::string_view(puffer, static_cast<std::size_t>(n))));
    // The upper bound keeps the cast to pid_t from changing the number.
    if (!zahl || *zahl <= 0 || *zahl > INT32_MAX) return std::nullopt;
    return static_cast<pid_t>(*zahl);
}

}  // namespace

std::unique_ptr<Programmsperre> Programmsperre::Versuche(const std::filesystem::path& datei,
                                                         std::optional<pid_t>* halter) {
    const auto grund = [&](const std::string& ursache) {
        return EinAusgabeFehler("Die Sperre " + datei.string() + " lässt sich nicht anlegen: " + ursache);
    };
    Dateideskriptor fd;
    try {
        if (datei.has_parent_path()) Zugriffsrechte::LegeOrdnerAn(datei.parent_path(), Zugriffsrechte::EigenerOrdner);
        fd.Setze(Zugriffsrechte::OeffneZumSchreiben(datei, Zugriffsrechte::GeheimeDatei, 0).Gib());
    } catch (const EinAusgabeFehler& fehler) {
        throw grund(fehler.what());
    }
    if (::flock(fd.Fd(), LOCK_EX | LOCK_NB) != 0) {
        // flock belongs to the open file description, so a second attempt within the same process
        // is refused too.
        if (errno != EWOULDBLOCK) throw grund(std::strerror(errno));
        if (halter) *halter = LiesHalter(datei);
        return nullptr;
    }
    // Only the holder writes, so a reader never sees a half-written id of another holder.
    const auto pid = std::to_string(::getpid()) + "\n";
    // Without emptying first, "99\n" written over "12345\n" would leave "99\n45\n". If emptying
    // fails, the lock is still held, just without a new id.
    if (::ftruncate(fd.Fd(), 0) == 0) Datei::SchreibeAlles(fd.Fd(), pid.data(), pid.size());
    return std::unique_ptr<Programmsperre>(new Programmsperre(fd.Gib()));
}

Programmsperre::~Programmsperre() { Gib(); }

void Programmsperre::Gib() {
    if (datei_ < 0) return;
    ::close(datei_);
    // Keeps the destructor from closing a reused descriptor number after an explicit Gib.
    datei_ = -1;
}

}  // namespace orvane::plattform
