#pragma once

// The items of an items control, in one of two modes: a local list filled by code, or a read-only
// view of an items source. An indexable source is read on demand and never copied; any other
// source is copied once (at most 10,000,000 items). Every change is reported first to the owning
// control, then to the `CollectionChanged` listeners, so one control's items can feed another.
//
// The collection belongs to its owner's thread. The one entry from other threads is a notice of a
// source changed on a worker: it is reported and turned into a rebuild posted to the owner's
// thread; nothing is read or changed on the worker. The fields that entry reads (the current
// source and the post target) are atomics for that reason.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/IIndexierbareListe.h"
#include "ui/controls/IMeldendeQuelle.h"
#include "ui/kern/DispatcherKontext.h"

namespace orvane::ui {

class OrvaneObject;

class ItemCollection : public IIndexierbareListe,
                       public IMeldendeQuelle,
                       public std::enable_shared_from_this<ItemCollection> {
public:
    static constexpr std::size_t Kopiedeckel = 10'000'000;
    using BesitzerHandler = std::function<void(const NotifyCollectionChangedEventArgs&)>;

    ItemCollection(OrvaneObject& besitzer, BesitzerHandler handler);
    ~ItemCollection() override;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;

    int Count() const override;
    Inhalt Item(int index) const override;
    Inhalt operator[](int index) const { return Item(index); }
    int IndexOf(const Inhalt& element) const override;
    int Add(Inhalt element);
    void Insert(int index, Inhalt element) override;
    void RemoveAt(int index) override;
    void Clear();
    bool IsReadOnly() const override { return quelle_ != nullptr; }
    bool IsFixedSize() const override { return quelle_ != nullptr; }

    // Walks by index; throws on the move after any change of the collection.
    class Enumerator {
    public:
        explicit Enumerator(const ItemCollection& c) : c_(&c) {}
        bool MoveNext();
        const Inhalt& Current() const { return aktuell_; }

    private:
        const ItemCollection* c_;
        std::uint32_t version_ = 0;
        int index_ = -1;
        Inhalt aktuell_;
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    void FuegeCollectionChangedHinzu(const Handler& handler) override;
    void EntferneCollectionChanged(const Handler& handler) override;

    const std::shared_ptr<IElementQuelle>& Quelle() const { return quelle_; }
    void SetzeQuelle(std::shared_ptr<IElementQuelle> quelle);
    void PruefeQuelle(const std::shared_ptr<IElementQuelle>& quelle) const;
    void Neuaufbau();
    void QuelleGeaendert(const IElementQuelle* sender, const NotifyCollectionChangedEventArgs& notiz);
    std::uint32_t Version() const { return version_; }

private:
    class Weiterleitung;

    void pruefeLokal() const;
    void melde(const NotifyCollectionChangedEventArgs& notiz);
    void kopiere();
    bool uebernimm(const NotifyCollectionChangedEventArgs& notiz);
    const std::vector<Inhalt>* liste() const { return schnappschuss_ ? schnappschuss_.get() : &lokal_; }

    OrvaneObject& besitzer_;
    BesitzerHandler besitzerHandler_;
    std::vector<Inhalt> lokal_;
    std::shared_ptr<IElementQuelle> quelle_;
    IIndexierbareListe* indexierbar_ = nullptr;
    std::unique_ptr<std::vector<Inhalt>> schnappschuss_;
    std::shared_ptr<Weiterleitung> weiterleitung_;
    std::atomic<const IElementQuelle*> quelleId_{nullptr};
    std::atomic<std::shared_ptr<DispatcherKontext>> postZiel_;
    std::atomic<std::shared_ptr<const std::vector<Handler>>> handler_;
    std::uint32_t version_ = 0;
};

}  // namespace orvane::ui
