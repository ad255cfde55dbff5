/*
 * Keeps the values and their observers behind one mutex and reports changes after releasing it.
 * Add, Setze and Clear change the values under the lock and then call melde, which locks again to
 * gather the live observers. Another thread may change the list between a change and its report,
 * so an observer has to read the present values.
 */
#include "ui/grafik/DoubleCollection.h"

#include <algorithm>

#include "plattform/Fehler.h"

namespace orvane::ui {

std::vector<double> DoubleCollection::Werte() const {
    std::lock_guard l(mutex_);
    return werte_;
}

std::size_t DoubleCollection::Count() const {
    std::lock_guard l(mutex_);
    return werte_.size();
}

void DoubleCollection::Add(double wert) {
    {
        std::lock_guard l(mutex_);
        werte_.push_back(wert);
    }
    // Must stay outside the scope above: melde locks the mutex itself, and std::mutex is not
    // recursive.
    melde();
}

void DoubleCollection::Setze(std::size_t index, double wert) {
    {
        std::lock_guard l(mutex_);
        // A bad index leaves by exception, so nothing changes and no observer is called.
        if (index >= werte_.size())
            throw plattform::BereichsFehler("Der Index liegt außerhalb des gültigen Bereichs.", "index");
        werte_[index] = wert;
    }
    melde();
}

void DoubleCollection::Clear() {
    {
        std::lock_guard l(mutex_);
        werte_.clear();
    }
    melde();
}

void DoubleCollection::raeumeAuf() {
    std::erase_if(beobachter_, [](const auto& w) { return w.expired(); });
}

bool DoubleCollection::NimmBeobachter(const std::weak_ptr<IDoubleCollectionBeobachter>& beobachter) {
    std::lock_guard l(mutex_);
    // Ended observers go first so that they don't count towards the limit. Duplicates are not
    // detected: an observer taken twice is told twice, and each EntferneBeobachter removes one
    // entry.
    raeumeAuf();
    if (beobachter_.size() >= Beobachtergrenze) return false;
    beobachter_.push_back(beobachter);
    return true;
}

void DoubleCollection::EntferneBeobachter(const IDoubleCollectionBeobachter* beobachter) {
    std::lock_guard l(mutex_);
    for (auto it = beobachter_.begin(); it != beobachter_.end(); ++it) {
        auto s = it->lock();
        if (s.get() == beobachter) {
            beobachter_.erase(it);
            break;
        }
    }
    raeumeAuf();
}

std::size_t DoubleCollection::Beobachterzahl() const {
    std::lock_guard l(mutex_);
    return static_cast<std::size_t>(
        std::count_if(beobachter_.begin(), beobachter_.end(), [](const auto& w) { return !w.expired(); }));
}

void DoubleCollection::melde() {
    // Reports run outside the lock on strong references taken under it.
    std::vector<std::shared_ptr<IDoubleCollectionBeobachter>> lebende;
    {
        std::lock_guard l(mutex_);
        raeumeAuf();
        lebende.reserve(beobachter_.size());
        for (const auto& w : beobachter_)
            if (auto s = w.lock()) lebende.push_back(std::move(s));
    }
    // An observer may call back into this list here. One removed after the snapshot was taken is
    // still told.
    for (const auto& b : lebende) b->ListeGeaendert();
}

}  // namespace orvane::ui
