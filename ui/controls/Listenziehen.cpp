/*
 * Carries a list drag from payload to drop. `Daten` wraps the payload and remembers it in
 * `laufend`, `Eintraege` hands it out again only while it is that same instance, and `Lege`
 * changes the lists. `laufend` is weak, so it does not keep a payload alive.
 */
#include "ui/controls/Listenziehen.h"

#include <algorithm>
#include <sstream>

#include "ui/controls/InhaltHash.h"
#include "ui/controls/ListBox.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
// The payload of this thread's running list drag; compared by instance on every drop.
thread_local std::weak_ptr<ListenEintraege> laufend;
}  // namespace

// Without an `ItemsSource` the list box's own items are the target. Null means that the list
// cannot be changed: such a list takes no drops and is not recorded as an origin.
std::shared_ptr<IIndexierbareListe> Listenziehen::Veraenderbar(ListBox& liste) {
    auto quelle = liste.GetValue(ItemsControl::ItemsSourceProperty());
    if (!quelle) return liste.ItemsGeteilt();
    auto indexierbar = std::dynamic_pointer_cast<IIndexierbareListe>(quelle);
    if (!indexierbar || indexierbar->IsReadOnly() || indexierbar->IsFixedSize()) return nullptr;
    return indexierbar;
}

std::shared_ptr<DataObject> Listenziehen::Daten(const std::shared_ptr<ListenEintraege>& eintraege,
                                                const std::string& text) {
    auto d = std::make_shared<DataObject>();
    d->SetData(Format, eintraege);
    d->SetText(text);
    laufend = eintraege;
    return d;
}

std::shared_ptr<ListenEintraege> Listenziehen::Eintraege(const DragEventArgs& e) {
    if (!e.Daten) return nullptr;
    const std::any* wert = e.Daten->GetData(Format);
    const auto* p = wert != nullptr ? std::any_cast<std::shared_ptr<ListenEintraege>>(wert) : nullptr;
    if (p == nullptr || !*p) return nullptr;
    auto eigen = laufend.lock();
    return eigen && eigen == *p ? eigen : nullptr;
}

// Clears the mark only for its own payload, so a late call for an old drag leaves a newer one
// running.
void Listenziehen::Beendet(const ListenEintraege* eintraege) {
    if (laufend.lock().get() == eintraege) laufend.reset();
}

// Searches with `Identisch` first, so that among entries equal to each other the dragged one is
// preferred over the first match of `IndexOf`.
int Listenziehen::Stelle(const IIndexierbareListe& liste, const Inhalt& element) {
    for (int i = 0, n = liste.Count(); i < n; ++i)
        if (Identisch(liste.Item(i), element)) return i;
    return liste.IndexOf(element);
}

// Moving takes the items out of their lists first and puts them back when the insert fails, so
// a failed drop never loses items.
bool Listenziehen::Lege(IIndexierbareListe& ziel, int index, const ListenEintraege& eintraege, bool verschieben) {
    struct Entnommen {
        IIndexierbareListe* Liste;
        int Index;
        Inhalt Element;
    };
    std::vector<Entnommen> entnommen;
    int eingefuegt = 0;
    try {
        if (verschieben) {
            for (const auto& [element, liste] : eintraege.Herkunft) {
                if (!liste) continue;
                const int stelle = Stelle(*liste, element);
                if (stelle < 0) continue;
                liste->RemoveAt(stelle);
                entnommen.push_back({liste.get(), stelle, element});
                // Each removal before the target moves it up by one. Moving rows 1 and 2 to index
                // 4 removes at 1 twice, lowers the index to 2 and inserts at 2 and 3.
                if (liste.get() == &ziel && stelle < index) --index;
            }
        }
        index = std::clamp(index, 0, ziel.Count());
        for (const auto& e : eintraege.Elemente) {
            ziel.Insert(index + eingefuegt, e);
            ++eingefuegt;
        }
        return true;
    } catch (...) {
        const auto fehler = std::current_exception();
        try {
            // Undoes in reverse: inserted items leave from the last, then removed ones return, the
            // latest first, so each stored index fits the list again.
            for (int k = eingefuegt - 1; k >= 0; --k) ziel.RemoveAt(index + k);
            for (auto it = entnommen.rbegin(); it != entnommen.rend(); ++it) it->Liste->Insert(it->Index, it->Element);
        } catch (...) {
        }
        // Reports the first error, not one from the undo; it is thrown on if `Melde` does not
        // accept it.
        if (!Anwendung::Melde(fehler)) std::rethrow_exception(fehler);
        return false;
    }
}

Point Listenziehen::ZuWurzel(const UIElement* element, double x, double y) {
    return element->LokalZuWurzel().Transform(x, y);
}

std::string Listenziehen::Text(const Inhalt& element) {
    if (const auto* s = element.AlsText()) return *s;
    const std::any& w = element.Wert();
    if (const auto* z = std::any_cast<int>(&w)) return std::to_string(*z);
    if (const auto* d = std::any_cast<double>(&w)) {
        std::ostringstream aus;
        // Stream output rounds to six significant digits: 3.14159265 becomes "3.14159".
        aus << *d;
        return aus.str();
    }
    if (element.Element()) return std::string(element.Element()->TypVon().VollName);
    return "";
}

}  // namespace orvane::ui
