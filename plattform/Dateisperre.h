#pragma once

// An advisory lock between processes (flock on a lock file of its own). Files that several
// programs change by read, change and write (the trust list, the key file) are replaced through
// a rename, so the lock cannot live on the file itself: it lives on a neighbour that is never
// replaced. The lock is exclusive, held from construction until destruction, and is released by
// the system when the process ends, so a crashed holder never blocks the others.

#include <filesystem>

namespace orvane::plattform {

class Dateisperre {
public:
    // Creates the lock file (and its folder) when missing and waits until the lock is free.
    // Failures raise EinAusgabeFehler.
    explicit Dateisperre(const std::filesystem::path& sperrdatei);
    ~Dateisperre();
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;

private:
    int fd_ = -1;
};

}  // namespace orvane::plattform
