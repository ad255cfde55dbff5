/*
 * Hands out an items control's elements from one of three stores: the local vector, a live
 * indexable source, or a snapshot copied from a source that can only be walked. `SetzeQuelle`
 * chooses the store and subscribes through `Weiterleitung`, whose notices end in
 * `QuelleGeaendert`. There the snapshot is patched or copied again before anyone hears of the
 * change, or, on a foreign thread, `Neuaufbau` is posted instead. Local edits and source notices
 * alike leave through `melde`, which raises the version that running enumerators compare. The
 * local vector stays empty while a source is set, so removing the source leaves an empty, writable
 * list.
 */
#include "ui/controls/ItemCollection.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Faden.h"
#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {

namespace {

// A failure of an outside read: reported, and swallowed when a handler took it.
template <class T, class F>
T Gemeldet(F&& lies, T sonst) {
    try {
        return lies();
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        return sonst;
    }
}

[[noreturn]] void Ausserhalb(int) { throw plattform::BereichsFehler("Index ausserhalb der Elemente.", "index"); }

}  // namespace

// Listens to a notifying source for one collection, holding the collection weakly so that a
// long-lived source never keeps a control alive; a notice that finds the collection gone ends the
// subscription.
class ItemCollection::Weiterleitung : public std::enable_shared_from_this<Weiterleitung> {
public:
    static std::shared_ptr<Weiterleitung> Neu(const std::shared_ptr<ItemCollection>& c,
                                              const std::shared_ptr<IMeldendeQuelle>& quelle) {
        auto w = std::make_shared<Weiterleitung>();
        w->sammlung_ = c;
        w->quelle_ = quelle;
        // The callback holds the forwarder strongly, while the forwarder holds the callback
        // weakly. Strong links both ways would form a cycle that outlives source and collection.
        auto h = MacheRueckruf<void(const IElementQuelle*, const NotifyCollectionChangedEventArgs&)>(
            [w](const IElementQuelle* sender, const NotifyCollectionChangedEventArgs& n) { w->Rufe(sender, n); });
        w->handler_ = h;
        quelle->FuegeCollectionChangedHinzu(h);
        return w;
    }

    void Rufe(const IElementQuelle* sender, const NotifyCollectionChangedEventArgs& notiz) {
        // The locked pointer also keeps the collection alive until the call returns.
        if (auto c = sammlung_.lock())
            c->QuelleGeaendert(sender, notiz);
        else
            Loese();
    }

    void Loese() {
        // Unsubscribing needs both the source and the callback still alive. Because `quelle_` is
        // reset afterwards, a second call does nothing.
        auto q = quelle_.lock();
        auto h = handler_.lock();
        if (q && h) q->EntferneCollectionChanged(h);
        quelle_.reset();
    }

private:
    std::weak_ptr<ItemCollection> sammlung_;
    std::weak_ptr<IMeldendeQuelle> quelle_;
    std::weak_ptr<const std::function<void(const IElementQuelle*, const NotifyCollectionChangedEventArgs&)>> handler_;
};

ItemCollection::ItemCollection(OrvaneObject& besitzer, BesitzerHandler handler)
    : besitzer_(besitzer), besitzerHandler_(std::move(handler)) {
    // Starts with an empty list rather than null, since `melde` and both subscription methods
    // dereference the loaded pointer unchecked.
    handler_.store(std::make_shared<const std::vector<Handler>>());
}

ItemCollection::~ItemCollection() = default;

int ItemCollection::Count() const {
    // Read live from the source at each call; a negative count becomes 0, and a failed read that a
    // handler took counts as empty.
    if (indexierbar_ != nullptr) return Gemeldet<int>([&] { return std::max(0, indexierbar_->Count()); }, 0);
    return static_cast<int>(liste()->size());
}

Inhalt ItemCollection::Item(int index) const {
    // The bound comes from `Count()`, so an indexable source is asked for its count before each
    // element read.
    if (index < 0 || index >= Count()) Ausserhalb(index);
    if (indexierbar_ != nullptr) return Gemeldet<Inhalt>([&] { return indexierbar_->Item(index); }, Inhalt{});
    return (*liste())[static_cast<std::size_t>(index)];
}

