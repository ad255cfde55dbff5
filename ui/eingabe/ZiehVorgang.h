#pragma once

// One running drag. It follows the pointer (or the host's drag position for a drag from another
// application), finds the element under the point that accepts drops, raises the drag events
// there, lets the handlers choose the effect, tells the input manager which cursor to show and
// ends exactly once with one effect. An internal drag can be handed to the host's drag-out
// service when the pointer leaves the window; the host may complete it on any thread, and the
// end always runs on the window's dispatcher.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/ModifierKeys.h"
#include "ui/grafik/Point.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {

class OverlayEintrag;
class DataObject;
class EingabeVerwaltung;
class IHostZiehen;
class RoutedEvent;
class UIElement;

class ZiehVorgang : public std::enable_shared_from_this<ZiehVorgang> {
public:
    using BeendetHandler = std::function<void(ZiehVorgang&, DragDropEffects)>;

    // `zeigerId` is the pointer of an internal drag; a host drag has none.
    ZiehVorgang(EingabeVerwaltung* verwaltung, UIElement* quelle, std::shared_ptr<DataObject> daten,
                DragDropEffects erlaubt, std::optional<std::uint32_t> zeigerId, UIElement* vorschau);

    EingabeVerwaltung* Verwaltung() const { return verwaltung_; }
    UIElement* Quelle() const { return quelle_; }
    const std::shared_ptr<DataObject>& Daten() const { return daten_; }
    void SetzeDaten(std::shared_ptr<DataObject> daten) { daten_ = std::move(daten); }
    DragDropEffects Erlaubt() const { return erlaubt_; }
    std::optional<std::uint32_t> ZeigerId() const { return zeigerId_; }
    UIElement* Vorschau() const { return vorschau_; }
    // The overlay entry that shows the drag image, or none.
    const std::shared_ptr<OverlayEintrag>& Abbild() const { return abbild_; }
    UIElement* Ziel() const { return ziel_; }
    DragDropEffects Effekt() const { return effekt_; }
    DragDropEffects Ergebnis() const { return ergebnis_; }
    ModifierKeys Modifikatoren() const { return modifikatoren_; }
    Point Position() const { return position_; }
    bool Aktiv() const { return aktiv_; }
    bool Uebergeben() const { return uebergeben_; }
    // Completes with `Ergebnis`; continuations run on the dispatcher of the thread that asks.
    Erwartung<DragDropEffects> Fertig() const { return zusage_.GibErwartung(); }
    BeendetHandler Beendet;

    void Bewege(ModifierKeys modifikatoren, double x, double y);
    void Lasse(ModifierKeys modifikatoren, double x, double y);
    void Abbrechen();
    bool Uebergib(IHostZiehen* host);
    std::shared_ptr<Cursor> Zeiger() const;

    // The preset effect from the modifiers, and the first effect of a set (Move, Copy, Link).
    DragDropEffects Vorgabe() const;
    static DragDropEffects Erste(DragDropEffects menge);

private:
    DragDropEffects melde(UIElement* ziel, const RoutedEvent* vorschau, const RoutedEvent* blase);
    UIElement* zielBei(double x, double y);
    void ende(DragDropEffects effekt);
    void schliesseAbbild();

    EingabeVerwaltung* verwaltung_;
    UIElement* quelle_;
    std::shared_ptr<DataObject> daten_;
    DragDropEffects erlaubt_;
    std::optional<std::uint32_t> zeigerId_;
    UIElement* vorschau_;
    std::shared_ptr<OverlayEintrag> abbild_;
    UIElement* ziel_ = nullptr;
    DragDropEffects effekt_ = DragDropEffects::None;
    DragDropEffects ergebnis_ = DragDropEffects::None;
    ModifierKeys modifikatoren_ = ModifierKeys::None;
    Point position_;
    bool aktiv_ = true;
    bool uebergeben_ = false;
    Zusage<DragDropEffects> zusage_;
};

// Starts a drag from an element under a held pointer button.
class DragDrop {
public:
    static std::shared_ptr<ZiehVorgang> DoDragDrop(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                                   DragDropEffects erlaubt, UIElement* vorschau = nullptr);
};

}  // namespace orvane::ui
