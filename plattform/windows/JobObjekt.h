#pragma once

// A job object: a kernel-kept set of processes that a build step and everything it starts belong
// to. Closing the last handle ends every process still in it (the job is made kill-on-close).
//
// This machine has no job objects. `JobObjekt::UmGruppe` gives the Linux counterpart: the process
// group that every child of plattform::Prozess leads. Processes that leave the group on purpose
// (setsid, setpgid) are out of its reach, which is why the process trap does not rely on it alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace orvane::plattform::windows {

class JobObjekt {
public:
    virtual ~JobObjekt() = default;
    // The number of processes still in the job; none when the query fails.
    virtual std::optional<std::uint32_t> AktiveProzesse() const = 0;
    // Ends every process in the job with the exit code.
    virtual void Beende(std::uint32_t code) = 0;
    // Closes the handle: kill-on-close ends what is still in the job. Idempotent.
    virtual void Schliesse() = 0;

    // The job of the process group led by `gruppe`.
    static std::unique_ptr<JobObjekt> UmGruppe(pid_t gruppe);
};

}  // namespace orvane::plattform::windows
