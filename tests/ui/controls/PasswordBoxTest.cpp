// The password box: the mask, what it refuses (undo, copy, word moves), its mask character and
// the wiping secret type of `Password`.
#include <gtest/gtest.h>

#include <thread>

#include "tests/ui/controls/Textfeldhilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/PasswordBox.h"

namespace orvane::ui {
namespace {

using Fenster = test::Kastenfenster<PasswordBox>;
constexpr auto Strg = ModifierKeys::Control;

struct Kennwortfenster : Fenster {
    // Counts PasswordChanged events. The handler captures this, so the window has to stay where it
    // was built.
    int Geaendert = 0;
    Kennwortfenster() {
        Kasten->AddHandler(PasswordBox::PasswordChangedEvent(),
                           PasswordBox::PasswordChangedEvent()->NeuerHandler([this](OrvaneObject*, RoutedEventArgs&) { ++Geaendert; }));
    }
};

TEST(PasswordBoxTest, MaskeUndWasDieBoxVerweigert) {
    Kennwortfenster f;
    f.Tippe(U"abc");
    // Typing raises the event once for each character.
    EXPECT_EQ(f.Geaendert, 3);
    EXPECT_EQ(f.Kasten->AnzeigeEinheiten(), u"●●●");
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "abc");
    // The key counts as handled although nothing is undone, so it does not travel on to other
    // handlers.
    EXPECT_TRUE(f.Taste(Key::Z, Strg));
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "abc") << "no undo";
    f.Kasten->SelectAll();
    // A known text in the clipboard makes an unwanted copy or cut visible.
    f.Ablage->Inhalt = "vorher";
    EXPECT_TRUE(f.Taste(Key::C, Strg)) << "handled";
    EXPECT_EQ(f.Ablage->Inhalt, "vorher") << "and nothing copied";
    EXPECT_TRUE(f.Taste(Key::X, Strg));
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "abc") << "nothing cut";
    EXPECT_FALSE(f.Kasten->KannKopieren());
    f.Kasten->Select(3, 0);
    f.Taste(Key::Left, Strg);
    EXPECT_EQ(f.Kasten->CaretIndex(), 0) << "Ctrl+Left goes to the start";
    f.Ablage->Inhalt = "x\ny";
    EXPECT_TRUE(f.Kasten->Paste()) << "a password box pastes";
    // The caret is at 0 and the pasted text ends at its line break, so just "x" goes in front of
    // "abc". The caret then stands behind the "x", which is why Ctrl+Delete below removes "abc".
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "xabc");
    f.Taste(Key::Delete, Strg);
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "x") << "Ctrl+Delete deletes to the end";
    EXPECT_TRUE(f.Verwaltung->Texteingabe().Kennwort);
    EXPECT_FALSE(f.Verwaltung->Texteingabe().ImeErlaubt);
}

TEST(PasswordBoxTest, ErsatzpaarZeigtZweiZeichenUndGehtAufEinmal) {
    Kennwortfenster f;
    f.Tippe(U"a\U0001F600");
    // The emoji takes two UTF-16 units, so "a" and the emoji show three mask characters. One
    // Backspace removes both units together and leaves no half pair behind.
    EXPECT_EQ(f.Kasten->AnzeigeEinheiten(), u"●●●");
    f.Taste(Key::Back);
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "a");
    EXPECT_EQ(f.Kasten->AnzeigeEinheiten(), u"●");
}

TEST(PasswordBoxTest, MaskenzeichenWirdGeprueft) {
    Kennwortfenster f;
    f.Tippe(U"ab");
    f.Kasten->SetValue(PasswordBox::PasswordCharProperty(), u'*');
    EXPECT_EQ(f.Kasten->AnzeigeEinheiten(), u"**");
    // Three control characters and a lone surrogate are refused. The mask set before stays in
    // force.
    for (char16_t c : {u'\t', u'\u007F', u'\u0085', u'\xD800'})
        EXPECT_THROW(f.Kasten->SetValue(PasswordBox::PasswordCharProperty(), c), plattform::ArgumentFehler) << int(c);
    EXPECT_EQ(f.Kasten->GetValue(PasswordBox::PasswordCharProperty()), u'*');
}

TEST(PasswordBoxTest, PasswortSetzenUndLesen) {
    Kennwortfenster f;
    f.Tippe(U"alt");
    // Read and dropped, so that the next reading holds just the events of SetzePassword.
    f.Protokoll();
    f.Geaendert = 0;
    f.Kasten->SetzePassword(Geheimtext("neu-\u00E4"));
    EXPECT_EQ(f.Geaendert, 1);
    EXPECT_EQ(f.Protokoll(), "TextChanged SelectionChanged");
    // Typing left the caret at 3; setting the password puts it back to the start.
    EXPECT_EQ(f.Kasten->CaretIndex(), 0);
    Geheimtext a = f.Kasten->Password();
    Geheimtext b = f.Kasten->Password();
    EXPECT_EQ(a, b);
    EXPECT_NE(a.Ansicht().data(), b.Ansicht().data()) << "two equal but distinct copies";
    EXPECT_EQ(a.Ansicht(), "neu-\u00E4");
    Geheimtext c = a.Kopie();
    // Emptying one secret leaves the other untouched, since Kopie made a buffer of its own.
    a.Leere();
    EXPECT_TRUE(a.Leer());
    EXPECT_EQ(c.Ansicht(), "neu-\u00E4") << "a copy only on request, and it stands alone";

    bool verweigert = false;
    // The exception is caught inside the thread, because one that leaves a thread function ends
    // the program. The join makes it sound to read the flag afterwards.
    std::thread([&] {
        try {
            f.Kasten->SetzePassword(Geheimtext("fremd"));
        } catch (const plattform::UngueltigeOperation&) {
            verweigert = true;
        }
    }).join();
    EXPECT_TRUE(verweigert) << "only the owning thread sets the password";
    EXPECT_EQ(f.Kasten->Password().Ansicht(), "neu-\u00E4");
}

}  // namespace
}  // namespace orvane::ui
