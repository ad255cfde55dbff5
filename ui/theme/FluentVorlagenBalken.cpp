// The styles of the tool bar and the status bar, the separator lines they hand to their items,
// and the empty styles of the docking buttons. All are new objects for every theme.
#include "ui/controls/DockAutoHideTab.h"
#include "ui/controls/DockSymbolKnopf.h"
#include "ui/controls/DockTabHeader.h"
#include "ui/controls/Separator.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/StatusBarItem.h"
#include "ui/controls/ToolBar.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;

std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> stil) {
    stil->Versiegle();
    return stil;
}

// A separator line: one unit across the row it stands in (`senkrecht`: a vertical line between
// items side by side), with room along it.
std::shared_ptr<Style> trenner(bool senkrecht) {
    auto stil = std::make_shared<Style>(&Separator::Klasse());
    if (senkrecht)
        stil->Setze(FrameworkElement::WidthProperty(), 1.0).Setze(FrameworkElement::MarginProperty(), Thickness{4, 6, 4, 6});
    else
        stil->Setze(FrameworkElement::HeightProperty(), 1.0).Setze(FrameworkElement::MarginProperty(), Thickness{6, 4, 6, 4});
    stil->Setze(Control::BackgroundProperty(), F::Rand());
    return versiegelt(stil);
}

}  // namespace

void FluentVorlagen::TrageLeistenStile(Theme& theme) {
    auto werkzeug = std::make_shared<Style>(&ToolBar::Klasse());
    werkzeug->Setze(Control::BackgroundProperty(), F::Flaeche())
        .Setze(Control::PaddingProperty(), Thickness{2, 2, 2, 2})
        .Setze(Control::CornerRadiusProperty(), M::LeisteRadius());
    theme.SetzeStil(&ToolBar::Klasse(), versiegelt(werkzeug));

    const auto senkrecht = trenner(true);
    auto& ressourcen = theme.Ressourcen();
    ressourcen.Setze(ToolBar::Knopfstil(), LeistenknopfStil());
    ressourcen.Setze(ToolBar::Umschaltknopfstil(), LeistenknopfStil());
    ressourcen.Setze(ToolBar::Trennerstil(), senkrecht);
    ressourcen.Setze(ToolBar::SenkrechterTrennerstil(), trenner(false));

    auto status = std::make_shared<Style>(&StatusBar::Klasse());
    status->Setze(Control::BackgroundProperty(), F::Flaeche())
        .Setze(Control::BorderBrushProperty(), F::Rand())
        .Setze(Control::BorderThicknessProperty(), Thickness{0, 1, 0, 0})
        .Setze(Control::PaddingProperty(), Thickness{4, 2, 4, 2});
    theme.SetzeStil(&StatusBar::Klasse(), versiegelt(status));

    auto eintrag = std::make_shared<Style>(&StatusBarItem::Klasse());
    eintrag->Setze(Control::PaddingProperty(), Thickness{6, 2, 6, 2})
        .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
    theme.SetzeStil(&StatusBarItem::Klasse(), versiegelt(eintrag));
    ressourcen.Setze(StatusBar::Trennerstil(), senkrecht);
}

void FluentVorlagen::TrageAndockStile(Theme& theme) {
    for (const Typ* typ : {&DockTabHeader::Klasse(), &DockAutoHideTab::Klasse(), &DockSymbolKnopf::Klasse()})
        theme.SetzeStil(typ, versiegelt(std::make_shared<Style>(typ)));
}

}  // namespace orvane::ui
