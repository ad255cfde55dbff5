/*
 * Supplies the item-list tests with numbered text items, simple item sources and a ready window
 * around a list box. The sources differ in what they offer: one can be indexed and changed, the
 * other only walked from the front. The window joins list, root and input manager, turns short
 * calls such as a key or a click on a row into input events, and lays out after each of them. A
 * test therefore fills the list, calls the layout once, and can then send events and read the
 * selection.
 */
#pragma once

// Shared pieces of the item-list tests: texts as items, a notice log and a plain source.

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/IIndexierbareListe.h"
#include "ui/controls/ItemCollection.h"
#include "ui/controls/ItemsControl.h"

namespace orvane::ui::test {

// Texts(3) style lists read e0, e1, e2, so a text tells the original index after moves. A negative
// count would turn huge in the cast and make reserve throw.
inline std::vector<Inhalt> Texte(int n, const std::string& vor = "e") {
    std::vector<Inhalt> v;
    v.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v.emplace_back(vor + std::to_string(i));
    return v;
}

// "Add@3", "Remove@0", "Reset" per notice.
struct Notizen {
    std::vector<std::string> Zeilen;
    // Captures this object, so a copy of the handler writes into these lines and must not be
    // called after their end. The test registers it with a source itself.
    IMeldendeQuelle::Handler Handler = MacheRueckruf<void(const IElementQuelle*, const NotifyCollectionChangedEventArgs&)>(
        [this](const IElementQuelle*, const NotifyCollectionChangedEventArgs& n) {
            // Indexed by the number of the action, so the order must match the enumeration.
            static const char* namen[] = {"Add", "Remove", "Replace", "Move", "Reset"};
            std::string z = namen[static_cast<int>(n.Action)];
            if (n.Action == NotifyCollectionChangedAction::Add) z += "@" + std::to_string(n.NewStartingIndex);
            if (n.Action == NotifyCollectionChangedAction::Remove) z += "@" + std::to_string(n.OldStartingIndex);
            Zeilen.push_back(z);
        });
};

// An indexable list with settable flags and count, for sources that are not observable.
class FesteListe : public IIndexierbareListe {
public:
    // The flag only changes what IsFixedSize reports; Insert and RemoveAt work either way.
    explicit FesteListe(std::vector<Inhalt> e, bool fest = true) : Elemente(std::move(e)), Fest(fest) {}
    std::vector<Inhalt> Elemente;
    bool Fest;
    // Other values are returned as they stand, even -1, so a test can report a count that does not
    // match the elements.
    int Zaehlung = -2;  // -2: the real count
    int Count() const override { return Zaehlung == -2 ? static_cast<int>(Elemente.size()) : Zaehlung; }
    // Throws std::out_of_range for a bad index, also a negative one, which becomes huge in the
    // cast. It goes by the real elements, not by the reported count.
    Inhalt Item(int i) const override { return Elemente.at(static_cast<std::size_t>(i)); }
    // The first of several equal items wins.
    int IndexOf(const Inhalt& e) const override {
        for (std::size_t i = 0; i < Elemente.size(); ++i)
            if (Elemente[i] == e) return static_cast<int>(i);
        return -1;
    }
    // The index is not checked: it must lie between 0 and the size, where the size appends.
    void Insert(int i, Inhalt e) override { Elemente.insert(Elemente.begin() + i, std::move(e)); }
    void RemoveAt(int i) override { Elemente.erase(Elemente.begin() + i); }
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return Fest; }
};

// A source that can only be walked.
class Folge : public IElementQuelle {
public:
    explicit Folge(std::vector<Inhalt> e) : Elemente(std::move(e)) {}
    std::vector<Inhalt> Elemente;
    // Ends as soon as the callback returns false. The callback must not change the elements while
    // the loop walks them.
    void Durchlaufe(const std::function<bool(const Inhalt&)>& weiter) const override {
        for (const auto& e : Elemente)
            if (!weiter(e)) return;
    }
};

