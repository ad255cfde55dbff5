/*
 * Feeds raw input events to an input manager so that a menu test can read the settled state right
 * after each call. The pointer and key shorthands end in Sende, which has the event processed and
 * then lays out, so what an event opened has its place before the next one. Setze brings elements
 * into the window, while the free functions build menus and read their entries.
 */
#pragma once

// A window for the menu tests: a window root of 400 × 300 whose content places elements at
// fixed rectangles, with its input manager and clipboard, and shorthands for raw input.

#include <memory>
#include <string>
#include <vector>

#include "tests/attrappen/ui/ZwischenablageAttrappe.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/controls/Textfeldhilfen.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/MenuItem.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/LayoutManager.h"

namespace orvane::ui::test {

// A plain focusable element that takes hits over its rectangle.
class Ziel : public FrameworkElement {
    ORVANE_UI_TYP(Ziel, FrameworkElement)

public:
    Ziel() { SetValue(FocusableProperty(), true); }

protected:
    // Asks for no room of its own; its size comes from the rectangle it is placed in.
    Groesse MeasureOverride(double, double) override { return {}; }
};

struct Menuefenster {
    std::shared_ptr<Kastenwurzel> Inhalt = std::make_shared<Kastenwurzel>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    std::shared_ptr<ZwischenablageAttrappe> Ablage = std::make_shared<ZwischenablageAttrappe>();
    // The time stamped on events from the shorthands. It stands still until Takt is called, so a
    // press and its release carry the same value.
    std::int64_t Zeit = 1000;

    Menuefenster() {
        Inhalt->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Inhalt->SetValue(TextElement::SchriftbibliothekProperty(), DejaVuBibliothek());
        Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Wurzel->SetValue(TextElement::SchriftbibliothekProperty(), DejaVuBibliothek());
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Verwaltung->Zwischenablage = Ablage;
    }
    ~Menuefenster() {
        // Popups are closed while the input manager still lives, and the manager goes before the
        // root, to which it was given a bare pointer. Members of derived structs are already
        // destroyed here, so an open menu has to be reached through the root.
        Wurzel->Ebene().SchliesseAlle();
        Verwaltung.reset();
    }
    template <class T>
    std::shared_ptr<T> Setze(std::shared_ptr<T> e, Rect ort) {
        // Returning the element lets a caller create, place and keep it in one expression, as
        // member initializers do.
        Inhalt->Setze(e, ort);
        Layout();
        return e;
    }
    void Layout() {
        // Several passes let changes made during one pass be taken up by the next.
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), 400, 300);
    }
    void Sende(const EingabeEreignis& e) {
        Verwaltung->Verarbeite(e);
        Layout();
    }
    void Zeiger(EingabeArt art, double x, double y, ZeigerTasten tasten, ZeigerTasten geaendert,
                ZeigerArt geraet = ZeigerArt::Maus, std::uint32_t id = 1, ModifierKeys m = ModifierKeys::None) {
        Sende(EingabeEreignis::Zeiger(art, id, geraet, tasten, geaendert, m, Zeit, x, y, 0.5f));
    }
    void Druecke(double x, double y, ZeigerTasten t = ZeigerTasten::Links, ZeigerArt geraet = ZeigerArt::Maus,
                 std::uint32_t id = 1, ModifierKeys m = ModifierKeys::None) {
        // A press reports the button both as held and as changed, a move reports held buttons with
        // no change, and a release reports a change with nothing held.
        Zeiger(EingabeArt::ZeigerGedrueckt, x, y, t, t, geraet, id, m);
    }
    void Bewege(double x, double y, ZeigerTasten gehalten = ZeigerTasten::Keine, ZeigerArt geraet = ZeigerArt::Maus,
                std::uint32_t id = 1) {
        Zeiger(EingabeArt::ZeigerBewegt, x, y, gehalten, ZeigerTasten::Keine, geraet, id);
    }
    void Lasse(double x, double y, ZeigerTasten t = ZeigerTasten::Links, ZeigerArt geraet = ZeigerArt::Maus,
               std::uint32_t id = 1) {
        Zeiger(EingabeArt::ZeigerLosgelassen, x, y, ZeigerTasten::Keine, t, geraet, id);
    }
    void Klicke(double x, double y, ZeigerTasten t = ZeigerTasten::Links, ModifierKeys m = ModifierKeys::None) {
        // The modifiers go with the press; the release is sent without any.
        Druecke(x, y, t, ZeigerArt::Maus, 1, m);
        Lasse(x, y, t);
    }
    void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
        // Press and release carry the same modifiers, and no event is sent for the modifier key
        // itself.
        Sende(EingabeEreignis::Taste(true, k, m, false, Zeit, 0));
        Sende(EingabeEreignis::Taste(false, k, m, false, Zeit, 0));
    }
    void Takt(std::int64_t zeit) {
        // Set first, so that events sent after the tick carry the new time.
        Zeit = zeit;
        Verwaltung->Takt(zeit);
        Layout();
    }
};

// A context menu with leaf items of the given headers.
inline std::shared_ptr<ContextMenu> Menue(const std::vector<std::string>& koepfe) {
    auto m = std::make_shared<ContextMenu>();
    for (const auto& k : koepfe) {
        auto i = std::make_shared<MenuItem>();
        i->SetzeHeader(Inhalt(k));
        m->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(i)));
    }
    return m;
}

inline MenuItem* Eintrag(const ItemsControl& m, int index) {
    // Asks the generator and not Items, so entries given as plain text are found too. The result
    // is null when the container is no MenuItem, as with a separator.
    return dynamic_cast<MenuItem*>(m.Generator().ContainerFromIndex(index));
}

// The headers as shown, with "-" for separators and "(aus)" for disabled items.
inline std::string Eintraege(const ItemsControl& m) {
    std::string s;
    for (int i = 0; i < m.Items().Count(); ++i) {
        if (!s.empty()) s += "|";
        // Reads elements straight from Items, so no layout is needed. Three entries may give
        // "Neu|-|Ende(aus)".
        auto* e = m.Items().Item(i).Element().get();
        if (auto* item = dynamic_cast<MenuItem*>(e)) {
            const auto kopf = item->AnzeigeKopf();
            s += kopf.AlsText() ? *kopf.AlsText() : "?";
            if (!item->IsEnabled()) s += "(aus)";
        } else {
            s += "-";
        }
    }
    return s;
}

}  // namespace orvane::ui::test
