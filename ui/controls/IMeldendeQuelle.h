#pragma once

// A source that raises change notices: `BeobachtbareListe` and `ItemCollection`. The notice's
// sender is the source as an `IElementQuelle`.

#include "ui/controls/IElementQuelle.h"
#include "ui/controls/NotifyCollectionChangedEventArgs.h"
#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

class IMeldendeQuelle {
public:
    using Handler = Rueckruf<void(const IElementQuelle* sender, const NotifyCollectionChangedEventArgs& notiz)>;

    virtual ~IMeldendeQuelle() = default;
    virtual void FuegeCollectionChangedHinzu(const Handler& handler) = 0;
    virtual void EntferneCollectionChanged(const Handler& handler) = 0;
};

}  // namespace orvane::ui
