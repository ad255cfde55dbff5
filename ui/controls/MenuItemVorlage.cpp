// The default template of menu items: the row (check mark, icon, header, gesture, submenu
// arrow) and the submenu popup.

#include "plattform/Fehler.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Popup.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/theme/FluentGlyphe.h"

namespace orvane::ui {

namespace {

bool imUntermenue(const MenuItem& i) { return i.Role() == MenuItemRole::SubItem || i.Role() == MenuItemRole::SubHeader; }

// Docks an element, centres it vertically and returns the same pointer, so that the call can stand
// directly inside Children().Add().
template <class E>
std::shared_ptr<E> angedockt(std::shared_ptr<E> e, ui::Dock seite, Thickness rand) {
    DockPanel::SetDock(e.get(), seite);
    e->SetValue(FrameworkElement::MarginProperty(), rand);
    e->SetValue(FrameworkElement::VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    return e;
}

}  // namespace

// Builds the row from the outside in, since a DockPanel places its children in the order they are
// added: check mark and icon at the left, arrow and then gesture at the right, the header last.
// `haken` and `pfeil` may be null and are then left out; `k` and `flaeche` are required.
std::shared_ptr<FrameworkElement> MenuItem::Zeile(VorlagenKontext* k, Border* flaeche, FluentGlyphe* haken,
                                                  FluentGlyphe* pfeil) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    if (flaeche == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    auto zeile = std::make_shared<DockPanel>();
    const auto sichtbar = [](bool an, ui::Visibility sonst) { return an ? ui::Visibility::Visible : sonst; };
    if (haken != nullptr) {
        // shared_from_this() needs the glyph to be held by a shared_ptr already, so callers must
        // not pass one that lives on the stack. The same goes for `pfeil`.
        auto h = std::static_pointer_cast<FluentGlyphe>(haken->shared_from_this());
        zeile->Children().Add(angedockt(h, ui::Dock::Left, Thickness{0, 0, 8, 0}));
        k->Binde<ui::Visibility>(
            haken, VisibilityProperty(),
            [sichtbar](Control& c) {
                auto& i = static_cast<MenuItem&>(c);
                // Check mark and icon share one column. An unchecked subitem without an icon hides
                // the mark but keeps its space, here 16 wide plus a margin of 8, so its header
                // lines up with the others. If there is an icon, the mark collapses and the icon
                // fills the same 24. In a menu bar no space is kept.
                const bool platz = imUntermenue(i) && !i.GetValue(IconProperty());
                return sichtbar(i.IsChecked(), platz ? ui::Visibility::Hidden : ui::Visibility::Collapsed);
            },
            nullptr, IsCheckedProperty(), IconProperty(), RoleProperty());
    }
    auto icon = angedockt(std::make_shared<PathIcon>(), ui::Dock::Left, Thickness{0, 0, 8, 0});
    icon->SetValue(WidthProperty(), 16.0);
    icon->SetValue(HeightProperty(), 16.0);
    k->Binde(icon.get(), PathIcon::DataProperty(), IconProperty());
    k->Binde<ui::Visibility>(
        icon.get(), VisibilityProperty(),
        [sichtbar](Control& c) {
            auto& i = static_cast<MenuItem&>(c);
            // The icon gives way to the check mark and is shown in submenus only. It collapses
            // rather than hides, because the mark already keeps the column.
            return sichtbar(!i.IsChecked() && i.GetValue(IconProperty()) && imUntermenue(i), ui::Visibility::Collapsed);
        },
        nullptr, IsCheckedProperty(), IconProperty(), RoleProperty());
    zeile->Children().Add(icon);
    if (pfeil != nullptr) {
        auto p = std::static_pointer_cast<FluentGlyphe>(pfeil->shared_from_this());
        zeile->Children().Add(angedockt(p, ui::Dock::Right, Thickness{16, 0, 0, 0}));
        k->Binde<ui::Visibility>(
            pfeil, VisibilityProperty(),
            [sichtbar](Control& c) {
                // Bar headers open downwards and get no arrow; only a subheader shows one.
                return sichtbar(static_cast<MenuItem&>(c).Role() == MenuItemRole::SubHeader, ui::Visibility::Collapsed);
            },
            nullptr, RoleProperty());
    }
    auto geste = angedockt(std::make_shared<TextBlock>(), ui::Dock::Right, Thickness{24, 0, 0, 0});
    k->Binde(geste.get(), TextBlock::TextProperty(), AngezeigteGesteProperty());
    k->Binde<ui::Visibility>(
        geste.get(), VisibilityProperty(),
        [sichtbar](Control& c) {
            auto& i = static_cast<MenuItem&>(c);
            // The gesture is shown for leaves in a submenu. Headers and bar entries collapse it
            // even if a text is set.
            return sichtbar(!i.AngezeigteGeste().empty() && i.Role() == MenuItemRole::SubItem, ui::Visibility::Collapsed);
        },
        nullptr, AngezeigteGesteProperty(), RoleProperty());
    zeile->Children().Add(geste);
    auto kopf = k->Teil("PART_Kopf", std::make_shared<ContentPresenter>());
    kopf->SetValue(FrameworkElement::VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    // Binds to AnzeigeKopf rather than Header, so the text appears without the underscore that
    // marks the access key.
    k->Binde(kopf.get(), ContentPresenter::ContentProperty(), AnzeigeKopfProperty());
    k->Binde(kopf.get(), ContentPresenter::ContentTemplateProperty(), HeaderTemplateProperty());
    k->Binde(kopf.get(), ContentPresenter::ContentStringFormatProperty(), HeaderStringFormatProperty());
    zeile->Children().Add(kopf);
    flaeche->SetzeChild(zeile);
    return zeile;
}

// The template object is created once and shared by the items, while the function inside it builds
// a new set of elements for each item it is applied to.
std::shared_ptr<const ControlTemplate> MenuItem::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<MenuItem>([](MenuItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto haken = std::make_shared<FluentGlyphe>();
            haken->SetValue(WidthProperty(), 16.0);
            haken->SetValue(HeightProperty(), 16.0);
            haken->SetValue(FluentGlyphe::FormProperty(), GlyphenForm::Haken);
            auto pfeil = std::make_shared<FluentGlyphe>();
            pfeil->SetValue(WidthProperty(), 12.0);
            pfeil->SetValue(HeightProperty(), 12.0);
            pfeil->SetValue(FluentGlyphe::FormProperty(), GlyphenForm::PfeilRechts);
            auto flaeche = std::make_shared<Border>();
            k.Binde<std::shared_ptr<Brush>>(
                flaeche.get(), Border::BackgroundProperty(),
                [](Control& c) {
                    // An item without a background of its own gets a fully transparent brush, so
                    // the row's border has a brush in either case.
                    auto eigen = c.GetValue(BackgroundProperty());
                    return eigen ? eigen : std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0}));
                },
                nullptr, BackgroundProperty());
            k.Binde(flaeche.get(), Border::PaddingProperty(), PaddingProperty());
            // The shared pointers above must still be alive here, because Zeile() and Klappe()
            // take raw pointers and obtain shared ownership from them.
            Zeile(&k, flaeche.get(), haken.get(), pfeil.get());
            auto rahmen = std::make_shared<Border>();
            auto klappe = Klappe(&k, rahmen.get());
            auto raster = std::make_shared<Grid>();
            raster->Children().Add(flaeche);
            raster->Children().Add(klappe);
            return raster;
        });
    return vorlage;
}

