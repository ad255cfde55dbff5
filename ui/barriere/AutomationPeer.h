#pragma once

// The read side of accessibility: the base of all peers. A peer answers from its owner's
// `AutomationDaten` and the owner's input state. The owner owns its cached peer; the peer's
// owner link does not own (the pair is freed with the element).

#include <cstdint>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/AutomationOrientation.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/AutomationZustand.h"
#include "ui/barriere/PatternInterface.h"

namespace orvane::ui {

class UIElement;

class AutomationPeer {
public:
    explicit AutomationPeer(UIElement* owner);
    virtual ~AutomationPeer() = default;
    AutomationPeer(const AutomationPeer&) = delete;
    AutomationPeer& operator=(const AutomationPeer&) = delete;

    UIElement* Owner() const { return owner_; }
    std::int32_t Id() const { return id_; }

    virtual AutomationRolle GetRolle() const;
    virtual std::string GetName() const;
    virtual std::string GetHelpText() const;
    virtual AutomationOrientation GetOrientation() const { return AutomationOrientation::None; }
    virtual AutomationZustand GetZustand() const;
    virtual bool IsPassword() const { return false; }
    virtual int GetPositionInSet() const { return 0; }
    virtual int GetSizeOfSet() const { return 0; }
    // The provider object of a pattern, or null.
    virtual void* GetPattern(PatternInterface id) = 0;
    virtual void SetFocus();
    virtual AutomationPeer* GetFokusNachfahre() const { return nullptr; }
    AutomationLiveSetting GetLiveSetting() const;

private:
    UIElement* owner_;
    std::int32_t id_;
};

}  // namespace orvane::ui
