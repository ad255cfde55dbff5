// What agent programs print: their results, model listings and help texts. The readers never
// fail; only an Antigravity result may raise, and then with one of its two failure texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ki/KiAbo.h"
#include "ki/KiModelle.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

using namespace orvane;
using ki::KiAbo;
using ki::KiModelle;

// Gives the same text to the readers of every listed program and then to the model and help
// readers, so each also meets output meant for another. A broken promise aborts; any other
// exception type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);

    for (const auto& programm : KiAbo::Programme()) {
        try {
            KiAbo::Auswerten(programm.Name, text, "X");
        } catch (const plattform::UngueltigeOperation& f) {
            const std::string_view meldung = f.Meldung();
            // The "X" handed to Auswerten has to come back at the start of the message.
            if (programm.Name != "agy" ||
                !(meldung.starts_with("X meldet einen Fehler: ") || meldung.starts_with("X hat keine Antwort geliefert: ")))
                std::abort();
        }
        // Having no usage is fine, but usage read from the text must not be marked as estimated.
        if (auto nutzung = KiAbo::Nutzung(programm.Name, text); nutzung && nutzung->Geschaetzt) std::abort();
        KiAbo::Tokens(programm.Name, text);
        (void)KiAbo::MitStufe(text);
    }
    KiAbo::Schaetzung(text, text);

    for (const auto& modell : KiModelle::AgyAuswahl(text)) {
        if (!KiModelle::GueltigeKennung(modell.Kennung) || modell.Anzeige.empty() ||
            plattform::Text::Laenge(modell.Anzeige) > 80)
            std::abort();
    }
    // Even empty text must yield at least as many models as ClaudeModelle has.
    if (KiModelle::ClaudeAuswahl(text).size() < KiModelle::ClaudeModelle().size()) std::abort();
    // Finding no levels means no value, not an empty list; one to five pass.
    if (auto stufen = KiModelle::HilfeStufen(text); stufen && (stufen->empty() || stufen->size() > 5)) std::abort();
    (void)KiModelle::AufwandAus(text);
    (void)KiModelle::Anzeige(text, "e");
    return 0;
}
