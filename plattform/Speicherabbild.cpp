/*
 * Maps the start of an open file read-only, turns a failed mmap into an exception chosen by errno,
 * and passes the mapping between objects so that one owner unmaps it.
 */
#include "plattform/Speicherabbild.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::plattform {

// A length of 0 makes mmap fail with EINVAL, so it ends in EinAusgabeFehler.
Speicherabbild Speicherabbild::Bilde(int fd, std::size_t laenge) {
    void* p = ::mmap(nullptr, laenge, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
        const int fehler = errno;
        const std::string text = "Abbilden der Datei gescheitert: " + std::string(std::strerror(fehler));
        if (fehler == EACCES || fehler == EPERM) throw ZugriffVerweigert(text);
        if (fehler == ENODEV) throw NichtUnterstuetzt(text);
        throw EinAusgabeFehler(text);
    }
    Speicherabbild abbild;
    abbild.adresse_ = p;
    abbild.laenge_ = laenge;
    return abbild;
}

Speicherabbild& Speicherabbild::operator=(Speicherabbild&& o) noexcept {
    if (this != &o) {
        // The old mapping goes before its address is overwritten; `o` is emptied afterwards so its
        // destructor unmaps nothing.
        Gib();
        adresse_ = o.adresse_;
        laenge_ = o.laenge_;
        o.adresse_ = nullptr;
        o.laenge_ = 0;
    }
    return *this;
}

void Speicherabbild::Gib() noexcept {
    if (adresse_ != nullptr) ::munmap(adresse_, laenge_);
    adresse_ = nullptr;
    laenge_ = 0;
}

}  // namespace orvane::plattform
