// Template application: the standard looks, the parts the calendar takes from a template, and
// the cells it builds into them.

#include <algorithm>

#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/controls/Kalenderkopf.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalendermonat.h"
#include "ui/controls/Kalenderraster.h"
#include "ui/controls/Kalenderzeile.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/controls/Zelltext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/UniformGrid.h"

namespace orvane::ui {

namespace {
std::shared_ptr<Kalenderknopf> Kopfknopf(const char* text) {
    auto k = std::make_shared<Kalenderknopf>();
    k->SetzeContent(Inhalt(text));
    return k;
}
}  // namespace

// Builds one month: a header row with the three buttons, and below it the day grid. The part names
// must match those that OnApplyTemplate and MonatsvorlageAngewendet look up.
std::shared_ptr<FrameworkElement> Calendar::BaueMonatsvorlage(VorlagenKontext& k, bool mitMonaten) {
    auto block = std::make_shared<StackPanel>();
    auto kopf = std::make_shared<DockPanel>();
    auto zurueck = k.Teil("PART_Zurueck", Kopfknopf("<"));
    auto vor = k.Teil("PART_Vor", Kopfknopf(">"));
    DockPanel::SetDock(zurueck.get(), Dock::Left);
    DockPanel::SetDock(vor.get(), Dock::Right);
    kopf->FuegeHinzu(zurueck);
    kopf->FuegeHinzu(vor);
    kopf->FuegeHinzu(k.Teil("PART_Titel", std::make_shared<Kalenderknopf>()));
    block->FuegeHinzu(kopf);

    auto flaeche = std::make_shared<Grid>();
    auto gitter = k.Teil("PART_Gitter", std::make_shared<Kalendergitter>());
    auto koepfe = k.Teil("PART_Wochentage", std::make_shared<UniformGrid>());
    // One row holds the week heading and the seven weekday heads that BaueMonatsteile adds later.
    koepfe->SetValue(UniformGrid::RowsProperty(), 1);
    gitter->FuegeHinzu(koepfe);
    gitter->FuegeHinzu(k.Teil("PART_Tage", std::make_shared<StackPanel>()));
    flaeche->FuegeHinzu(gitter);
    // The month buttons share the Grid with the day grid, so one view can take the place of the
    // other. They start hidden, and 4 by 3 places fit the twelve buttons made in OnApplyTemplate.
    if (mitMonaten) {
        auto monate = k.Teil("PART_Monate", std::make_shared<Kalenderraster>());
        monate->SetValue(UniformGrid::ColumnsProperty(), 4);
        monate->SetValue(UniformGrid::RowsProperty(), 3);
        monate->SetValue(VisibilityProperty(), Visibility::Hidden);
        flaeche->FuegeHinzu(monate);
    }
    block->FuegeHinzu(flaeche);
    return block;
}

std::shared_ptr<const ControlTemplate> Calendar::StandardVorlage() const {
    // The template is built once and shared by all calendars, so the lambda must not capture or
    // store anything of a single one. What belongs to an instance is added in OnApplyTemplate.
    static const auto vorlage =
        ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto wurzel = std::make_shared<StackPanel>();
            auto raster = k.Teil("PART_Raster", std::make_shared<UniformGrid>());
            raster->FuegeHinzu(k.Teil("PART_Monat", BaueMonatsvorlage(k, true)));
            wurzel->FuegeHinzu(raster);
            wurzel->FuegeHinzu(k.Teil("PART_Heute", std::make_shared<Kalenderknopf>()));
            return wurzel;
        });
    return vorlage;
}

template <class E>
std::shared_ptr<E> Calendar::Gestaltet(std::shared_ptr<E> element) {
    // Elements created in code get the style of this calendar's effective theme here, before they
    // are put into the tree.
    element->WendeThemeStilAn(WirksamesTheme());
    return element;
}

