#pragma once

// Turns a content into exactly one child: an element content is the child itself, a data
// template's element comes next, anything else is shown as text in the presenter's own text
// block. The child is exchanged at the next measure, not at the change; a content element still
// held by the presenter of a replaced template moves over.

#include <memory>
#include <string>

#include "ui/controls/DataTemplate.h"
#include "ui/controls/DataTemplateSelector.h"
#include "ui/controls/Inhalt.h"
#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class TextBlock;

class ContentPresenter : public FrameworkElement {
    ORVANE_UI_TYP(ContentPresenter, FrameworkElement)

public:
    ContentPresenter();
    ~ContentPresenter() override;

    static const OrvanePropertyVon<Inhalt>* ContentProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ContentTemplateProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ContentTemplateSelectorProperty();
    static const OrvanePropertyVon<std::string>* ContentStringFormatProperty();

    UIElement* Kind() const { return kind_.get(); }
    bool IstAbgehaengt() const;
    void GibFrei(UIElement* element);
    void ImpliziteVorlageNeu();
    void Aktualisiere();

    bool HitTestCore(double x, double y) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    std::shared_ptr<UIElement> Bestimme(const Inhalt& inhalt);
    std::string Text(const Inhalt& inhalt) const;
    void Zeige(const std::shared_ptr<UIElement>& neu);
    void vergissErzeugtes() { erzeugt_.reset(); }
    void schmutzig() {
        schmutzig_ = true;
        InvalidateMeasure();
    }

    std::shared_ptr<UIElement> kind_;
    std::shared_ptr<TextBlock> text_;
    std::shared_ptr<UIElement> erzeugt_;
    Inhalt erzeugtFuer_;
    std::shared_ptr<const DataTemplate> erzeugtVon_;
    bool schmutzig_ = true;
};

}  // namespace orvane::ui
