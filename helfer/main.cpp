#include <string>
#include <vector>

#include "helfer/Abschaltsignal.h"
#include "helfer/HelferStart.h"

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the blocked shutdown signals.
    orvane::helfer::Abschaltsignal::Sperre();
    return orvane::helfer::HelferStart::Laufe(std::vector<std::string>(argv + 1, argv + argc));
}
