/*
 * Plays windows against a stage host and checks both directions: what a window sets must reach its
 * host window, and what the host reports must come back as the window's values. Buehne::Von gives
 * the host side of a shown window, so it is asked only after the window is on the stage. Dialog
 * results arrive through a continuation that waits in the dispatcher, which is why the dialog
 * tests call Buehne::Lauf before they read one. The later tests add the window's keyboard rules:
 * default and cancel buttons and the window menu.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/Buehne.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/IElementQuelle.h"
#include "ui/controls/IIndexierbareListe.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Separator.h"
#include "ui/controls/TextBox.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/Visibility.h"

namespace orvane::ui::test {
namespace {

using plattform::UngueltigeOperation;

TEST(WindowHostTest, GroesseUndLageInBeideRichtungen) {
    Buehne b;
    auto w = Buehne::Neu();
    w->SetValue(FrameworkElement::MinWidthProperty(), 1000.0);
    w->SetValue(Window::TitleProperty(), std::string("Titel"));
    w->Show(b.Host);
    auto& f = Buehne::Von(*w);
    // No width was set, so the minimum of 1000 decides the size asked of the host. The height has
    // no minimum and comes out as 600.
    EXPECT_EQ(f.Optionen().Breite, 1000);
    EXPECT_EQ(f.Optionen().Hoehe, 600);
    EXPECT_EQ(f.Mindestgroesse(), (Size{1000, 0}));
    EXPECT_TRUE(std::isnan(w->Width())) << "the host kept the wished size, so nothing is taken over";

    // A host report beyond the bound is clamped, and only a change raises LocationChanged.
    int bewegt = 0;
    // One host report may change Left and Top together and still raises the event once. The
    // repeated report is clamped to 1000000 again, equals the stored value and leaves the count at
    // 1.
    w->LocationChanged.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([&](Window&, const EventArgs&) { ++bewegt; }));
    f.SetzeLage(2000000, -5);
    EXPECT_EQ(w->Left(), 1000000);
    EXPECT_EQ(w->Top(), -5);
    w->VomHostLage(2000000, -5);
    EXPECT_EQ(bewegt, 1);
    // The bound is treated differently by source: a host report is clamped, a value set by the
    // program throws.
    EXPECT_THROW(w->SetValue(Window::LeftProperty(), 2000000.0), plattform::ArgumentFehler);

    // The host's size and state come back as the window's values; the window's go to the host.
    f.SetzeGroesse(1200, 700);
    EXPECT_EQ(w->Width(), 1200);
    w->SetValue(FrameworkElement::HeightProperty(), 650.0);
    // Setting only the height sends the whole size, with the width of 1200 that the host had
    // reported before.
    EXPECT_EQ(f.Groesse(), (Size{1200, 650}));
    f.SetzeZustand(2);
    // The host speaks of states as numbers: 2 maps to Maximized here, and Minimized goes out as 1
    // below.
    EXPECT_EQ(w->WindowState(), WindowState::Maximized);
    w->SetValue(Window::WindowStateProperty(), WindowState::Minimized);
    EXPECT_EQ(f.Zustand(), 1);
    w->SetValue(Window::TitleProperty(), std::string("Neu"));
    EXPECT_EQ(f.Titel(), "Neu");
    EXPECT_EQ(w->AutomationDaten().Name(), "Neu");
    f.Aktiviere();
    EXPECT_TRUE(w->IsActive());

    EXPECT_TRUE(w->Close());
    EXPECT_TRUE(f.Geschlossen());
    EXPECT_FALSE(w->IsActive());
    // The catch is written out because the message text is checked as well as the type.
    try {
        w->Show(b.Host);
        FAIL();
    } catch (const UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Ein geschlossenes Fenster lässt sich nicht wieder zeigen.");
    }
}

TEST(WindowHostTest, OhneLageMittigUeberDemBesitzer) {
    Buehne b;
    Buehne::Von(*b.Haupt).SetzeLage(100, 50);
    auto w = Buehne::Neu();
    // An odd width is needed to get a half pixel when centering. The height divides evenly: (600 -
    // 200) / 2 + 50 = 250.
    w->SetValue(FrameworkElement::WidthProperty(), 301.0);
    w->SetValue(FrameworkElement::HeightProperty(), 200.0);
    w->SetValue(Window::LeftProperty(), 7.0);  // Left alone does not place the window
    w->SetzeOwner(b.Haupt);
    w->Show(b.Host);
    // (800 - 301) / 2 + 100 = 349.5, taken to the even neighbour.
    EXPECT_EQ(Buehne::Von(*w).Lage(), (Point{350, 250}));
    EXPECT_EQ(Buehne::Von(*w).Besitzer(), &Buehne::Von(*b.Haupt));
}

TEST(WindowHostTest, BesessenesFensterHaeltDasSchliessenAuf) {
    Buehne b;
    auto kind = Buehne::Neu();
    kind->SetzeOwner(b.Haupt);
    kind->Show(b.Host);
    // The handler reads this flag by reference, so the test can change the child's answer between
    // two attempts to close.
    bool abbrechen = true;
    std::vector<std::string> folge;
    kind->Closing.Hinzu(MacheRueckruf<void(Window&, CancelEventArgs&)>([&](Window&, CancelEventArgs& e) {
        folge.push_back("Kind fragt");
        e.Cancel = abbrechen;
    }));
    b.Haupt->Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([&](Window&, const EventArgs&) { folge.push_back("Haupt zu"); }));
    kind->Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([&](Window&, const EventArgs&) { folge.push_back("Kind zu"); }));
    EXPECT_FALSE(b.Haupt->Close());
    EXPECT_FALSE(Buehne::Von(*b.Haupt).FrageSchliessen()) << "the host's close is refused the same way";
    abbrechen = false;
    EXPECT_TRUE(b.Haupt->Close());
    // Three attempts reach the child: the refused Close, the refused host close and the one that
    // succeeds. The child is closed before its owner, so the owner's Closed handler never runs
    // with an owned window still open.
    EXPECT_EQ(folge, (std::vector<std::string>{"Kind fragt", "Kind fragt", "Kind fragt", "Kind zu", "Haupt zu"}));
    EXPECT_TRUE(kind->IstGeschlossen());
}

TEST(WindowHostTest, DialogSperrtDenBesitzerUndEndetMitFalseBeimHostSchliessen) {
    Buehne b;
    auto dialog = Buehne::Neu();
    dialog->SetzeOwner(b.Haupt);
    std::optional<bool> ergebnis;
    dialog->ZeigeDialogAsync(b.Host).Dann([&](const Erwartung<bool>& t) { ergebnis = t.Wert(); });
    EXPECT_TRUE(Buehne::Von(*b.Haupt).Gesperrt());
    EXPECT_TRUE(dialog->AlsDialogGezeigt());
    // While the window is shown as a dialog its owner is fixed, because that owner is the window
    // being held disabled. Showing it a second time is refused too.
    EXPECT_THROW(dialog->SetzeOwner(nullptr), UngueltigeOperation);
    EXPECT_THROW(dialog->ZeigeDialogAsync(b.Host), UngueltigeOperation);

    // A close that comes from the host carries no dialog result, so the task ends with false.
    EXPECT_TRUE(Buehne::Von(*dialog).FrageSchliessen());
    EXPECT_FALSE(ergebnis) << "the continuation runs on the dispatcher, not inside the close";
    Buehne::Lauf();
    EXPECT_EQ(ergebnis, false);
    EXPECT_FALSE(Buehne::Von(*b.Haupt).Gesperrt());
    EXPECT_TRUE(Buehne::Von(*b.Haupt).Aktiv());
    // Once closed, the dialog takes no further result.
    EXPECT_THROW(dialog->SetzeDialogResult(true), UngueltigeOperation);
}

TEST(WindowHostTest, ZweiDialogeEinesBesitzers) {
    Buehne b;
    std::vector<std::shared_ptr<Window>> dialoge;
    // Both slots exist before the first continuation is attached, so each can write by its own
    // index. The index is captured by value because the loop variable is gone by the time the
    // dispatcher runs.
    std::vector<std::optional<bool>> ergebnisse(2);
    for (int i = 0; i < 2; ++i) {
        auto d = Buehne::Neu();
        d->SetzeOwner(b.Haupt);
        d->ZeigeDialogAsync(b.Host).Dann([&ergebnisse, i](const Erwartung<bool>& t) { ergebnisse[i] = t.Wert(); });
        dialoge.push_back(d);
    }
    // Setting a result closes the dialog; no separate Close is needed. The owner is enabled again
    // only when the last of its dialogs has ended.
    dialoge[0]->SetzeDialogResult(true);
    Buehne::Lauf();
    EXPECT_EQ(ergebnisse[0], true);
    EXPECT_TRUE(Buehne::Von(*dialoge[1]).Aktiv()) << "the second dialog comes to the front";
    EXPECT_TRUE(Buehne::Von(*b.Haupt).Gesperrt()) << "and the owner stays disabled";
    dialoge[1]->SetzeDialogResult(std::nullopt);
    EXPECT_TRUE(dialoge[1]->IstOffen()) << "none does not close";
    EXPECT_TRUE(dialoge[1]->Close());
    Buehne::Lauf();
    // The empty result set earlier counts for nothing, so a plain Close still ends with false.
    EXPECT_EQ(ergebnisse[1], false);
    EXPECT_FALSE(Buehne::Von(*b.Haupt).Gesperrt());
}

// Builds a panel of buttons and notes the name of each one clicked, in order. The click handlers
// keep a pointer to this object, so it must stay where it is for as long as its buttons can be
// clicked.
struct Knopfwahl {
    std::shared_ptr<StackPanel> Panel = std::make_shared<StackPanel>();
    std::vector<std::string> Geklickt;
    std::shared_ptr<Button> Neu(const std::string& name, int tabIndex, bool standard, bool abbruch) {
        auto k = std::make_shared<Button>();
        k->SetzeContent(Inhalt(name));
        k->SetValue(UIElement::TabIndexProperty(), tabIndex);
        k->SetValue(Button::IsDefaultProperty(), standard);
        k->SetValue(Button::IsCancelProperty(), abbruch);
        k->AddHandler(ButtonBase::ClickEvent(),
                      MacheHandler<RoutedEventArgs>([this, name](OrvaneObject*, RoutedEventArgs&) { Geklickt.push_back(name); }));
        Panel->FuegeHinzu(k);
        return k;
    }
};

TEST(WindowHostTest, EnterUndEscapeKlickenStandardUndAbbruch) {
    Buehne b;
    Knopfwahl k;
    // Four buttons claim to be the default. The collapsed one with tab index 0 and the disabled
    // one with 1 are passed over, so of the remaining 5 and 2 the lower wins and "frueh" answers
    // Enter, although "spaet" was added first.
    k.Neu("spaet", 5, true, false);
    auto frueh = k.Neu("frueh", 2, true, false);
    k.Neu("versteckt", 0, true, false)->SetValue(UIElement::VisibilityProperty(), Visibility::Collapsed);
    k.Neu("aus", 1, true, false)->SetValue(UIElement::IsEnabledProperty(), false);
    auto abbruch = k.Neu("abbruch", 0, false, true);
    auto dialog = Buehne::Neu();
    dialog->SetzeContent(Inhalt(std::static_pointer_cast<UIElement>(k.Panel)));
    dialog->SetzeOwner(b.Haupt);
    std::optional<bool> ergebnis;
    dialog->ZeigeDialogAsync(b.Host).Dann([&](const Erwartung<bool>& t) { ergebnis = t.Wert(); });
    b.Bilder(*dialog);

    b.Taste(*dialog, Key::Enter);
    EXPECT_EQ(k.Geklickt, (std::vector<std::string>{"frueh"}));
    b.Taste(*dialog, Key::Enter, ModifierKeys::Shift);
    // The count stays at 1, so Shift+Enter clicked neither the default button nor another one.
    EXPECT_EQ(k.Geklickt.size(), 1u) << "Enter with a modifier is not the default key";

    // Focus on a button that is not the default: no button shows as default.
    abbruch->Focus();
    EXPECT_FALSE(frueh->IsDefaulted());
    k.Panel->Children().Item(0)->Focus();  // "spaet", a default button itself but not the chosen one
    EXPECT_FALSE(frueh->IsDefaulted());
    // A text box leaves Enter to the default button unless it takes Enter itself.
    auto feld = std::make_shared<TextBox>();
    k.Panel->FuegeHinzu(feld);
    b.Bilder(*dialog);
    feld->Focus();
    EXPECT_TRUE(frueh->IsDefaulted());
    // Focus leaves the box before the property changes and returns afterwards, so the check sees a
    // newly focused box that keeps Enter for itself.
    abbruch->Focus();
    feld->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    feld->Focus();
    EXPECT_FALSE(frueh->IsDefaulted());

    // Focus is still in the text box that takes Enter, yet Escape reaches the cancel button.
    b.Taste(*dialog, Key::Escape);
    EXPECT_EQ(k.Geklickt.back(), "abbruch");
    Buehne::Lauf();
    EXPECT_EQ(ergebnis, false) << "the cancel button ends the dialog with false";
}

TEST(WindowHostTest, FenstermenueAufAltLeertaste) {
    Buehne b;
    auto eigen = std::make_shared<MenuItem>();
    eigen->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt("Eigenes"));
    b.Haupt->SystemMenuItems()->Add(Inhalt(std::static_pointer_cast<UIElement>(eigen)));
    b.Bilder(*b.Haupt);
    b.Taste(*b.Haupt, Key::Space, ModifierKeys::Alt);
    const auto& menue = Window::Systemmenue(*b.Haupt);
    ASSERT_TRUE(menue->IsOpen());
    // While the menu is open its source is a joined list of the window's own commands and the
    // caller's entries. The cast to the indexed interface lets the test walk it without knowing
    // the list's type.
    auto* liste = dynamic_cast<IIndexierbareListe*>(menue->GetValue(ItemsControl::ItemsSourceProperty()).get());
    ASSERT_NE(liste, nullptr);
    std::vector<std::string> texte;
    std::vector<bool> an;
    std::shared_ptr<MenuItem> maximieren;
    for (int i = 0; i < liste->Count(); ++i) {
        const auto e = liste->Item(i).Element();
        if (auto m = std::dynamic_pointer_cast<MenuItem>(e)) {
            texte.push_back(*m->GetValue(HeaderedItemsControl::HeaderProperty()).AlsText());
            an.push_back(m->GetValue(UIElement::IsEnabledProperty()));
            if (texte.back() == "Maximieren") maximieren = m;
        } else {
            // An element of any other kind becomes "?" and so fails the comparison instead of
            // being skipped. Separators count as enabled to keep both vectors at the same index.
            texte.push_back(dynamic_cast<Separator*>(e.get()) != nullptr ? "-" : "?");
            an.push_back(true);
        }
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"Wiederherstellen", "Minimieren", "Maximieren", "-", "Schliessen", "-",
                                               "Eigenes"}));
    // Only restoring is off, as the window has not been maximized or minimized yet.
    EXPECT_EQ(an, (std::vector<bool>{false, true, true, true, true, true, true}));

    RoutedEventArgs klick(MenuItem::ClickEvent());
    // The click is raised on the entry itself, without mouse input. It must change the window's
    // state and, through it, the host's state number.
    maximieren->RaiseEvent(&klick);
    EXPECT_EQ(b.Haupt->WindowState(), WindowState::Maximized);
    EXPECT_EQ(Buehne::Von(*b.Haupt).Zustand(), 2);
    menue->SetzeOffen(false);
    EXPECT_EQ(menue->GetValue(ItemsControl::ItemsSourceProperty()), std::static_pointer_cast<IElementQuelle>(b.Haupt->SystemMenuItems()))
        << "closed, the menu shows the caller's entries again";
}

}  // namespace
}  // namespace orvane::ui::test
