// Display texts built from outside text: a link target's display form, a path shortened to a
// width and a content string format. None may raise; the display form never shows what follows
// the user name, and a shortened path stays within its width or is the ellipsis alone.
#include <algorithm>
#include <any>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/controls/Hyperlink.h"
#include "ui/controls/Pfadkuerzung.h"
#include "ui/controls/Textformat.h"
#include "ui/eingabe/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace orvane::ui;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);

    const std::string anzeige = Hyperlink::Zieladresse(text);
    // Only an absolute address (a scheme of letters, digits, '+', '-' and '.') is taken apart; any
    // other text is shown as it stands.
    const auto schema = text.find("://");
    const bool absolut = schema != std::string::npos && schema > 0 &&
                         std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(schema), [](char c) {
                             return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                         });
    const auto at = text.find('@', schema == std::string::npos ? 0 : schema);
    if (absolut && at != std::string::npos && text.find_first_of("/?#", schema + 3) > at) {
        const auto doppel = text.find(':', schema + 3);
        const std::string passwort = doppel < at ? text.substr(doppel, at - doppel + 1) : "";
        // The host holds no slash, so the first "://" of the display form is the scheme's.
        const auto stelle = anzeige.find("://");
        const std::string autoritaet =
            stelle == std::string::npos ? anzeige : anzeige.substr(stelle, anzeige.find('/', stelle + 3) - stelle);
        if (passwort.size() > 2 && autoritaet.find(passwort) != std::string::npos) std::abort();
    }

    const double breite = groesse % 40;
    auto laenge = [](const std::string& s) { return static_cast<double>(utf16::Aus(s).size()); };
    const std::string kurz = Pfadkuerzung::Kuerze(text, laenge, breite);
    if (kurz != text && laenge(kurz) > breite && kurz != "\u2026") std::abort();

    (void)Textformat::Formatiere(text, std::any(3.5));
    (void)Textformat::Formatiere(Textformat::Zusammengesetzt(text), std::any(42));
    return 0;
}