void Calendar::OnApplyTemplate() {
    // The parts of the previous template are released first; otherwise its buttons would keep
    // their handlers and go on acting on this calendar.
    LoeseTeile();
    // The first block takes its parts from the calendar's own template. Its Monat stays empty,
    // unlike in the blocks that BaueWeitere adds.
    bloecke_.emplace_back();
    BaueMonatsteile(bloecke_.back(), Teile{GetTemplateChild<Panel>("PART_Tage"), GetTemplateChild<Panel>("PART_Wochentage"),
                                          GetTemplateChild<Kalendergitter>("PART_Gitter"), GetTemplateChild<Button>("PART_Titel"),
                                          GetTemplateChild<Button>("PART_Zurueck"), GetTemplateChild<Button>("PART_Vor")});

    // Parts are optional: a template without PART_Monate simply gets no month buttons.
    if ((monate_ = GetTemplateChild<Kalenderraster>("PART_Monate"))) {
        monate_->Binde(this);
        for (int i = 0; i < 12; ++i) {
            auto knopf = Gestaltet(std::make_shared<CalendarButton>());
            // The index 0 to 11 gives each button its place in the 4 by 3 grid.
            knopf->Binde(this, i);
            monate_->FuegeHinzu(knopf);
            monatsknoepfe_.push_back(std::move(knopf));
        }
    }

    raster_ = GetTemplateChild<Panel>("PART_Raster");
    monat_ = GetTemplateChild<FrameworkElement>("PART_Monat");
    if ((heute_ = GetTemplateChild<Button>("PART_Heute"))) {
        auto text = std::make_shared<Zelltext>();
        heute_->SetzeContent(Inhalt(text));
        heute_->AddHandler(ButtonBase::ClickEvent(), heuteHandler_);
        if (auto* k = dynamic_cast<Kalenderknopf*>(heute_.get())) k->Binde(this, Kalenderknopf::Heute, 0);
        // The button is taken out of its panel straight away. heuteEltern_ keeps the panel, so
        // that the button can be put back into the same place in the tree's hierarchy.
        if (auto* eltern = dynamic_cast<Panel*>(heute_->VisualParent())) {
            heuteEltern_ = std::static_pointer_cast<Panel>(eltern->shared_from_this());
            heuteEltern_->Entferne(heute_.get());
        }
    }

    // The further months need raster_ and monat_, which were fetched above. Only when all blocks
    // stand does Aktualisiere fill them.
    BaueWeitere();
    // The cells are new, so a focus that sat in an old one is noted here, to be restored after
    // layout.
    fokusNachAnordnung_ = fokusInnen_;
    Aktualisiere();
}

// Undoes BaueMonatsteile. Bindings and handlers go before the pointers are dropped, and a cell
// bound to null no longer passes the Kalender() == this tests in the click and focus code. Index
// and Monat are kept, because MonatsvorlageAngewendet fills the same block again.
void Calendar::LoeseMonatsteile(Monatsblock& block) {
    for (auto& tag : block.Tage) tag->Binde(nullptr, 0, 0);
    for (auto& kopf : block.Koepfe) kopf->Binde(nullptr);
    // The cast yields null both for a missing part and for a plain Button, so neither needs a test
    // of its own.
    for (auto* knopf : {block.Titel.get(), block.Zurueck.get(), block.Vor.get()})
        if (auto* k = dynamic_cast<Kalenderknopf*>(knopf)) k->Binde(nullptr, -1, 0);
    if (block.Gitter) block.Gitter->Binde(nullptr, 0);
    if (block.Zurueck) block.Zurueck->RemoveHandler(ButtonBase::ClickEvent(), zurueckHandler_);
    if (block.Vor) block.Vor->RemoveHandler(ButtonBase::ClickEvent(), vorHandler_);
    if (block.Titel) block.Titel->RemoveHandler(ButtonBase::ClickEvent(), titelHandler_);
    block.Tage.clear();
    block.Zeilen.clear();
    block.Wochen.clear();
    block.Koepfe.clear();
    block.WochenKopf.reset();
    block.Titeltext.reset();
    block.Gitter.reset();
    block.Titel.reset();
    block.Zurueck.reset();
    block.Vor.reset();
    block.Gesperrt.fill(false);
    block.Gezeigt.reset();
}

