/*
 * Judges a release's probation purely from the values passed in; it reads no clock and changes
 * nothing.
 */
#include "modell/ressourcen/Probezeit.h"

namespace orvane::modell {

Probeurteil Probezeit::Beurteile(const modell::Probe& probe, bool schonGeantwortet, bool antwortet,
                                 const plattform::DatumZeit& jetzt,
                                 std::optional<plattform::DatumZeit> letzteAntwort) const {
    auto seitdem = jetzt - probe.Seit;
    if (!antwortet) {
        if (!schonGeantwortet && seitdem >= Antwortfrist) return Probeurteil::Stumm;
        // Without `letzteAntwort` an earlier answerer stays Offen. By default, three silent
        // minutes make it Stumm.
        if (schonGeantwortet && letzteAntwort && jetzt - *letzteAntwort >= Antwortfrist) return Probeurteil::Stumm;
    }
    return antwortet && seitdem >= Dauer ? Probeurteil::Bestanden : Probeurteil::Offen;
}

// No probation means no limit, hence false.
bool Probezeit::ZuVieleAbstuerze(const std::optional<modell::Probe>& probe) const {
    return probe && probe->Abstuerze >= Absturzgrenze;
}

}  // namespace orvane::modell
