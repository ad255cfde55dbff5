// Display texts built from outside text: a link target's display form, a path shortened to a
// width and a content string format. None may raise; the display form never shows what follows
// the user name, and a shortened path stays within its width or is the ellipsis alone.
#include <cstdint>
#include <cstdlib>
#include <any>
#include <string>

#include "ui/controls/Hyperlink.h"
#include "ui/controls/Pfadkuerzung.h"
#include "ui/controls/Textformat.h"
#include "ui/eingabe/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace orvane::ui;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);

    const std::string anzeige = Hyperlink::Zieladresse(text);
    const auto schema = text.find("://");
    const auto at = text.find('@', schema == std::string::npos ? 0 : schema);
    if (schema != std::string::npos && at != std::string::npos && text.find_first_of("/?#", schema + 3) > at) {
        const auto doppel = text.find(':', schema + 3);
        const std::string passwort = doppel < at ? text.substr(doppel, at - doppel + 1) : "";
        const auto stelle = anzeige.rfind("://");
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