int ItemCollection::IndexOf(const Inhalt& element) const {
    // Here -1 means either not found or a failed read that a handler took.
    if (indexierbar_ != nullptr) return Gemeldet<int>([&] { return indexierbar_->IndexOf(element); }, -1);
    const auto* l = liste();
    // Linear search; among equal elements the lowest index is returned.
    auto it = std::find(l->begin(), l->end(), element);
    return it == l->end() ? -1 : static_cast<int>(it - l->begin());
}

void ItemCollection::pruefeLokal() const {
    // The thread is checked first because `quelle_` belongs to the owner's thread and is no
    // atomic.
    besitzer_.PruefeZugriff();
    if (quelle_) throw plattform::UngueltigeOperation("ItemsSource ist gesetzt: die Elemente sind nur lesbar.");
}

int ItemCollection::Add(Inhalt element) {
    pruefeLokal();
    lokal_.push_back(element);
    // Fixed before the notice goes out: a handler may change the list again, and the caller gets
    // the position at the time of adding.
    const int index = static_cast<int>(lokal_.size()) - 1;
    melde(NotifyCollectionChangedEventArgs::Hinzu(index, {std::move(element)}));
    return index;
}

void ItemCollection::Insert(int index, Inhalt element) {
    pruefeLokal();
    // An index equal to the size is accepted and appends: with 3 elements, 0 to 3 are valid.
    if (index < 0 || static_cast<std::size_t>(index) > lokal_.size()) Ausserhalb(index);
    lokal_.insert(lokal_.begin() + index, element);
    melde(NotifyCollectionChangedEventArgs::Hinzu(index, {std::move(element)}));
}

void ItemCollection::RemoveAt(int index) {
    pruefeLokal();
    if (index < 0 || static_cast<std::size_t>(index) >= lokal_.size()) Ausserhalb(index);
    // Moved out before the erase so that the notice can still carry the removed element.
    Inhalt alt = std::move(lokal_[static_cast<std::size_t>(index)]);
    lokal_.erase(lokal_.begin() + index);
    melde(NotifyCollectionChangedEventArgs::Weg(index, {std::move(alt)}));
}

void ItemCollection::Clear() {
    pruefeLokal();
    // Clearing an empty list sends no notice and leaves running enumerators valid.
    if (lokal_.empty()) return;
    lokal_.clear();
    melde(NotifyCollectionChangedEventArgs::Zurueck());
}

bool ItemCollection::Enumerator::MoveNext() {
    // The version is taken on the first move, not at construction, so changes between
    // `GetEnumerator` and the first `MoveNext` do no harm.
    if (index_ < 0) version_ = c_->version_;
    if (c_->version_ != version_)
        throw plattform::UngueltigeOperation("Die Elemente wurden während der Aufzählung geändert.");
    if (index_ + 1 >= c_->Count()) {
        // Parks the index behind the end, so a further call returns false again: with 3 elements
        // it goes from 2 to 3 and stays there.
        index_ = c_->Count();
        return false;
    }
    ++index_;
    aktuell_ = c_->Item(index_);
    return true;
}

void ItemCollection::FuegeCollectionChangedHinzu(const Handler& handler) {
    if (!handler) return;
    auto alt = handler_.load();
    for (;;) {
        // A published list is not modified; a changed copy replaces it. If another thread was
        // faster, the exchange fails, loads the current list into `alt`, and the copy is made anew
        // from that.
        auto neu = std::make_shared<std::vector<Handler>>(*alt);
        neu->push_back(handler);
        if (handler_.compare_exchange_weak(alt, std::shared_ptr<const std::vector<Handler>>(std::move(neu)))) return;
    }
}

