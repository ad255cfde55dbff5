#pragma once

// The number of threads of this process, from /proc/self/status; -1 where that cannot be read.

namespace orvane::attrappen {

int Faeden();

}  // namespace orvane::attrappen
