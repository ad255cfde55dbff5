// CF_HTML blocks as another program puts them on the clipboard or into a drag: the header keys
// are read from the first 512 bytes only and their offsets are checked against the first NUL.
// Nothing may escape, and the text must never be longer than the input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

using namespace orvane::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::vector<std::uint8_t> bytes(daten, daten + groesse);
    const auto html = Formatwandler::HtmlAusCfHtml(&bytes);
    // Each invalid byte may become the three bytes of U+FFFD.
    if (html && html->size() > 3 * groesse) std::abort();
    Formatwandler::Utf16(daten, groesse);
    return 0;
}