// An item without text yields "?", so a comparison fails visibly instead of reading an absent
// text.
inline std::string Text(const Inhalt& i) { return i.AlsText() ? *i.AlsText() : "?"; }

// Joins the items with commas, as in "e0,e3,e1", to compare a whole order at once.
inline std::string Folgetext(const ItemCollection& c) {
    std::string s;
    for (int i = 0; i < c.Count(); ++i) s += (i ? "," : "") + Text(c.Item(i));
    return s;
}

}  // namespace orvane::ui::test

#include "ui/controls/DataTemplate.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/VirtualizingStackPanel.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/LayoutManager.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"

namespace orvane::ui::test {

// Rows without text: every item shows a box of 50 × `Hoehe(index)`.
class Kastenvorlage : public DataTemplate {
public:
    // Receives the item itself and is asked when a row is built, so a later change affects only
    // rows built afterwards.
    std::function<double(const Inhalt&)> Hoehe = [](const Inhalt&) { return 20.0; };
    std::shared_ptr<UIElement> Erzeuge(const Inhalt& i) const override { return std::make_shared<Kasten>(50, Hoehe(i)); }
    bool Behaelt(const UIElement&) const override { return false; }
};

// A list box alone in a window root with its input manager; rows 20 high unless told otherwise.
// An empty theme keeps the list's own row template, so no theme look changes the rows.
struct Listenfenster {
    std::shared_ptr<ListBox> Liste = std::make_shared<ListBox>();
    std::shared_ptr<Kastenvorlage> Vorlage = std::make_shared<Kastenvorlage>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    double Breite, Hoehe;

    explicit Listenfenster(double b = 200, double h = 200) : Breite(b), Hoehe(h) {
        Liste->SetValue(ItemsControl::ItemTemplateProperty(), std::shared_ptr<const DataTemplate>(Vorlage));
        Liste->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Wurzel = std::make_shared<Fensterwurzel>(Liste);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    }
    // The input manager holds a plain pointer to the root and therefore goes first.
    ~Listenfenster() { Verwaltung.reset(); }
    void Layout() {
        // Several passes let follow-up work settle, such as a new scroll offset or a pending
        // focus.
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), Breite, Hoehe);
    }
    // Needs a finished layout and a virtualizing panel as host, since the cast is not checked.
    VirtualizingStackPanel& Panel() const { return *dynamic_cast<VirtualizingStackPanel*>(Liste->Host()); }
    void Sende(const EingabeEreignis& e) {
        Verwaltung->Verarbeite(e);
        Layout();
    }
    void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
        Sende(EingabeEreignis::Taste(true, k, m, false, 0, 0));
        Sende(EingabeEreignis::Taste(false, k, m, false, 0, 0));
    }
    void Zeiger(EingabeArt art, double x, double y, ZeigerTasten tasten, ZeigerTasten geaendert,
                ModifierKeys m = ModifierKeys::None) {
        Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, m, 0, x, y, 0.5f));
    }
    void Klicke(int zeile, ModifierKeys m = ModifierKeys::None) {
        // Middle of a row 20 high, moved by the scroll offset: row 12 at offset 200 gives 50. The
        // row must already be in view.
        const double y = zeile * 20.0 + 10 - Panel().Offset();
        Zeiger(EingabeArt::ZeigerGedrueckt, 10, y, ZeigerTasten::Links, ZeigerTasten::Links, m);
        Zeiger(EingabeArt::ZeigerLosgelassen, 10, y, ZeigerTasten::Keine, ZeigerTasten::Links, m);
    }
    // Asks the model item by item, so indices come back ascending whatever the order of selecting.
    std::vector<int> Gewaehlt() {
        std::vector<int> aus;
        for (int i = 0; i < Liste->Items().Count(); ++i)
            if (Liste->Modell().IstGewaehlt(Liste->Items().Item(i))) aus.push_back(i);
        return aus;
    }
};

}  // namespace orvane::ui::test
