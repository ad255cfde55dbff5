#pragma once

namespace orvane::ui {

// Told when an observed list of doubles changed; may be called on any thread.
class IDoubleCollectionBeobachter {
public:
    virtual ~IDoubleCollectionBeobachter() = default;
    virtual void ListeGeaendert() = 0;
};

}  // namespace orvane::ui