void ItemCollection::EntferneCollectionChanged(const Handler& handler) {
    auto alt = handler_.load();
    for (;;) {
        // Takes out the first equal entry, so a handler added twice has to be removed twice. An
        // unknown handler is ignored.
        auto it = std::find(alt->begin(), alt->end(), handler);
        if (it == alt->end()) return;
        auto neu = std::make_shared<std::vector<Handler>>(*alt);
        // The iterator belongs to the old list, so its offset is carried over to the copy.
        neu->erase(neu->begin() + (it - alt->begin()));
        if (handler_.compare_exchange_weak(alt, std::shared_ptr<const std::vector<Handler>>(std::move(neu)))) return;
    }
}

void ItemCollection::melde(const NotifyCollectionChangedEventArgs& notiz) {
    // Raised before any handler runs, so an enumeration continued inside a handler already sees
    // the change.
    ++version_;
    if (besitzerHandler_) besitzerHandler_(notiz);
    // The loaded list stays fixed for this round: a listener added during it waits for the next
    // notice, and one removed during it is still called.
    const auto handler = handler_.load();
    for (const auto& h : *handler) (*h)(this, notiz);
}

void ItemCollection::PruefeQuelle(const std::shared_ptr<IElementQuelle>& quelle) const {
    // Refuses just the step from filled local items to a source. Setting null or replacing one
    // source by another passes.
    if (quelle && !quelle_ && !lokal_.empty())
        throw plattform::UngueltigeOperation("Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren.");
}

void ItemCollection::SetzeQuelle(std::shared_ptr<IElementQuelle> quelle) {
    besitzer_.PruefeZugriff();
    // Checked before the first change, so a refusal leaves the old source and its subscription in
    // place.
    PruefeQuelle(quelle);
    if (weiterleitung_) weiterleitung_->Loese();
    weiterleitung_.reset();
    quelle_ = std::move(quelle);
    // A raw pointer into the object that `quelle_` owns, so the two must be replaced together.
    // Without a source the cast yields null.
    indexierbar_ = dynamic_cast<IIndexierbareListe*>(quelle_.get());
    schnappschuss_.reset();
    // Set before subscribing, because `QuelleGeaendert` drops notices whose sender is not this
    // address.
    quelleId_.store(quelle_.get());
    postZiel_.store(DispatcherKontext::Aktuell());
    if (quelle_ && indexierbar_ == nullptr) kopiere();
    if (auto meldend = std::dynamic_pointer_cast<IMeldendeQuelle>(quelle_)) {
        std::shared_ptr<ItemCollection> selbst;
        try {
            // Throws when no `shared_ptr` owns the collection. The source is then shown without a
            // subscription, as the forwarder needs a weak reference.
            selbst = shared_from_this();
        } catch (const std::bad_weak_ptr&) {
        }
        if (selbst) weiterleitung_ = Weiterleitung::Neu(selbst, meldend);
    }
    melde(NotifyCollectionChangedEventArgs::Zurueck());
}

void ItemCollection::kopiere() {
    auto neu = std::make_unique<std::vector<Inhalt>>();
    bool gedeckelt = false;
    try {
        quelle_->Durchlaufe([&](const Inhalt& e) {
            // Exactly `Kopiedeckel` elements pass without a report; the next one sets the flag and
            // stops the walk.
            if (neu->size() >= Kopiedeckel) {
                gedeckelt = true;
                return false;
            }
            neu->push_back(e);
            return true;
        });
    } catch (...) {
        // If a handler took the failure, the elements read so far become the snapshot. Otherwise
        // the previous snapshot stays.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
    schnappschuss_ = std::move(neu);
    // Reported after the snapshot is in place, so the capped list is usable even if this throws.
    if (gedeckelt) {
        auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
            "Die Quelle hat mehr als " + std::to_string(Kopiedeckel) +
            " Elemente; der Rest wird nicht gezeigt (eine IList wird ohne Deckel gelesen)."));
        if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
    }
}

