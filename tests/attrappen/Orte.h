#pragma once

// Where the tests and benchmarks find their data and the programs they start. A program defines
// the places it uses in sources generated at build time (orvane_orte in cmake/Orvane.cmake), so
// no other source holds a path of the checkout and a second checkout compiles from the cache.

namespace orvane::orte {

extern const char* const Testdaten;             // tests/daten
extern const char* const KiAttrappen;           // the stand-in agent programs
extern const char* const HelferProgramm;
extern const char* const McpProgramm;
extern const char* const WaechterProgramm;
extern const char* const InstalliererProgramm;
extern const char* const InstalliererPruefling;  // the installer with the test key
extern const char* const EinrichtungProgramm;
extern const char* const SystemctlAttrappe;
extern const char* const UiSonde;
extern const char* const CurlSchleife;

}  // namespace orvane::orte
