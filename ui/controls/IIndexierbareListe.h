#pragma once

// An items source read by index: counts and items come from the list on demand, so a list of any
// size is never copied.

#include "ui/controls/IElementQuelle.h"

namespace orvane::ui {

class IIndexierbareListe : public IElementQuelle {
public:
    virtual int Count() const = 0;
    virtual Inhalt Item(int index) const = 0;
    virtual int IndexOf(const Inhalt& element) const = 0;
    virtual void Insert(int index, Inhalt element) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsFixedSize() const = 0;

    void Durchlaufe(const std::function<bool(const Inhalt&)>& weiter) const override {
        for (int i = 0, n = Count(); i < n; ++i)
            if (!weiter(Item(i))) return;
    }
};

}  // namespace orvane::ui