void ItemCollection::QuelleGeaendert(const IElementQuelle* sender, const NotifyCollectionChangedEventArgs& notiz) {
    // Drops late notices from a source replaced meanwhile. The address is compared, not
    // dereferenced, so this works on any thread.
    if (sender == nullptr || sender != quelleId_.load()) return;
    if (Faden::Nummer() != besitzer_.Besitzerthread()) {
        // Nothing of the collection is touched here: report, then rebuild on the owner's thread.
        try {
            // The outcome of the report is ignored on purpose: the rebuild below must be posted in
            // either case.
            Anwendung::MeldeAusnahme(std::make_exception_ptr(plattform::UngueltigeOperation(
                "ItemsSource hat auf Thread " + std::to_string(Faden::Nummer()) +
                " gemeldet; die Elemente werden auf dem Thread des Controls neu gelesen.")));
        } catch (...) {
        }
        if (auto ziel = postZiel_.load()) {
            // Held weakly so that a waiting post does not prolong the collection's life.
            std::weak_ptr<ItemCollection> schwach;
            try {
                schwach = weak_from_this();
            } catch (...) {
            }
            ziel->Post(MacheRueckruf<void(const std::shared_ptr<void>&)>([schwach](const std::shared_ptr<void>&) {
                           if (auto c = schwach.lock()) c->Neuaufbau();
                       }),
                       nullptr);
        }
        return;
    }
    // Renewed on the owner's thread, so a collection whose source was set without a current
    // context can still gain a post target.
    if (auto kontext = DispatcherKontext::Aktuell()) postZiel_.store(kontext);
    try {
        // The snapshot must be current before `melde`, since handlers read the elements back. If
        // the notice does not fit, its indices are worthless, so a full copy and a reset replace
        // it.
        if (schnappschuss_ && !uebernimm(notiz)) {
            kopiere();
            melde(NotifyCollectionChangedEventArgs::Zurueck());
            return;
        }
        melde(notiz);
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
    }
}

bool ItemCollection::uebernimm(const NotifyCollectionChangedEventArgs& n) {
    // The cases below use the start indices and item lists without null checks and rely on this
    // test.
    if (!n.Passt()) return false;
    auto& s = *schnappschuss_;
    const auto laenge = s.size();
    switch (n.Action) {
        case NotifyCollectionChangedAction::Add: {
            const auto start = static_cast<std::size_t>(n.NewStartingIndex);
            // A start equal to the length appends. Exceeding the cap returns false, so that
            // `kopiere` does the cutting and reporting.
            if (start > laenge || laenge + n.NewItems->size() > Kopiedeckel) return false;
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(start), n.NewItems->begin(), n.NewItems->end());
            return true;
        }
        case NotifyCollectionChangedAction::Remove: {
            const auto start = static_cast<std::size_t>(n.OldStartingIndex);
            // With 3 elements, removing 2 from index 2 would end at 4, so the snapshot is copied
            // again instead.
            if (start + n.OldItems->size() > laenge) return false;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(start),
                    s.begin() + static_cast<std::ptrdiff_t>(start + n.OldItems->size()));
            return true;
        }
        case NotifyCollectionChangedAction::Replace: {
            const auto start = static_cast<std::size_t>(n.NewStartingIndex);
            if (start + n.NewItems->size() > laenge) return false;
            std::copy(n.NewItems->begin(), n.NewItems->end(), s.begin() + static_cast<std::ptrdiff_t>(start));
            return true;
        }
        case NotifyCollectionChangedAction::Move: {
            const auto von = static_cast<std::size_t>(n.OldStartingIndex), nach = static_cast<std::size_t>(n.NewStartingIndex);
            if (von >= laenge || nach >= laenge) return false;
            // The target index counts after the removal: in a, b, c, d a move from 0 to 2 gives b,
            // c, a, d.
            Inhalt e = std::move(s[von]);
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(von));
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(nach), std::move(e));
            return true;
        }
        default:
            return false;
    }
}

void ItemCollection::Neuaufbau() {
    // The source may have been removed between the post and this call.
    if (!quelle_) return;
    // An indexable source has no snapshot to renew; there the reset alone makes the readers ask
    // again.
    if (schnappschuss_) kopiere();
    melde(NotifyCollectionChangedEventArgs::Zurueck());
}

}  // namespace orvane::ui
