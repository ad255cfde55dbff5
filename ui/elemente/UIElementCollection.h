#pragma once

// A view over a panel's visual children. Plain visuals among them are counted but never handed
// out.

#include <memory>

#include "ui/elemente/UIElement.h"

namespace orvane::ui {

class Panel;

class UIElementCollection {
public:
    explicit UIElementCollection(Panel& panel) : panel_(panel) {}

    int Count() const;
    UIElement* Item(int index) const;
    void Add(const std::shared_ptr<UIElement>& kind);
    void Insert(int index, const std::shared_ptr<UIElement>& kind);
    bool Remove(UIElement* kind);
    void RemoveAt(int index);
    int IndexOf(const UIElement* kind) const;
    void Clear();

    // Walks a snapshot taken when the walk starts and gives it back when the walk ends.
    class Enumerator {
    public:
        explicit Enumerator(Panel& panel);
        ~Enumerator();
        Enumerator(const Enumerator&) = delete;
        Enumerator& operator=(const Enumerator&) = delete;
        bool MoveNext();
        UIElement* Current() const { return aktuell_; }

    private:
        KinderStand stand_;
        int index_ = -1;
        UIElement* aktuell_ = nullptr;
    };

private:
    Panel& panel_;
};

}  // namespace orvane::ui
