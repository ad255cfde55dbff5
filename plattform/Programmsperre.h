#pragma once

// One running copy of a program per account: an exclusive lock (flock, never waited for) on a file
// in a folder of the account's own, such as its data or settings folder. Not in the runtime or
// temporary folder: those follow XDG_RUNTIME_DIR and TMPDIR, so two copies started with different
// environments would each find a lock of their own, and one set to a shared folder such as /tmp
// would let another account's file stop the program. The holder writes its process id into the
// file, so that a second copy can name it. The lock goes with the process, so a crashed holder
// never blocks the next one.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace orvane::plattform {

class Programmsperre {
public:
    // The lock, or none when another process holds it; then `halter` (when given) gets that
    // process's id, none when the file does not name one. The folder is made (for the owner
    // alone) when missing. A lock file that cannot be made or opened raises EinAusgabeFehler with
    // its path and the cause.
    static std::unique_ptr<Programmsperre> Versuche(const std::filesystem::path& datei,
                                                    std::optional<pid_t>* halter = nullptr);
    ~Programmsperre();
    Programmsperre(const Programmsperre&) = delete;
    Programmsperre& operator=(const Programmsperre&) = delete;
    // Releases the lock; a second call does nothing.
    void Gib();

private:
    explicit Programmsperre(int datei) : datei_(datei) {}
    int datei_ = -1;
};

}  // namespace orvane::plattform
