// Under AddressSanitizer the leak check of this program runs once every test has ended, instead
// of at exit: by then the exit handlers of the graphics drivers are ending their worker threads,
// and the checker, which stops every thread to scan it, crashed on one of them while it exited
// (on a loaded machine). After the tests the drivers' threads are idle, and what the program's
// statics still hold is reachable, as it would be at exit.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_MIT_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_MIT_LSAN 1
#endif
#endif

#ifdef ORVANE_MIT_LSAN
#include <sanitizer/lsan_interface.h>

namespace {

class Leckpruefung : public testing::Environment {
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

const auto* const leckpruefung = testing::AddGlobalTestEnvironment(new Leckpruefung);

}  // namespace
#endif
