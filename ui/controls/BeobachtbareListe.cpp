/*
 * Guards the list with two locks: `meldung_` is held across a change and its notice, `daten_` only
 * while items or handlers are touched. Each change of the items takes `meldung_` first and
 * `daten_` second, releases `daten_` and then calls melde, so handlers run with the items unlocked
 * and may read or change the list. Readers take `daten_` alone and need not wait for a running
 * notice.
 */
#include "ui/controls/BeobachtbareListe.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui {

// The limit itself is accepted because Insert may append: with 3 items, index 3 passes and 4
// throws.
void BeobachtbareListe::pruefeIndex(int index, std::size_t grenze) {
    if (index < 0 || static_cast<std::size_t>(index) > grenze)
        throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index");
}

int BeobachtbareListe::Count() const {
    std::lock_guard sperre(daten_);
    return static_cast<int>(elemente_.size());
}

Inhalt BeobachtbareListe::Item(int index) const {
    std::lock_guard sperre(daten_);
    if (index < 0 || static_cast<std::size_t>(index) >= elemente_.size())
        throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index");
    return elemente_[static_cast<std::size_t>(index)];
}

int BeobachtbareListe::IndexOf(const Inhalt& element) const {
    std::lock_guard sperre(daten_);
    auto it = std::find(elemente_.begin(), elemente_.end(), element);
    return it == elemente_.end() ? -1 : static_cast<int>(it - elemente_.begin());
}

void BeobachtbareListe::Durchlaufe(const std::function<bool(const Inhalt&)>& weiter) const {
    // The callback runs on a copy without the lock. `daten_` is not recursive, so a callback that
    // asked for Count under it would block itself; in return, changes made during the walk are not
    // seen.
    std::vector<Inhalt> kopie;
    {
        std::lock_guard sperre(daten_);
        kopie = elemente_;
    }
    for (const auto& e : kopie)
        if (!weiter(e)) return;
}

void BeobachtbareListe::Add(Inhalt element) {
    // Held until the notice is delivered, so that another thread cannot shift the reported index
    // in between.
    std::lock_guard folge(meldung_);
    int index;
    {
        std::lock_guard sperre(daten_);
        index = static_cast<int>(elemente_.size());
        elemente_.push_back(element);
    }
    melde(NotifyCollectionChangedEventArgs::Hinzu(index, {std::move(element)}));
}

void BeobachtbareListe::Insert(int index, Inhalt element) {
    std::lock_guard folge(meldung_);
    {
        std::lock_guard sperre(daten_);
        // Checked under the same lock as the insertion, against the size it will meet. A bad index
        // throws before anything changes and raises no notice.
        pruefeIndex(index, elemente_.size());
        elemente_.insert(elemente_.begin() + index, element);
    }
    melde(NotifyCollectionChangedEventArgs::Hinzu(index, {std::move(element)}));
}

void BeobachtbareListe::RemoveAt(int index) {
    std::lock_guard folge(meldung_);
    Inhalt alt;
    {
        std::lock_guard sperre(daten_);
        if (index < 0 || static_cast<std::size_t>(index) >= elemente_.size())
            throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index");
        // Taken out before the erase, because the notice must still carry the removed item.
        alt = std::move(elemente_[static_cast<std::size_t>(index)]);
        elemente_.erase(elemente_.begin() + index);
    }
    melde(NotifyCollectionChangedEventArgs::Weg(index, {std::move(alt)}));
}

void BeobachtbareListe::Setze(int index, Inhalt element) {
    std::lock_guard folge(meldung_);
    Inhalt alt;
    {
        std::lock_guard sperre(daten_);
        if (index < 0 || static_cast<std::size_t>(index) >= elemente_.size())
            throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index");
        alt = std::exchange(elemente_[static_cast<std::size_t>(index)], element);
    }
    melde(NotifyCollectionChangedEventArgs::Ersetzt(index, {std::move(element)}, {std::move(alt)}));
}

void BeobachtbareListe::Move(int von, int nach) {
    std::lock_guard folge(meldung_);
    Inhalt element;
    {
        std::lock_guard sperre(daten_);
        const auto n = elemente_.size();
        if (von < 0 || nach < 0 || static_cast<std::size_t>(von) >= n || static_cast<std::size_t>(nach) >= n)
            throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index");
        element = elemente_[static_cast<std::size_t>(von)];
        elemente_.erase(elemente_.begin() + von);
        // The target index counts in the list after the removal: in A B C D, moving 0 to 2 gives B
        // C A D.
        elemente_.insert(elemente_.begin() + nach, element);
    }
    melde(NotifyCollectionChangedEventArgs::Verschoben(von, nach, std::move(element)));
}

// Raises a Reset even if the list was already empty.
void BeobachtbareListe::Clear() { Ersetze({}); }

void BeobachtbareListe::Ersetze(std::vector<Inhalt> elemente) {
    std::lock_guard folge(meldung_);
    {
        std::lock_guard sperre(daten_);
        elemente_ = std::move(elemente);
    }
    melde(NotifyCollectionChangedEventArgs::Zurueck());
}

void BeobachtbareListe::FuegeCollectionChangedHinzu(const Handler& handler) {
    if (!handler) return;
    std::lock_guard sperre(daten_);
    // Duplicates are kept: a handler added twice is called twice, and each removal takes out only
    // the first match.
    handler_.push_back(handler);
}

void BeobachtbareListe::EntferneCollectionChanged(const Handler& handler) {
    std::lock_guard sperre(daten_);
    auto it = std::find(handler_.begin(), handler_.end(), handler);
    if (it != handler_.end()) handler_.erase(it);
}

std::size_t BeobachtbareListe::HandlerAnzahl() const {
    std::lock_guard sperre(daten_);
    return handler_.size();
}

void BeobachtbareListe::melde(const NotifyCollectionChangedEventArgs& notiz) {
    std::vector<Handler> handler;
    {
        std::lock_guard sperre(daten_);
        // The copy lets a handler add or remove handlers during the notice. One removed meanwhile
        // still gets this notice, one added gets the next.
        handler = handler_;
    }
    for (const auto& h : handler) (*h)(this, notiz);
}

}  // namespace orvane::ui
