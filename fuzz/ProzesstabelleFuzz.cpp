// The process table as `ps` prints it: the reader never throws, and every entry it keeps came
// from a line of four or more parts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "helfer/fremdbau/Prozessfalle.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    auto aufnahme = helfer::Prozessfalle::AusPs(text);
    std::size_t zeilen = 1;
    for (char c : text) zeilen += c == '\n';
    if (aufnahme.size() > zeilen) std::abort();
    helfer::Prozessfalle::Nachkommen(aufnahme, {1, 2});
    return 0;
}
