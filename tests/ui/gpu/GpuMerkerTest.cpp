// The store that remembers the working backend: its key is a valid memo key, and no key can
// name a file outside the store's folder.
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/eingabe/DateiMerkspeicher.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace orvane::ui {
namespace {

TEST(GpuMerker, SchluesselBleibtImOrdnerDesSpeichers) {
    attrappen::TempOrdner ordner;
    const DateiMerkspeicher speicher(ordner / "Merkspeicher");
    speicher.Schreibe(GpuZusammensetzer::Merkschluessel, "D3D11");
    EXPECT_EQ(speicher.Lies(GpuZusammensetzer::Merkschluessel), "D3D11");
    EXPECT_EQ(speicher.Pfad(GpuZusammensetzer::Merkschluessel).parent_path(), ordner / "Merkspeicher");
    EXPECT_NO_THROW(DateiMerkspeicher::FuerAnwendung("Orvane.UI"));
    for (const char* schluessel : {"../gpu", ".gpu", "gpu/schnittstelle", "..", ""}) {
        SCOPED_TRACE(schluessel);
        try {
            speicher.Schreibe(std::string(schluessel), "Vulkan");
            ADD_FAILURE() << "angenommen";
        } catch (const plattform::ArgumentFehler& fehler) {
            EXPECT_EQ(fehler.Parameter(), "schluessel");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(ordner / "gpu.txt"));
}

}  // namespace
}  // namespace orvane::ui
