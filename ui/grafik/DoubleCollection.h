#pragma once

// A list of doubles whose changes can be observed (a shape's dash list). Any thread may change
// it. Observers are held weakly: one that ended is skipped and dropped, so a report never
// reaches a freed observer; at most 1,024 live observers are taken.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/grafik/IDoubleCollectionBeobachter.h"

namespace orvane::ui {

class DoubleCollection {
public:
    static constexpr std::size_t Beobachtergrenze = 1024;

    DoubleCollection() = default;
    explicit DoubleCollection(std::vector<double> werte) : werte_(std::move(werte)) {}

    std::vector<double> Werte() const;
    std::size_t Count() const;
    void Add(double wert);
    void Setze(std::size_t index, double wert);
    void Clear();

    // False when 1,024 live observers are already registered.
    bool NimmBeobachter(const std::weak_ptr<IDoubleCollectionBeobachter>& beobachter);
    void EntferneBeobachter(const IDoubleCollectionBeobachter* beobachter);
    std::size_t Beobachterzahl() const;

private:
    void melde();
    void raeumeAuf();  // with the lock held

    mutable std::mutex mutex_;
    std::vector<double> werte_;
    std::vector<std::weak_ptr<IDoubleCollectionBeobachter>> beobachter_;
};

}  // namespace orvane::ui
