/*
 * Forwards a signal to kill(2), keeping the sign of the id.
 */
#include "helfer/fremdbau/Gruppenlauf.h"

#include <csignal>
#include <sys/types.h>

namespace orvane::helfer {

void Gruppenlauf::Signal(std::int32_t pid, int signal) { ::kill(static_cast<pid_t>(pid), signal); }

}  // namespace orvane::helfer
