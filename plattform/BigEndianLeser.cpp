/*
 * Throws for the header's failed bounds checks.
 */
#include "plattform/BigEndianLeser.h"

namespace orvane::plattform {

// Must never return: the reads index right after `Pruefe`.
void BigEndianLeser::WirfUngueltig(const char* meldung) { throw UngueltigeDaten(meldung); }

}  // namespace orvane::plattform
