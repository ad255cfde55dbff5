/*
 * Opens message boxes over windows of a headless stage and answers them by key, by click, by a
 * close request from the host or by closing the owner. The helper Meldung shows the box, finds its
 * window and stores the answer when the asynchronous result arrives; tests call Buehne::Lauf
 * before they read that answer. Around this they check locking of the owner, the look of the card,
 * the copied text and the refusal of bad arguments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/ui/hosts/Buehne.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/Meldungsfenster.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/theme/FluentVorlagen.h"

namespace orvane::ui::test {
namespace {

using R = MessageBoxResult;
using K = MessageBoxButton;

struct Meldung {
    std::optional<R> Ergebnis;
    std::shared_ptr<Meldungsfenster> Fenster;

    Meldung(Buehne& b, const std::shared_ptr<Window>& owner, K knoepfe, R standard = R::None, std::string text = "X",
            std::string titel = "T") {
        MessageBox::ZeigeAsync(owner, std::move(text), std::move(titel), knoepfe, MessageBoxImage::Question, standard)
            .Dann([this](const Erwartung<R>& t) { Ergebnis = t.Wert(); });
        // The box is looked up from the owner, because ZeigeAsync hands back the pending result
        // and not the window. If the topmost window is of another kind, Fenster stays null.
        Fenster = std::dynamic_pointer_cast<Meldungsfenster>(MessageBox::Oberster(owner));
        if (Fenster) b.Bilder(*Fenster);
    }
    // The card's button with the label.
    Button* Knopf(const std::string& label) const {
        Button* gefunden = nullptr;
        std::function<void(Visual*)> suche = [&](Visual* v) {
            // Content that is not text is skipped before it is dereferenced. The walk does not
            // stop at a hit, so with equal labels the last button in tree order wins; without a
            // hit the result is null.
            if (auto* k = dynamic_cast<Button*>(v); k && k->Content().AlsText() && *k->Content().AlsText() == label) gefunden = k;
            for (int i = 0; i < v->VisualChildrenCount(); ++i) suche(v->GetVisualChild(i));
        };
        suche(Fenster.get());
        return gefunden;
    }
};

TEST(MessageBoxTest, StandardknopfUndEnter) {
    Buehne b;
    Meldung m(b, b.Haupt, K::YesNo, R::Cancel);
    ASSERT_TRUE(m.Fenster);
    EXPECT_EQ(m.Fenster->Karte()->Standard(), R::Yes) << "a default that is not among the buttons becomes the first";
    ASSERT_NE(m.Knopf("Ja"), nullptr);
    EXPECT_TRUE(m.Knopf("Ja")->IsDefault());
    EXPECT_TRUE(m.Knopf("Ja")->IsDefaulted());
    EXPECT_FALSE(m.Knopf("Nein")->IsCancel()) << "YesNo has no cancel result";
    EXPECT_EQ(EingabeVerwaltung::Von(m.Fenster.get())->Fokus(), m.Knopf("Ja"));
    // The owner is locked while the box is open and released once it is answered.
    EXPECT_TRUE(Buehne::Von(*b.Haupt).Gesperrt());
    EXPECT_TRUE(m.Fenster->IstMeldungsfenster());
    EXPECT_EQ(m.Fenster->AutomationDaten().HelpText(), "X");

    b.Taste(*m.Fenster, Key::Enter);
    // Lets the queued continuation run; Ergebnis is read after it.
    Buehne::Lauf();
    EXPECT_EQ(m.Ergebnis, R::Yes);
    EXPECT_FALSE(Buehne::Von(*b.Haupt).Gesperrt());
}

TEST(MessageBoxTest, KarteTraegtDasKartenbildDesThemas) {
    Buehne b;
    Meldung m(b, b.Haupt, K::YesNo);
    auto& karte = *m.Fenster->Karte();
    EXPECT_NE(karte.GetTemplateChild<Border>("PART_Karte"), nullptr);
    EXPECT_NE(karte.GetTemplateChild<Border>("PART_Fuss"), nullptr);
    auto symbol = karte.GetTemplateChild<PathIcon>("PART_Symbol");
    ASSERT_NE(symbol, nullptr);
    // The name comes from the Question image that Meldung passes.
    EXPECT_EQ(symbol->AutomationDaten().Name(), "Frage");
    // The caption is in the title bar, not in the card.
    EXPECT_EQ(m.Fenster->Title(), "T");
    EXPECT_EQ(karte.GetTemplateChild<SelectableTextBlock>("PART_Titel")->Visibility(), Visibility::Collapsed);
    // The default button, here the first one because no default was given, carries the accent
    // style; the other has no style set.
    EXPECT_EQ(m.Knopf("Ja")->GetValue(FrameworkElement::StyleProperty()), FluentVorlagen::Akzentstil());
    EXPECT_EQ(m.Knopf("Nein")->GetValue(FrameworkElement::StyleProperty()), nullptr);
}

TEST(MessageBoxTest, SchliessenDesHostsNachKnopfsatz) {
    // Zu says whether the host's close request is accepted. It is refused for button sets without
    // a cancel answer; otherwise it counts as Cancel, or as OK when that is the sole button.
    struct Fall {
        K Knoepfe;
        bool Zu;
        R Ergebnis;
    } faelle[] = {{K::YesNo, false, R::None}, {K::AbortRetryIgnore, false, R::None}, {K::OKCancel, true, R::Cancel},
                  {K::OK, true, R::OK}, {K::CancelTryContinue, true, R::Cancel}};
    for (const auto& f : faelle) {
        Buehne b;
        Meldung m(b, b.Haupt, f.Knoepfe);
        EXPECT_EQ(Buehne::Von(*m.Fenster).FrageSchliessen(), f.Zu) << static_cast<int>(f.Knoepfe);
        Buehne::Lauf();
        if (f.Zu) EXPECT_EQ(m.Ergebnis, f.Ergebnis) << static_cast<int>(f.Knoepfe);
        else EXPECT_FALSE(m.Ergebnis);
    }
}

TEST(MessageBoxTest, BesitzerSchliesstMitNone) {
    Buehne b;
    Meldung m(b, b.Haupt, K::YesNo);
    // Closing the owner takes the box along and answers None, even though YesNo refuses a close
    // request of its own.
    EXPECT_TRUE(b.Haupt->Close());
    Buehne::Lauf();
    EXPECT_EQ(m.Ergebnis, R::None);
    EXPECT_TRUE(m.Fenster->IstGeschlossen());
}

TEST(MessageBoxTest, UeberEinemDialogGehoertSieDemDialog) {
    Buehne b;
    auto dialog = Buehne::Neu();
    dialog->SetzeOwner(b.Haupt);
    dialog->ZeigeDialogAsync(b.Host);
    // The main window is passed as owner, but the box attaches to the dialog open above it, and
    // that dialog is what gets locked.
    Meldung m(b, b.Haupt, K::OK);
    ASSERT_TRUE(m.Fenster);
    EXPECT_EQ(m.Fenster->Owner(), dialog);
    EXPECT_TRUE(Buehne::Von(*dialog).Gesperrt());
    m.Knopf("OK")->OnClick();
    Buehne::Lauf();
    EXPECT_EQ(m.Ergebnis, R::OK);
    EXPECT_FALSE(Buehne::Von(*dialog).Gesperrt());
    EXPECT_TRUE(Buehne::Von(*b.Haupt).Gesperrt()) << "the dialog itself is still open";
}

TEST(MessageBoxTest, StrgCKopiertTitelTextUndKnoepfe) {
    Buehne b;
    Meldung m(b, b.Haupt, K::YesNo);
    b.Taste(*m.Fenster, Key::C, ModifierKeys::Control);
    // Rules of 27 dashes frame the title, the text and the buttons. Lines end in CRLF, and a
    // button label is followed by three spaces, the last one included.
    const std::string d(27, '-');
    EXPECT_EQ(Buehne::Von(*m.Fenster).Zwischenablage(),
              d + "\r\nT\r\n" + d + "\r\nX\r\n" + d + "\r\nJa   Nein   \r\n" + d + "\r\n");
}

TEST(MessageBoxTest, LangerTextWirdGekuerzt) {
    Buehne b;
    Meldung m(b, b.Haupt, K::OK, R::None, std::string(70000, 'a'));
    const std::string& text = m.Fenster->Karte()->Text();
    // The limit includes the ellipsis: 65535 letters plus one character for it make 65536,
    // although the ellipsis takes more than one byte in the string.
    EXPECT_EQ(plattform::Text::Laenge(text), 65536u);
    EXPECT_EQ(text, std::string(65535, 'a') + "…");
}

TEST(MessageBoxTest, PruefungUndBesitzer) {
    struct Fall {
        // Plain integers, so that the casts below can produce values outside the enumerations. A
        // row has one bad value, and the exception must name that parameter.
        int Knoepfe, Symbol, Standard;
        const char* Parameter;
    } faelle[] = {{7, 0, 0, "knoepfe"},  {-1, 0, 0, "knoepfe"}, {0, 8, 0, "symbol"},
                  {0, -16, 0, "symbol"}, {0, 0, 8, "standard"}, {0, 0, -1, "standard"}};
    for (const auto& f : faelle) {
        try {
            MessageBox::Pruefe(static_cast<K>(f.Knoepfe), static_cast<MessageBoxImage>(f.Symbol), static_cast<R>(f.Standard));
            ADD_FAILURE() << f.Parameter;
        } catch (const plattform::BereichsFehler& e) {
            EXPECT_EQ(e.Parameter(), f.Parameter);
        }
    }
    // The accepted counterpart to the rows above.
    EXPECT_NO_THROW(MessageBox::Pruefe(K::CancelTryContinue, MessageBoxImage::Asterisk, R::Continue));

    Buehne b;
    // Created but not shown, which is refused as an invalid operation; a null owner below is an
    // argument error instead.
    auto nie = Buehne::Neu();
    try {
        MessageBox::ZeigeAsync(nie, "X");
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Der Besitzer der Meldung ist nicht gezeigt oder schon geschlossen.");
    }
    EXPECT_THROW(MessageBox::ZeigeAsync(nullptr, "X"), plattform::ArgumentFehler);
    EXPECT_EQ(b.Steuerung.Fenster().size(), 1u) << "no window was made for refused arguments";
}

}  // namespace
}  // namespace orvane::ui::test
