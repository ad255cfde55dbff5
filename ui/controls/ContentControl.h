#pragma once

// A control with one content of any kind. Its default template is a bare presenter, so a plain
// content control shows only its content; string content also names the control.

#include <memory>
#include <string>

#include "ui/controls/Control.h"
#include "ui/controls/DataTemplate.h"
#include "ui/controls/DataTemplateSelector.h"
#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class ContentPresenter;
class VorlagenKontext;

class ContentControl : public Control {
    ORVANE_UI_TYP(ContentControl, Control)

public:
    ContentControl() = default;

    static const OrvanePropertyVon<Inhalt>* ContentProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ContentTemplateProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ContentTemplateSelectorProperty();
    static const OrvanePropertyVon<std::string>* ContentStringFormatProperty();
    static const OrvanePropertyVon<bool>* HasContentProperty() { return hasContentKey().Property; }

    Inhalt Content() const { return GetValue(ContentProperty()); }
    void SetzeContent(Inhalt inhalt) { SetValue(ContentProperty(), std::move(inhalt)); }

    // A presenter registered as "PART_Inhalt" and bound to the control.
    static std::shared_ptr<ContentPresenter> Darsteller(VorlagenKontext* k);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    virtual void OnContentChanged(const Inhalt& inhalt);

private:
    static const OrvanePropertyKey<bool>& hasContentKey();
};

}  // namespace orvane::ui
