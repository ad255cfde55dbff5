#pragma once

// A list that reports every change. Any thread may change or read it: the items are guarded by
// the list's own lock, so a reader never sees a half-made change, and the notices are raised one
// after another (a second writer waits until the first one's notice has been delivered). The
// notice is raised on the writing thread after the items changed; an item collection that hears
// it on a foreign thread rebuilds on its own thread instead.

#include <memory>
#include <mutex>
#include <vector>

#include "ui/controls/IIndexierbareListe.h"
#include "ui/controls/IMeldendeQuelle.h"

namespace orvane::ui {

class BeobachtbareListe : public IIndexierbareListe, public IMeldendeQuelle {
public:
    BeobachtbareListe() = default;
    explicit BeobachtbareListe(std::vector<Inhalt> elemente) : elemente_(std::move(elemente)) {}

    int Count() const override;
    Inhalt Item(int index) const override;
    int IndexOf(const Inhalt& element) const override;
    void Insert(int index, Inhalt element) override;
    void RemoveAt(int index) override;
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }
    void Durchlaufe(const std::function<bool(const Inhalt&)>& weiter) const override;

    void Add(Inhalt element);
    void Setze(int index, Inhalt element);
    void Move(int von, int nach);
    void Clear();
    // Replaces all items with one Reset.
    void Ersetze(std::vector<Inhalt> elemente);

    void FuegeCollectionChangedHinzu(const Handler& handler) override;
    void EntferneCollectionChanged(const Handler& handler) override;
    std::size_t HandlerAnzahl() const;

private:
    void melde(const NotifyCollectionChangedEventArgs& notiz);
    static void pruefeIndex(int index, std::size_t grenze);

    // Serialises change and notice; recursive so that a handler may change the list again.
    mutable std::recursive_mutex meldung_;
    mutable std::mutex daten_;
    std::vector<Inhalt> elemente_;
    std::vector<Handler> handler_;
};

}  // namespace orvane::ui
