#include <string>
#include <vector>

#include "plattform/Abschaltsignal.h"
#include "helfer/HelferStart.h"

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the blocked shutdown signals.
    orvane::plattform::Abschaltsignal::Sperre();
    return orvane::helfer::HelferStart::Laufe(std::vector<std::string>(argv + 1, argv + argc));
}
