#include "ui/controls/DetailsAnsicht.h"

#include "ui/controls/Expander.h"
#include "ui/controls/SelectableTextBlock.h"

namespace orvane::ui {

DetailsAnsicht::DetailsAnsicht()
    : aufklapper_(std::make_shared<ui::Expander>()), text_(std::make_shared<SelectableTextBlock>()) {
    text_->SetValue(UIElement::IsTabStopProperty(), false, Vorrang::Theme);
    text_->SetValue(TextBlock::TextWrappingProperty(), TextWrapping::Wrap, Vorrang::Theme);
    text_->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 4, 0, 0}, Vorrang::Theme);
    text_->SetValue(Visual::VisibilityProperty(), ui::Visibility::Collapsed, Vorrang::Theme);
    // The text follows the expander; the handlers hold the text weakly, as the panel owns both.
    auto zeige = [text = std::weak_ptr<SelectableTextBlock>(text_), quelle = aufklapper_.get()](bool offen) {
        return MacheHandler<RoutedEventArgs>([text, quelle, offen](OrvaneObject*, RoutedEventArgs& e) {
            auto t = text.lock();
            if (!t || e.Source != quelle) return;
            t->SetValue(Visual::VisibilityProperty(), offen ? ui::Visibility::Visible : ui::Visibility::Collapsed,
                        Vorrang::Theme);
        });
    };
    aufklapper_->AddHandler(ui::Expander::ExpandedEvent(), zeige(true));
    aufklapper_->AddHandler(ui::Expander::CollapsedEvent(), zeige(false));
    FuegeHinzu(aufklapper_);
    FuegeHinzu(text_);
}

}  // namespace orvane::ui
