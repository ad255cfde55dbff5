// The data-grid row and column header as their hosting grid sets them.
#include <gtest/gtest.h>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/DataGridColumnHeader.h"
#include "ui/controls/DataGridRow.h"

namespace orvane::ui {
namespace {

// Neither the row nor the header below is set up in a grid here, so the tests reach their state
// through setters alone.
TEST(DataGridRowTest, AuswahlErreichtDieZeile) {
    DataGridRow zeile;
    EXPECT_FALSE(zeile.Focusable());
    EXPECT_FALSE(zeile.IsTabStop());
    EXPECT_FALSE(zeile.IsSelected());
    zeile.SetzeIsSelected(true);
    // The selection is read from the automation state and not from IsSelected, so this fails if
    // the flag changes but the state reported to accessibility clients does not follow, in either
    // direction.
    EXPECT_TRUE(Hat(zeile.AutomationDaten().Zustand(), AutomationZustand::Ausgewaehlt));
    zeile.SetzeIsSelected(false);
    EXPECT_FALSE(Hat(zeile.AutomationDaten().Zustand(), AutomationZustand::Ausgewaehlt));
    zeile.SetzeAlternationIndex(1);
    EXPECT_EQ(zeile.AlternationIndex(), 1);
    EXPECT_TRUE(DataGridRow::IsSelectedProperty()->NurLesbar());
}

TEST(DataGridRowTest, SortierrichtungDesKopfes) {
    DataGridColumnHeader kopf;
    EXPECT_FALSE(kopf.Focusable());
    EXPECT_FALSE(kopf.IsTabStop());
    // An unsorted column is an empty optional, distinct from both directions.
    EXPECT_EQ(kopf.SortDirection(), std::nullopt);
    kopf.SetzeSortDirection(ListSortDirection::Descending);
    EXPECT_EQ(kopf.SortDirection(), ListSortDirection::Descending);
    EXPECT_TRUE(DataGridColumnHeader::SortDirectionProperty()->NurLesbar());
}

}  // namespace
}  // namespace orvane::ui
