/*
 * Checks how visible tray icons move between taskbar services. Replacing the service takes the
 * icons away from the old one and shows them in the new one in the same order, while hidden icons
 * stay out. The list of visible icons is kept apart from the service and outlives it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/attrappen/ui/TaskleisteAttrappe.h"
#include "ui/eingabe/TrayIcon.h"

namespace orvane::ui {
namespace {

using test::TaskleisteAttrappe;

TEST(TrayIconTest, NeuerDienstUebernimmtDieSichtbarenIcons) {
    auto alt = std::make_shared<TaskleisteAttrappe>();
    TrayIcon::SetzeDienst(alt);
    auto a = std::make_shared<TrayIcon>();
    auto b = std::make_shared<TrayIcon>();
    auto versteckt = std::make_shared<TrayIcon>();
    a->SetzeSichtbar(true);
    b->SetzeSichtbar(true);
    EXPECT_EQ(alt->Gezeigt, (std::vector<std::shared_ptr<TrayIcon>>{a, b}));

    auto neu = std::make_shared<TaskleisteAttrappe>();
    TrayIcon::SetzeDienst(neu);
    EXPECT_TRUE(alt->Gezeigt.empty());
    EXPECT_EQ(neu->Gezeigt, (std::vector<std::shared_ptr<TrayIcon>>{a, b}));
    // One call for each visible icon; the hidden one causes none.
    EXPECT_EQ(neu->Aufrufe, 2);
    TrayIcon::SetzeDienst(neu);  // the same service again does nothing
    EXPECT_EQ(neu->Aufrufe, 2);

    // The tray state belongs to the thread.
    std::thread([] { EXPECT_EQ(TrayIcon::Dienst(), nullptr); EXPECT_TRUE(TrayIcon::Sichtbare().empty()); }).join();

    a->SetzeSichtbar(false);
    EXPECT_EQ(neu->Gezeigt, (std::vector<std::shared_ptr<TrayIcon>>{b}));
    TrayIcon::SetzeDienst(nullptr);
    EXPECT_TRUE(neu->Gezeigt.empty());
    // Without a service b is shown nowhere but still counts as visible.
    EXPECT_EQ(TrayIcon::Sichtbare(), (std::vector<std::shared_ptr<TrayIcon>>{b}));
    // Hiding also works without a service and leaves this thread's list empty.
    b->SetzeSichtbar(false);
    EXPECT_TRUE(TrayIcon::Sichtbare().empty());
    EXPECT_THROW(neu->Zeige(nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
