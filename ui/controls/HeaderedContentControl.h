#pragma once

// A content control with a header. Its automation name follows the header, not the content,
// until a name is set elsewhere; templates that show the header come from the theme.

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class HeaderedContentControl : public ContentControl {
    ORVANE_UI_TYP(HeaderedContentControl, ContentControl)

public:
    HeaderedContentControl() = default;

    static const OrvanePropertyVon<Inhalt>* HeaderProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* HeaderTemplateProperty();
    static const OrvanePropertyVon<std::string>* HeaderStringFormatProperty();
    static const OrvanePropertyVon<bool>* HasHeaderProperty() { return hasHeaderKey().Property; }

    static std::shared_ptr<ContentPresenter> Kopfdarsteller(VorlagenKontext* k);

    void OnContentChanged(const Inhalt&) override {}

private:
    static const OrvanePropertyKey<bool>& hasHeaderKey();
    void KopfGewechselt(const Inhalt& kopf);
    std::optional<std::string> abgeleitet_;
};

}  // namespace orvane::ui
