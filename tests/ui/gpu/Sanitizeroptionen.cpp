// Under AddressSanitizer this program runs without the leak checker. To scan for leaks it stops
// every thread of the process, and on a loaded machine it crashed ("Tracer caught signal 11")
// while it stopped the threads the software GPU driver starts for a context made outside our
// device, whether it ran at exit or right after the last test. The address checks stay on.

#include "tests/attrappen/Sanitizer.h"

#ifdef ORVANE_MIT_ASAN
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
