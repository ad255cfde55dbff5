/*
 * Speaks for one cell by asking the field that owns it, using the cell's index for each query. The
 * field may be gone, so it is looked up anew on each call and tested for null. The two pattern
 * objects hold a reference back to this peer and send their writes through the same check before
 * changing the field.
 */
#include "ui/barriere/SegmentzellePeer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

SegmentzellePeer::SegmentzellePeer(Segmentzelle* owner) : UIElementAutomationPeer(owner) {}

Segmentzelle& SegmentzellePeer::zelle() const { return static_cast<Segmentzelle&>(*Owner()); }
Segmentfeld* SegmentzellePeer::feld() const { return zelle().Feld(); }

bool SegmentzellePeer::nurLesen() const {
    const Segmentfeld* f = feld();
    // A cell without a field counts as read-only, which matches the setters doing nothing in that
    // case.
    return f == nullptr || f->IstSchreibgeschuetzt() || !f->IsEnabled();
}

// The disabled state is tested before write protection, so a field that is both reports being
// disabled.
void SegmentzellePeer::pruefe(const Segmentfeld& f) const {
    ElementNotEnabledException::WennInaktiv(&f, "Wert setzen");
    if (f.IstSchreibgeschuetzt())
        throw ElementNotEnabledException("Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
}

std::string SegmentzellePeer::GetName() const {
    switch (zelle().Art()) {
        case Segmentart::Festtext: return {};
        // The weekday is named by its displayed text, whereas the other kinds below use a fixed
        // label.
        case Segmentart::Wochentag: return feld() != nullptr ? feld()->TextVon(zelle().Index()) : std::string();
        case Segmentart::Tag: return Standardtexte::Text(Standardtext::Tag);
        case Segmentart::Monat:
        case Segmentart::Monatsname: return Standardtexte::Text(Standardtext::Monat);
        case Segmentart::JahrZweistellig:
        case Segmentart::Jahr: return Standardtexte::Text(Standardtext::Jahr);
        case Segmentart::Stunde:
        case Segmentart::Stunde12: return Standardtexte::Text(Standardtext::Stunde);
        case Segmentart::Minute: return Standardtexte::Text(Standardtext::Minute);
        case Segmentart::Sekunde: return Standardtexte::Text(Standardtext::Sekunde);
        case Segmentart::Tageszeit: return Standardtexte::Text(Standardtext::Tageszeit);
    }
    return {};
}

AutomationZustand SegmentzellePeer::GetZustand() const {
    auto z = static_cast<std::uint16_t>(UIElementAutomationPeer::GetZustand());
    // The base focus bits are dropped because focus here follows the field's active index, not the
    // cell element itself. They are set again below only where the field confirms them.
    z &= static_cast<std::uint16_t>(~static_cast<unsigned>(AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert));
    const Segmentfeld* f = feld();
    // Without a field the cell stays neither focusable nor focused.
    if (f == nullptr) return static_cast<AutomationZustand>(z);
    if (Segmente::IstBearbeitbar(zelle().Art())) z |= static_cast<std::uint16_t>(AutomationZustand::Fokussierbar);
    // With the field focused and index 2 active, only the cell of index 2 reports the focus.
    if (f->HatFokus && f->Aktiv() == zelle().Index()) z |= static_cast<std::uint16_t>(AutomationZustand::Fokussiert);
    if (f->IstSchreibgeschuetzt()) z |= static_cast<std::uint16_t>(AutomationZustand::Schreibgeschuetzt);
    return static_cast<AutomationZustand>(z);
}

int SegmentzellePeer::GetPositionInSet() const {
    int anzahl = 0;
    // Position returns the place and writes the set size into its second argument; GetSizeOfSet
    // makes the same call for that size alone.
    return feld() != nullptr ? feld()->Position(zelle().Index(), anzahl) : 0;
}

int SegmentzellePeer::GetSizeOfSet() const {
    int anzahl = 0;
    if (feld() != nullptr) feld()->Position(zelle().Index(), anzahl);
    return anzahl;
}

void SegmentzellePeer::SetFocus() {
    // Focus moves by making this segment the field's active one; a cell without a field ignores
    // the request.
    if (Segmentfeld* f = feld()) f->Aktiviere(zelle().Index());
}

void* SegmentzellePeer::GetPattern(PatternInterface id) {
    // Fixed text and other segments that cannot be edited skip both value patterns and get only
    // what the base offers.
    if (Segmente::IstBearbeitbar(zelle().Art())) {
        // Hands out a member object, so the pointer is valid only as long as this peer lives.
        if (id == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(&zahl_);
        if (id == PatternInterface::Value) return static_cast<IValueProvider*>(&text_);
    }
    return UIElementAutomationPeer::GetPattern(id);
}

double SegmentzellePeer::Zahlwert::Value() const {
    const Segmentfeld* f = peer_.feld();
    return f != nullptr ? f->Zahl(peer_.zelle().Index()) : 0;
}

double SegmentzellePeer::Zahlwert::Minimum() const {
    const Segmentfeld* f = peer_.feld();
    return f != nullptr ? f->Bereich(peer_.zelle().Index()).Min : 0;
}

double SegmentzellePeer::Zahlwert::Maximum() const {
    const Segmentfeld* f = peer_.feld();
    return f != nullptr ? f->Bereich(peer_.zelle().Index()).Max : 0;
}

void SegmentzellePeer::Zahlwert::SetValue(double wert) {
    Segmentfeld* f = peer_.feld();
    if (f == nullptr) return;
    // Runs before the finiteness test, so a disabled or write-protected field throws even for a
    // value that would be ignored.
    peer_.pruefe(*f);
    if (!std::isfinite(wert)) return;
    constexpr double unten = std::numeric_limits<std::int32_t>::min();
    constexpr double oben = std::numeric_limits<std::int32_t>::max();
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. 2.5 becomes 2, 3.5 becomes 4, and 1e12 becomes 2147483647. The limits here are
    // those of the integer type, not the segment's own Min and Max.
    f->SetzeSegment(peer_.zelle().Index(), static_cast<int>(std::clamp(std::nearbyint(wert), unten, oben)));
}

std::string SegmentzellePeer::Textwert::Value() const {
    const Segmentfeld* f = peer_.feld();
    return f != nullptr ? f->TextVon(peer_.zelle().Index()) : std::string();
}

void SegmentzellePeer::Textwert::SetValue(const std::string& wert) {
    Segmentfeld* f = peer_.feld();
    if (f == nullptr) return;
    peer_.pruefe(*f);
    // The text is passed on unparsed; its interpretation is left to the field.
    f->SetzeSegmentText(peer_.zelle().Index(), wert);
}

}  // namespace orvane::ui