// Builds the submenu popup around `rahmen`. It works only inside the template of a MenuItem, as
// the popup is tied to the templated item; any other parent raises an exception.
std::shared_ptr<Popup> MenuItem::Klappe(VorlagenKontext* k, Border* rahmen) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    if (rahmen == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    auto* item = dynamic_cast<MenuItem*>(&k->TemplatedParent());
    if (item == nullptr) throw plattform::UngueltigeOperation("Klappe gehört in die Vorlage eines MenuItem.");
    auto bild = std::make_shared<ScrollViewer>();
    // A long submenu scrolls vertically when needed; horizontal scrolling is switched off.
    bild->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty(), ScrollBarVisibility::Disabled);
    bild->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    bild->SetContent(ElementPanel(k));
    rahmen->SetzeChild(bild);
    auto popup = std::make_shared<Popup>();
    popup->Haenge(std::static_pointer_cast<UIElement>(rahmen->shared_from_this()));
    popup->SetValue(Popup::PlacementTargetProperty(), static_cast<UIElement*>(item));
    popup->SetValue(Popup::BleibtNebenZielProperty(), true);
    // OnApplyTemplate() looks the popup up by this name. A template without such a part leaves the
    // item with no popup to close or listen to.
    k->Teil("PART_Popup", popup);
    k->Binde<PlacementMode>(
        popup.get(), Popup::PlacementProperty(),
        [](Control& c) {
            // A bar header drops its submenu below itself; for the other roles it opens to the
            // right.
            return static_cast<MenuItem&>(c).Role() == MenuItemRole::BarHeader ? PlacementMode::Bottom : PlacementMode::Right;
        },
        nullptr, RoleProperty());
    // This carries IsSubmenuOpen over to the popup. When the popup closes by itself, the handler
    // attached in OnApplyTemplate() updates the property.
    k->Binde(popup.get(), Popup::IsOpenProperty(), IsSubmenuOpenProperty());
    return popup;
}

void MenuItem::OnApplyTemplate() {
    auto neu = GetTemplateChild<Popup>("PART_Popup");
    // Nothing is attached again if the popup is the same one, so popupZu() does not run twice for
    // one closing. With a new template the handler leaves the old popup first, so a late Closed
    // from it cannot shut the new submenu.
    if (neu != popup_) {
        if (popup_ && popupZuHandler_) popup_->EntferneClosed(popupZuHandler_);
        popup_ = std::move(neu);
        // The callback is created once and then reused, because removing it later takes the same
        // object that was added.
        if (!popupZuHandler_)
            popupZuHandler_ = MacheRueckruf<void(Popup&, const EventArgs&)>([this](Popup&, const EventArgs&) { popupZu(); });
        if (popup_) popup_->FuegeClosedHinzu(popupZuHandler_);
    }
    AktualisiereRolle();
}

// The check on IsOpen() avoids closing a popup that has just closed by itself and led here through
// popupZu().
void MenuItem::popupSchliessen() {
    if (popup_ && popup_->IsOpen()) popup_->SetzeIsOpen(false);
}

}  // namespace orvane::ui
