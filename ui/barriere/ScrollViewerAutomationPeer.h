#pragma once

// The peer of a scroll viewer: positions and view sizes in percent of the scrollable range, and
// scrolling by amounts or to a percent position.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class ScrollViewer;

class ScrollViewerAutomationPeer : public UIElementAutomationPeer, public IScrollProvider {
public:
    explicit ScrollViewerAutomationPeer(ScrollViewer* owner);
    void* GetPattern(PatternInterface id) override;
    double HorizontalScrollPercent() const override;
    double VerticalScrollPercent() const override;
    double HorizontalViewSize() const override;
    double VerticalViewSize() const override;
    bool HorizontallyScrollable() const override;
    bool VerticallyScrollable() const override;
    void Scroll(ScrollAmount horizontal, ScrollAmount vertikal) override;
    void SetScrollPercent(double horizontal, double vertikal) override;

private:
    ScrollViewer& Viewer() const;
};

}  // namespace orvane::ui