// Releases everything OnApplyTemplate has set up and leaves the calendar without blocks. It also
// works before the first template, when there is nothing to release.
void Calendar::LoeseTeile() {
    for (auto& block : bloecke_) {
        LoeseMonatsteile(block);
        if (block.Monat) block.Monat->Binde(nullptr, 0);
    }
    for (auto& knopf : monatsknoepfe_) knopf->Binde(nullptr, 0);
    monatsknoepfe_.clear();
    if (monate_) monate_->Binde(nullptr);
    if (heute_) {
        // The handler is removed while heute_ still points to the button.
        heute_->RemoveHandler(ButtonBase::ClickEvent(), heuteHandler_);
        if (auto* k = dynamic_cast<Kalenderknopf*>(heute_.get())) k->Binde(nullptr, -1, 0);
    }
    monate_.reset();
    raster_.reset();
    monat_.reset();
    heute_.reset();
    heuteEltern_.reset();
    bloecke_.clear();
}

// Fills one block from the parts of a template and creates its cells. Each missing part is
// skipped, leaving its pointer empty or its list without entries. The block must be empty
// beforehand, since cells are appended.
void Calendar::BaueMonatsteile(Monatsblock& block, const Teile& teile) {
    const int m = block.Index;
    if ((block.Gitter = teile.Gitter)) block.Gitter->Binde(this, m);

    if (teile.Tage) {
        // Six rows are needed at most: a month of 31 days that begins in the last column takes up
        // 6 + 31 = 37 of the 42 cells.
        for (int r = 0; r < 6; ++r) {
            auto zeile = Gestaltet(std::make_shared<Kalenderzeile>(r));
            auto woche = Gestaltet(std::make_shared<Zelltext>());
            woche->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
            woche->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            // The text exists in each row from the start and is merely collapsed, so showing it
            // later needs no rebuilding of the row.
            woche->SetValue(VisibilityProperty(), Visibility::Collapsed);
            woche->SetValue(TextElement::FontSizeProperty(), 12.0);
            zeile->FuegeHinzu(woche);
            block.Wochen.push_back(std::move(woche));
            for (int c = 0; c < 7; ++c) {
                auto tag = Gestaltet(std::make_shared<CalendarDayButton>());
                // Cells count row by row: row 2, column 3 is cell 2 * 7 + 3 = 17. Tage is filled
                // in the same order, and PrueferGesperrt uses this number for both Tage and
                // Gesperrt.
                tag->Binde(this, m, r * 7 + c);
                zeile->FuegeHinzu(tag);
                block.Tage.push_back(std::move(tag));
            }
            teile.Tage->FuegeHinzu(zeile);
            block.Zeilen.push_back(std::move(zeile));
        }
    }

    if (teile.Wochentage) {
        // This heading goes in ahead of the weekdays, just as the week text comes first in each
        // day row, so the columns line up.
        auto kopf = Gestaltet(std::make_shared<Zelltext>());
        kopf->SetValue(Zelltext::TextAlignmentProperty(), TextAusrichtung::Mitte);
        kopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
        kopf->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        kopf->SetValue(VisibilityProperty(), Visibility::Collapsed);
        teile.Wochentage->FuegeHinzu(kopf);
        block.WochenKopf = std::move(kopf);
        for (int c = 0; c < 7; ++c) {
            auto zelle = Gestaltet(std::make_shared<Kalenderkopf>(c));
            zelle->Binde(this);
            teile.Wochentage->FuegeHinzu(zelle);
            block.Koepfe.push_back(std::move(zelle));
        }
    }

    if ((block.Titel = teile.Titel)) {
        // The title gets a text element of its own as content; the block keeps it so that the text
        // can change without touching the button.
        block.Titeltext = Gestaltet(std::make_shared<Zelltext>());
        block.Titel->SetzeContent(Inhalt(block.Titeltext));
        block.Titel->AddHandler(ButtonBase::ClickEvent(), titelHandler_);
    }
    if ((block.Zurueck = teile.Zurueck)) block.Zurueck->AddHandler(ButtonBase::ClickEvent(), zurueckHandler_);
    if ((block.Vor = teile.Vor)) block.Vor->AddHandler(ButtonBase::ClickEvent(), vorHandler_);

    const std::pair<Button*, int> knoepfe[] = {{block.Zurueck.get(), Kalenderknopf::Zurueck},
                                               {block.Vor.get(), Kalenderknopf::Vor},
                                               {block.Titel.get(), Kalenderknopf::Titel}};
    // Only a Kalenderknopf can be told its calendar, kind and month. A plain Button still works
    // through the click handler, and in the first block Geklickt knows it by its address.
    for (const auto& [knopf, art] : knoepfe)
        if (auto* k = dynamic_cast<Kalenderknopf*>(knopf)) k->Binde(this, art, m);
}

