// DROPFILES blocks as another program hands them over in a drop: the bytes become a global
// memory block of the stand-in desktop, whose DragQueryFileW reads the head and the path list,
// and the reader caps the count and skips empty and overlong paths. Nothing may escape, and no
// path may be empty or longer than 32,767 units.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "plattform/windows/OleAttrappe.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static plattform::Win32Attrappe w32;
    static plattform::OleAttrappe ole{w32};
    static const bool gebunden = (ui::Importbindung::SetzeSystem(&ole), true);
    (void)gebunden;
    const auto block = ole.Block(std::vector<std::uint8_t>(daten, daten + groesse));
    const auto pfade = ui::Formatwandler::Hdroppfade(block, 64);
    if (pfade.size() > 64) std::abort();
    for (const auto& p : pfade)
        if (p.empty() || p.size() > ui::Formatwandler::Pfadlaenge) std::abort();
    ole.GlobalFree(block);
    return 0;
}