// Brings the number of months to quer_ times hoch_. The further months are discarded and made
// anew, while the first block stays untouched.
void Calendar::BaueWeitere() {
    while (bloecke_.size() > 1) {
        auto& block = bloecke_.back();
        LoeseMonatsteile(block);
        if (block.Monat) {
            block.Monat->Binde(nullptr, 0);
            // The month leaves the panel before its block is dropped, since the block's pointer is
            // what identifies it there.
            if (raster_) raster_->Entferne(block.Monat.get());
        }
        bloecke_.pop_back();
    }
    // The count includes the first block and stays between 1 and 12: 3 by 2 gives 6, 5 by 3 gives
    // 12 rather than 15. Without a panel to hold them there is just the one month.
    const int n = raster_ ? std::clamp(quer_ * hoch_, 1, 12) : 1;
    bloecke_.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i < n; ++i) {
        auto monat = Gestaltet(std::make_shared<Kalendermonat>());
        // The month is only a container; focus and tab stops belong to the cells inside it.
        monat->SetValue(FocusableProperty(), false);
        monat->SetValue(IsTabStopProperty(), false);
        monat->Binde(this, i);
        Monatsblock block;
        block.Index = i;
        block.Monat = monat;
        // The block is stored before the month enters the tree, so MonatsvorlageAngewendet can
        // find it should the template be applied at that point. raster_ is set here, because
        // without it n is 1 and the loop does not run.
        bloecke_.push_back(std::move(block));
        raster_->FuegeHinzu(monat);
    }
    if (auto* gitter = dynamic_cast<UniformGrid*>(raster_.get())) {
        gitter->SetValue(UniformGrid::ColumnsProperty(), std::max(quer_, 1));
        gitter->SetValue(UniformGrid::RowsProperty(), std::max(hoch_, 1));
    }
    // Months get space around them only when several stand side by side or below each other.
    const Thickness rand = n >= 2 ? Thickness{6, 6, 6, 6} : Thickness{};
    if (monat_ && monat_->Margin() != rand) monat_->SetValue(FrameworkElement::MarginProperty(), rand);
    for (std::size_t i = 1; i < bloecke_.size(); ++i) bloecke_[i].Monat->SetValue(FrameworkElement::MarginProperty(), rand);
    for (std::size_t i = 1; i < bloecke_.size(); ++i) {
        // The vector does not grow any more, so the block stays where it is while its month's
        // template hands its parts over.
        auto monat = bloecke_[i].Monat;
        // Applying the template leads to MonatsvorlageAngewendet, which fills this block. The
        // local pointer keeps the month alive during the call.
        monat->ApplyTemplate();
    }
}

void Calendar::MonatsvorlageAngewendet(Kalendermonat& monat) {
    // Finds the block by the address of its month; a month that belongs to no block is ignored.
    // The first block has no Monat and so cannot match.
    for (auto& block : bloecke_) {
        if (block.Monat.get() != &monat) continue;
        // A month may receive a template more than once. Without this step the new cells would be
        // appended behind the old ones and the cell numbers would no longer fit.
        LoeseMonatsteile(block);
        BaueMonatsteile(block, Teile{monat.GetTemplateChild<Panel>("PART_Tage"), monat.GetTemplateChild<Panel>("PART_Wochentage"),
                                     monat.GetTemplateChild<Kalendergitter>("PART_Gitter"),
                                     monat.GetTemplateChild<Button>("PART_Titel"), monat.GetTemplateChild<Button>("PART_Zurueck"),
                                     monat.GetTemplateChild<Button>("PART_Vor")});
        Aktualisiere();
        return;
    }
}

}  // namespace orvane::ui
