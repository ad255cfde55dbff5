/*
 * Keeps a top-level element and its host window in step through a FensterVerbindung. Show opens
 * the connection, sends the window's settings and reads back the size and position it was given.
 * Afterwards property changes go out through the methods ending in Gesetzt, and host events come
 * in through those starting with VomHost, where hostUpdate_ keeps a report from being echoed.
 * Close asks the handlers and the owned windows first; an open window then ends through its host,
 * whose closed event leads to beende, and a dialog's result is delivered there. Class handlers add
 * access keys, the default and cancel buttons and the window menu.
 */
#include "ui/controls/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plattform/Fehler.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Separator.h"
#include "ui/controls/TextBoxBase.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Zugriffstaste.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/fenster/IHostMindestgroesse.h"
#include "ui/fenster/IHostSystemmenue.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/SignalArgs.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui {

namespace {

using plattform::UngueltigeOperation;

// NaN stands for an unset size or coordinate and is unequal to itself under ==, so two unset
// values need the extra test.
bool GleichOderNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool GueltigeLage(const double& wert) {
    return std::isnan(wert) || (std::isfinite(wert) && std::abs(wert) <= Window::Lagegrenze);
}

// Unchecked cast: the callers are callbacks of properties and class handlers registered for
// Window, and must stay so.
Window& Fenster(OrvaneObject& o) { return static_cast<Window&>(o); }

// Depth first over the visual children of `knoten`, at most Kettengrenze levels and Besuchsgrenze
// children in all; with `nurSichtbar` only into children that are Visible.
template <class F>
void Durchlaufe(Visual* knoten, int tiefe, std::int64_t& budget, bool nurSichtbar, F& besuche) {
    // The root itself is not visited, only its descendants. The budget is passed by reference, so
    // it limits the whole walk and not one branch. The child count is read once per node, so a
    // visitor must not add or remove children.
    if (tiefe >= Window::Kettengrenze) return;
    const int n = knoten->VisualChildrenCount();
    for (int i = 0; i < n && budget > 0; ++i) {
        Visual* kind = knoten->GetVisualChild(i);
        if (kind == nullptr) continue;
        // Hidden children use up budget too, though their subtrees are skipped when only visible
        // ones are wanted.
        --budget;
        if (nurSichtbar && kind->Visibility() != Visibility::Visible) continue;
        besuche(kind);
        Durchlaufe(kind, tiefe + 1, budget, nurSichtbar, besuche);
    }
}

// The enabled, visible button with IsDefault (or IsCancel) of the lowest TabIndex; the first
// found on equal TabIndex.
Button* Besuche(Window& fenster, bool standard) {
    Button* bester = nullptr;
    std::int64_t budget = Window::Besuchsgrenze;
    auto pruefe = [&](Visual* v) {
        auto* b = dynamic_cast<Button*>(v);
        if (b == nullptr || !b->IsEnabled() || !(standard ? b->IsDefault() : b->IsCancel())) return;
        // With TabIndex 5, 2 and 2 in tree order the second button wins: 2 < 5 replaces the first,
        // 2 < 2 leaves the choice alone.
        if (bester == nullptr || b->TabIndex() < bester->TabIndex()) bester = b;
    };
    Durchlaufe(&fenster, 0, budget, true, pruefe);
    return bester;
}

// Elements that use Enter themselves, so that no button may take it from them.
bool NimmtEnterSelbst(const UIElement* e) {
    if (dynamic_cast<const ButtonBase*>(e) != nullptr) return true;
    const auto* text = dynamic_cast<const TextBoxBase*>(e);
    return text != nullptr && text->GetValue(TextBoxBase::AcceptsReturnProperty());
}

// A null theme counts as not dark, so going from none to a theme that is not dark tells the host
// nothing.
bool Dunkel(const std::shared_ptr<Theme>& theme) { return theme && theme->Dunkel(); }

}  // namespace

// The six handlers on the connection, kept for unsubscribing.
struct Window::Verbindungshandler {
    Rueckruf<void(Size)> Groesse;
    Rueckruf<void(std::uint8_t)> Zustand;
    Rueckruf<void(bool)> Aktiv;
    Rueckruf<void(SchliessenArgs&)> Schliessen;
    Rueckruf<void()> Geschlossen;
    Rueckruf<void(Point)> Lage;

    // The callbacks hold the window as a plain pointer, so they must be removed before it goes:
    // loeseVerbindung does that when the window ends, the destructor when it is destroyed while
    // still connected.
    explicit Verbindungshandler(Window* w)
        : Groesse(MacheRueckruf<void(Size)>([w](Size g) { w->VomHostGroesse(g.Width, g.Height); })),
          Zustand(MacheRueckruf<void(std::uint8_t)>([w](std::uint8_t z) { w->VomHostZustand(z); })),
          Aktiv(MacheRueckruf<void(bool)>([w](bool a) { w->VomHostAktiv(a); })),
          Schliessen(MacheRueckruf<void(SchliessenArgs&)>([w](SchliessenArgs& a) { w->VomHostSchliessen(a); })),
          Geschlossen(MacheRueckruf<void()>([w] { w->VomHostGeschlossen(); })),
          Lage(MacheRueckruf<void(Point)>([w](Point p) { w->VomHostLage(p.X, p.Y); })) {}

    // Whatever is added here needs its counterpart in Trenne, or the connection could call into a
    // window that no longer exists.
    void Verbinde(FensterVerbindung& v) const {
        v.GroesseGeaendert.Hinzu(Groesse);
        v.ZustandGeaendert.Hinzu(Zustand);
        v.AktivGeaendert.Hinzu(Aktiv);
        v.SchliessenAngefragt.Hinzu(Schliessen);
        v.Geschlossen.Hinzu(Geschlossen);
        v.LageGeaendert.Hinzu(Lage);
    }
    void Trenne(FensterVerbindung& v) const {
        v.GroesseGeaendert.Entferne(Groesse);
        v.ZustandGeaendert.Entferne(Zustand);
        v.AktivGeaendert.Entferne(Aktiv);
        v.SchliessenAngefragt.Entferne(Schliessen);
        v.Geschlossen.Entferne(Geschlossen);
        v.LageGeaendert.Entferne(Lage);
    }
};

struct Window::Klassenhandler {
    // Registered for the class, so it must run once and not per window; the constructor's static
    // sees to that. Both key handlers test Handled, which keeps a key that one of them has used
    // from being used by the other.
    static void Registriere() {
        auto* w = &Window::Klasse();
        EventManager::RegisterClassHandler(w, UIElement::KeyDownEvent(),
                                           MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               if (!e.Handled) Window::StandardTaste(Fenster(*s), e);
                                           }));
        EventManager::RegisterClassHandler(w, UIElement::KeyDownEvent(),
                                           MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               if (!e.Handled) Window::SystemTaste(Fenster(*s), e);
                                           }));
        EventManager::RegisterClassHandler(w, UIElement::GotFocusEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               if (!e.Handled) Window::AktualisiereStandard(Fenster(*s));
                                           }));
        EventManager::RegisterClassHandler(w, UIElement::LostFocusEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               if (!e.Handled) Fenster(*s).keinStandardWirksam();
                                           }));
    }
};

Window::Window() {
    // Calling the accessors registers the properties, so they exist by name as soon as the first
    // window is made and not only after their first use. The static initialiser runs once, even
    // with several threads.
    static const bool einmal = [] {
        TitleProperty();
        WindowStateProperty();
        isActiveKey();
        LeftProperty();
        TopProperty();
        ShowInTaskbarProperty();
        TopmostProperty();
        WindowStyleProperty();
        ShowActivatedProperty();
        FocusableProperty()->OverrideMetadata(&Window::Klasse(), false);
        Klassenhandler::Registriere();
        return true;
    }();
    (void)einmal;
    // The buttons' dialog roles act through their window.
    auto& dienste = Button::Fenster();
    // The hooks are shared and written again by every window. That changes nothing, as the lambdas
    // capture nothing and find the window from the button.
    dienste.AktualisiereStandard = [](Button& b) {
        if (Window* w = FensterVon(&b)) AktualisiereStandard(*w);
    };
    dienste.Abbrechen = [](Button& b) {
        Window* w = FensterVon(&b);
        // A result that is already set stands. After a refused close SetzeDialogResult has emptied
        // it again, so cancelling can be tried once more.
        if (w != nullptr && w->IstOffen() && w->IstDialog() && !w->dialogResult_) w->SetzeDialogResult(false);
    };
    AutomationDaten().SetzeRolle(AutomationRolle::Fenster);
    // These four properties are not registered here and have no change callback of this class, so
    // the window subscribes to itself.
    auto groesse = MacheRueckruf<void()>([this] { groesseGesetzt(); });
    auto mindest = MacheRueckruf<void()>([this] { mindestgroesseGesetzt(); });
    abos_.push_back(Abonniere(WidthProperty(), groesse));
    abos_.push_back(Abonniere(HeightProperty(), groesse));
    abos_.push_back(Abonniere(MinWidthProperty(), mindest));
    abos_.push_back(Abonniere(MinHeightProperty(), mindest));
}

Window::~Window() {
    // Once the window has ended normally, verbindung_ is empty and the handlers are already
    // removed.
    if (verbindung_ && handler_) handler_->Trenne(*verbindung_);
}

// ---- properties -------------------------------------------------------------------------------

const OrvanePropertyVon<std::string>* Window::TitleProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<Window>(
        "Title", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string&) { Fenster(o).titelGesetzt(); }});
    return p;
}

const OrvanePropertyVon<ui::WindowState>* Window::WindowStateProperty() {
    // The check admits the values 0 to 3; VomHostZustand tests the same bound and has to change
    // with it.
    static const auto* p = OrvanePropertyVon<ui::WindowState>::Register<Window>(
        "WindowState",
        {.Geaendert = [](OrvaneObject& o, const ui::WindowState&, const ui::WindowState&) { Fenster(o).zustandGesetzt(); },
         .Pruefung = [](const ui::WindowState& z) { return static_cast<std::uint8_t>(z) < 4; }});
    return p;
}

// Read-only to callers: the value is written through this key by VomHostAktiv and, when the window
// ends, by beende.
const OrvanePropertyKey<bool>& Window::isActiveKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<Window>("IsActive");
    return k;
}

// Left and Top share their rules: NaN or a finite value within the bound; a change may move the
// host window.
const OrvanePropertyVon<double>* Window::lageProperty(const char* name) {
    // Registers on every call, so each name may come here once; the statics in LeftProperty and
    // TopProperty ensure it.
    return OrvanePropertyVon<double>::Register<Window>(
        name, {.Geaendert = [](OrvaneObject& o, const double&, const double&) { Fenster(o).lageGesetzt(); },
               .Pruefung = GueltigeLage,
               .Standardwert = std::numeric_limits<double>::quiet_NaN()});
}

const OrvanePropertyVon<double>* Window::LeftProperty() {
    static const auto* p = lageProperty("Left");
    return p;
}

const OrvanePropertyVon<double>* Window::TopProperty() {
    static const auto* p = lageProperty("Top");
    return p;
}

const OrvanePropertyVon<bool>* Window::ShowInTaskbarProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Window>("ShowInTaskbar", {.Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* Window::TopmostProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Window>("Topmost");
    return p;
}

const OrvanePropertyVon<ui::WindowStyle>* Window::WindowStyleProperty() {
    static const auto* p = OrvanePropertyVon<ui::WindowStyle>::Register<Window>(
        "WindowStyle", {.Pruefung = [](const ui::WindowStyle& s) { return static_cast<std::uint8_t>(s) < 2; }});
    return p;
}

const OrvanePropertyVon<bool>* Window::ShowActivatedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Window>("ShowActivated", {.Standardwert = true});
    return p;
}

std::shared_ptr<const ControlTemplate> Window::StandardVorlage() const {
    // One template object serves all windows; the builder inside runs per instance and makes a new
    // border bound to that window's background.
    static const auto vorlage =
        ControlTemplate::Fuer<Window>([](Window&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            rand->SetzeChild(Darsteller(&k));
            return rand;
        });
    return vorlage;
}

// ---- showing ----------------------------------------------------------------------------------

void Window::Show(IOrvaneHost& host) {
    PruefeZugriff();
    if (geschlossen_) throw UngueltigeOperation("Ein geschlossenes Fenster lässt sich nicht wieder zeigen.");
    // Showing an open window brings it to the front and ignores the host passed in.
    if (verbindung_) {
        verbindung_->Fenster()->Aktiviere();
        return;
    }
    // Has to be tested before the connection is opened, since an open window can have a
    // Fensterwurzel as its visual parent, as PasseAnFlaeche expects.
    if (VisualParent() != nullptr)
        throw UngueltigeOperation("Ein Fenster ist immer eine Wurzel; es darf keinen Elternteil haben.");
    verbindung_ = FensterVerbindung::Oeffne(&host, std::static_pointer_cast<UIElement>(shared_from_this()));
    host_ = &host;
    if (!handler_) handler_ = std::make_unique<Verbindungshandler>(this);
    // Connected before anything is sent, so that events the host raises while it is being set up
    // and shown already arrive.
    handler_->Verbinde(*verbindung_);
    const auto& hostfenster = verbindung_->Fenster();

    // Owner and owned window can be opened in either order, so whichever comes second makes the
    // tie, upwards here and downwards in the loop below.
    if (auto o = Owner(); o && o->IstOffen()) verbindung_->SetzeBesitzer(o->verbindung_.get());
    for (const auto& w : OwnedWindows())
        if (w->IstOffen()) w->verbindung_->SetzeBesitzer(verbindung_.get());
    if (GetValue(MinWidthProperty()) > 0 || GetValue(MinHeightProperty()) > 0)
        if (auto* m = dynamic_cast<IHostMindestgroesse*>(hostfenster.get())) m->SetzeMindestgroesse(GetValue(MinWidthProperty()), GetValue(MinHeightProperty()));
    // Only departures from Normal and from left to right are sent; a new host window is taken to
    // start with those.
    if (WindowState() != ui::WindowState::Normal) hostfenster->SetzeZustand(static_cast<std::uint8_t>(WindowState()));
    if (FlowDirection() == ui::FlowDirection::RightToLeft) verbindung_->SetzeRichtung(FlowDirection());
    auto theme = GetValue(ThemeProperty());
    verbindung_->SetzeDunkel(Dunkel(theme ? theme : Fluent::Hell()));
    // Placed before it is shown, so it does not appear somewhere else first and then jump.
    lageVorDemZeigen();
    hostfenster->Zeige();

    // The host may grant another size than the one wished for, and then its size wins. When both
    // agree nothing is recorded here, and besitzergroesse can fall back on Wunschgroesse.
    const Size wunsch = Wunschgroesse();
    if (auto g = verbindung_->Groesse(); g && !(GleichOderNaN(g->Width, wunsch.Width) && GleichOderNaN(g->Height, wunsch.Height))) {
        hostGroesse_ = *g;
        PasseAnFlaeche();
    }
    // Handlers of the size change may have closed the window, which empties verbindung_.
    if (verbindung_)
        if (auto lage = verbindung_->Lage()) VomHostLage(lage->X, lage->Y);
}

// Unset sides take the default and the minimum is applied last: Width 300 with MinWidth 400 gives
// 400. The result therefore contains no NaN from Width or Height and can go to the host as it is.
Size Window::Wunschgroesse() const {
    const double w = std::isnan(Width()) ? StandardBreite : Width();
    const double h = std::isnan(Height()) ? StandardHoehe : Height();
    return Size{std::max(GetValue(MinWidthProperty()), w), std::max(GetValue(MinHeightProperty()), h)};
}

Size Window::besitzergroesse() const {
    auto o = Owner();
    if (!o) return Size{};
    // The size the host reported is preferred, because the owner's own properties may already be
    // reduced by the content insets.
    return o->hostGroesse_ ? *o->hostGroesse_ : o->Wunschgroesse();
}

// A window with both coordinates goes there; one without is centred on an open owner whose
// position is known; otherwise the host places it.
void Window::lageVorDemZeigen() {
    if (!std::isnan(Left()) && !std::isnan(Top())) {
        verbindung_->SetzeLage(Left(), Top());
        return;
    }
    auto o = Owner();
    if (!o || !o->IstOffen() || !o->hostLage_) return;
    const Size aussen = besitzergroesse();
    const Size eigen = Wunschgroesse();
    // nearbyint rounds halves to even in the default rounding mode.
    const double x = std::nearbyint((aussen.Width - eigen.Width) * 0.5 + o->hostLage_->X);
    // An owner at Y 100 with height 601 and an own height of 400 give 201 * 0.5 + 100 = 200.5,
    // which rounds to 200. A window larger than its owner gets a negative offset and sticks out
    // evenly on both sides.
    const double y = std::nearbyint((aussen.Height - eigen.Height) * 0.5 + o->hostLage_->Y);
    verbindung_->SetzeLage(x, y);
}

// ---- both directions --------------------------------------------------------------------------

template <class F>
void Window::vomHost(F f) {
    // The previous value is restored instead of plain false, so a report that arrives inside
    // another leaves the flag set until the outer one is done. The destructor does it, so a
    // throwing property handler cannot leave the window deaf to its own changes.
    const bool vorher = hostUpdate_;
    hostUpdate_ = true;
    struct Zurueck {
        bool& flag;
        bool wert;
        ~Zurueck() { flag = wert; }
    } zurueck{hostUpdate_, vorher};
    f();
}

// The automation name follows the title even while no host window exists.
void Window::titelGesetzt() {
    AutomationDaten().SetzeName(Title());
    if (verbindung_) verbindung_->Fenster()->SetzeTitel(Title());
}

void Window::zustandGesetzt() {
    // Before Show there is nothing to tell: the value stays in the property and is sent when the
    // window opens.
    if (hostUpdate_ || !verbindung_) return;
    verbindung_->Fenster()->SetzeZustand(static_cast<std::uint8_t>(WindowState()));
}

void Window::groesseGesetzt() {
    if (hostUpdate_ || !verbindung_) return;
    // Both sides go out together even if one changed, after defaults and minimum are applied; the
    // properties themselves keep what the caller set.
    const Size w = Wunschgroesse();
    verbindung_->Fenster()->SetzeGroesse(w.Width, w.Height);
}

void Window::mindestgroesseGesetzt() {
    // There is no hostUpdate_ test here. The host reports no minimum that could echo, and a
    // minimum set by a handler during a size report must still go out.
    if (!verbindung_) return;
    if (auto* m = dynamic_cast<IHostMindestgroesse*>(verbindung_->Fenster().get()))
        m->SetzeMindestgroesse(GetValue(MinWidthProperty()), GetValue(MinHeightProperty()));
}

void Window::lageGesetzt() {
    // Both coordinates are needed: Left = 40 while Top is NaN sends nothing, and Top = 60
    // afterwards sends (40, 60).
    if (hostUpdate_ || !verbindung_ || std::isnan(Left()) || std::isnan(Top())) return;
    verbindung_->SetzeLage(Left(), Top());
}

void Window::VomHostGroesse(double breite, double hoehe) {
    // Kept as reported, insets included, so that PasseAnFlaeche starts from the full area on each
    // run.
    hostGroesse_ = Size{breite, hoehe};
    PasseAnFlaeche();
}

// The client area less the root's content insets becomes the window's size.
void Window::PasseAnFlaeche() {
    if (!hostGroesse_) return;
    Thickness innen{};
    // Without such a root the insets stay zero and the window takes the whole area.
    if (auto* wurzel = dynamic_cast<Fensterwurzel*>(VisualParent())) innen = wurzel->Aufteilung().Inhalt;
    // An area 800 wide with insets of 10 left and 10 right gives 780; insets wider than the area
    // give 0, not a negative size.
    const double w = std::max(0.0, hostGroesse_->Width - (innen.Left + innen.Right));
    const double h = std::max(0.0, hostGroesse_->Height - (innen.Top + innen.Bottom));
    // Without the guard the first assignment would send the new width with the old height back to
    // the host.
    vomHost([&] {
        SetValue(WidthProperty(), w);
        SetValue(HeightProperty(), h);
    });
}

void Window::VomHostZustand(std::uint8_t zustand) {
    // A state outside the enumeration is dropped, and the property keeps its last valid value.
    if (zustand >= 4) return;
    vomHost([&] { SetValue(WindowStateProperty(), static_cast<ui::WindowState>(zustand)); });
}

void Window::VomHostAktiv(bool aktiv) { SetValue(isActiveKey(), aktiv); }

void Window::VomHostLage(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // Compared before hostLage_ is overwritten, so a repeated report of the same place raises no
    // event.
    const bool geaendert = !hostLage_ || !GleichOderNaN(hostLage_->X, x) || !GleichOderNaN(hostLage_->Y, y);
    hostLage_ = Point{x, y};
    vomHost([&] {
        // The properties are clamped because their check refuses anything beyond Lagegrenze;
        // hostLage_ keeps the reported position for centring owned windows.
        SetValue(LeftProperty(), std::clamp(x, -Lagegrenze, Lagegrenze));
        SetValue(TopProperty(), std::clamp(y, -Lagegrenze, Lagegrenze));
    });
    // Raised after the properties are set and outside the guard, so a handler reads the new Left
    // and Top and can move the window in turn.
    if (geaendert) LocationChanged.Rufe(*this, EventArgs{});
}

void Window::SchreibrichtungGeaendert() {
    ContentControl::SchreibrichtungGeaendert();
    if (verbindung_) verbindung_->SetzeRichtung(FlowDirection());
}

void Window::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    ContentControl::OnThemeChanged(alt, neu);
    // Switching between two themes of the same brightness sends nothing.
    if (verbindung_ && Dunkel(alt) != Dunkel(neu)) verbindung_->SetzeDunkel(Dunkel(neu));
}

IDateiauswahl* Window::Dateiauswahl() const {
    if (!verbindung_) return nullptr;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    return verwaltung != nullptr ? verwaltung->Dateiauswahl.get() : nullptr;
}

// ---- owner ------------------------------------------------------------------------------------

void Window::SetzeOwner(const std::shared_ptr<Window>& owner) {
    PruefeZugriff();
    auto alt = Owner();
    if (alt == owner) return;
    // The owner was locked when the dialog opened and beendeDialog unlocks whatever Owner()
    // returns then, so a change in between would leave the first owner locked.
    if (IstDialog()) throw UngueltigeOperation("Der Besitzer eines offenen Dialogs lässt sich nicht ändern.");
    if (owner && owner->geschlossen_) throw UngueltigeOperation("Ein geschlossenes Fenster kann nicht Besitzer sein.");
    int n = 0;
    // Follows the owners upwards. Meeting this window would close a ring, on which the recursive
    // closing questions would not end. A chain of exactly Kettengrenze owners is accepted, one
    // more is refused.
    for (auto w = owner; w; w = w->Owner()) {
        if (w.get() == this)
            throw UngueltigeOperation("Ein Fenster kann nicht sich selbst oder einem seiner besessenen Fenster gehören.");
        if (++n >= Kettengrenze && w->Owner()) throw UngueltigeOperation("Die Besitzerkette ist zu tief.");
    }
    // All checks lie above, so a refused call has changed nothing. The owner's list holds this
    // window by shared_ptr until it ends or changes owner.
    auto selbst = std::static_pointer_cast<Window>(shared_from_this());
    if (alt) std::erase(alt->besessene_, selbst);
    owner_ = owner;
    if (owner) owner->besessene_.push_back(selbst);
    // An owner that is not open yet counts as none for the host; its own Show makes the tie later.
    if (verbindung_) verbindung_->SetzeBesitzer(owner && owner->verbindung_ ? owner->verbindung_.get() : nullptr);
}

// Returns a copy, so callers can go through it while closing windows take themselves out of
// besessene_.
std::vector<std::shared_ptr<Window>> Window::OwnedWindows() const { return besessene_; }

// ---- closing ----------------------------------------------------------------------------------

void Window::OnClosing(CancelEventArgs& e) { Closing.Rufe(*this, e); }

// True means the close was refused. While schliesst_ is set, Close returns false and a host
// request is cancelled, so a Closing handler that closes the window again does not start a second
// round. Nothing is closed here.
bool Window::frageSchliessen() {
    CancelEventArgs args;
    schliesst_ = true;
    struct Zurueck {
        bool& flag;
        ~Zurueck() { flag = false; }
    } zurueck{schliesst_};
    try {
        OnClosing(args);
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        // A handler that failed has not agreed, so once the application has taken the exception
        // the window stays open.
        args.Cancel = true;
    }
    if (!args.Cancel) args.Cancel = besesseneBrechenAb();
    return args.Cancel;
}

bool Window::besesseneBrechenAb() {
    // Each owned window asks its own owned windows in the same way, and the first refusal ends the
    // search. Those that agreed before it stay open, since asking closes nothing.
    for (const auto& w : OwnedWindows())
        if (w->IstOffen() && w->frageSchliessen()) {
            w->SchliessenVerweigert();
            return true;
        }
    return false;
}

bool Window::Close() {
    PruefeZugriff();
    if (geschlossen_) return true;
    if (schliesst_) return false;
    // Handlers and the host's disposal may drop the last other reference while this method still
    // runs.
    auto halt = shared_from_this();
    if (frageSchliessen()) {
        SchliessenVerweigert();
        return false;
    }
    // An open window ends through its host, whose closed event calls beende; one without a
    // connection has no such event and ends directly.
    if (verbindung_) verbindung_->Fenster()->Dispose();
    else beende();
    return true;
}

void Window::VomHostSchliessen(SchliessenArgs& args) {
    if (schliesst_) {
        args.Cancel = true;
        return;
    }
    // Only answers the host. The window itself ends later, when the host reports that it has
    // closed.
    args.Cancel = frageSchliessen();
    if (args.Cancel) SchliessenVerweigert();
}

void Window::VomHostGeschlossen() { beende(); }

void Window::loeseVerbindung() {
    if (!verbindung_) return;
    handler_->Trenne(*verbindung_);
    // The connection is raising the very event that ended the window; it is released with the
    // window, never inside its own raise.
    alteVerbindung_ = std::move(verbindung_);
}

void Window::beende() {
    // Set just below before any handler runs, geschlossen_ turns a second call from inside one
    // into a no-op. The local reference is needed because leaving the owner's list may release the
    // window.
    if (geschlossen_) return;
    auto halt = shared_from_this();
    geschlossen_ = true;
    host_ = nullptr;
    if (auto o = Owner()) std::erase(o->besessene_, std::static_pointer_cast<Window>(halt));
    loeseVerbindung();
    SetValue(isActiveKey(), false);
    // Failures are held back so that the remaining steps still run. Owned windows end before
    // Closed is raised, the dialog result is delivered in any case, and the first failure nobody
    // took is thrown at the very end.
    std::exception_ptr fehler;
    try {
        beendeBesessene();
    } catch (...) {
        fehler = std::current_exception();
    }
    try {
        Closed.Rufe(*this, EventArgs{});
    } catch (...) {
        auto e = std::current_exception();
        if (!Anwendung::MeldeAusnahme(e) && !fehler) fehler = e;
    }
    beendeDialog();
    if (fehler) std::rethrow_exception(fehler);
}

// Every owned window ends too; a failure of one does not stop the others, and the first one no
// handler took travels on once all are done.
void Window::beendeBesessene() {
    const auto besessene = OwnedWindows();
    if (besessene.empty()) return;
    Signalbereich bereich;
    std::exception_ptr erster;
    for (const auto& w : besessene) {
        try {
            // Owned windows that were not shown end as well and cannot be shown afterwards.
            if (w->IstOffen()) w->verbindung_->Fenster()->Dispose();
            else w->beende();
        } catch (...) {
            auto e = std::current_exception();
            if (!SignalArgs::MeldeEinmal(e) && !erster) erster = e;
        }
    }
    if (erster) std::rethrow_exception(erster);
}

// ---- dialogs ----------------------------------------------------------------------------------

Erwartung<bool> Window::ZeigeDialogAsync(IOrvaneHost& host) {
    PruefeZugriff();
    if (IstOffen()) throw UngueltigeOperation("Das Fenster ist schon offen; ein Dialog muss neu gezeigt werden.");
    // Set up before Show, so a handler running during it can already set the result. The
    // expectation is taken now because a close in the meantime would empty dialog_.
    dialog_.emplace();
    dialogResult_.reset();
    auto erwartung = dialog_->GibErwartung();
    try {
        Show(host);
    } catch (...) {
        dialog_.reset();
        throw;
    }
    // Locked only after Show has succeeded; a failure leaves the owner usable.
    if (auto o = Owner(); o && o->IstOffen()) o->verbindung_->Fenster()->SetzeGesperrt(true);
    return erwartung;
}

void Window::SetzeDialogResult(std::optional<bool> wert) {
    PruefeZugriff();
    if (!IstDialog())
        throw UngueltigeOperation("DialogResult gilt nur für ein Fenster, das mit ZeigeDialogAsync gezeigt wird.");
    // Stored before closing, because beendeDialog reads it on the way. Setting true closes the
    // window and delivers true; if the close is refused the value is withdrawn. An empty value
    // only clears the result and closes nothing.
    dialogResult_ = wert;
    if (wert && !Close()) dialogResult_.reset();
}

// The owner gets its input back unless another of its dialogs is still open, which then comes
// to the front. The task's continuations run later on the dispatcher, never in here.
void Window::beendeDialog() {
    if (!dialog_) return;
    // Taken out first, so this window no longer holds a pending dialog while the owner is unlocked
    // and activated.
    auto zusage = std::move(*dialog_);
    dialog_.reset();
    if (auto o = Owner(); o && o->IstOffen()) {
        std::shared_ptr<Window> naechster;
        for (const auto& w : o->besessene_)
            if (w.get() != this && w->IstOffen() && w->IstDialog()) naechster = w;
        if (naechster) {
            naechster->verbindung_->Fenster()->Aktiviere();
        } else {
            o->verbindung_->Fenster()->SetzeGesperrt(false);
            o->verbindung_->Fenster()->Aktiviere();
        }
    }
    // A dialog closed without a result, for example from its title bar, counts as false.
    zusage.SetzeWert(dialogResult_.value_or(false));
}

// ---- keys and the default button --------------------------------------------------------------

Window* Window::FensterVon(const Visual* element) {
    // The search starts with the element itself, so a window finds itself. The result is null when
    // no window lies within the depth limit.
    int n = 0;
    for (const Visual* v = element; v != nullptr && n <= Kettengrenze; v = v->VisualParent(), ++n)
        if (auto* w = dynamic_cast<const Window*>(v)) return const_cast<Window*>(w);
    return nullptr;
}

bool Window::StandardTaste(Window& fenster, KeyEventArgs& e) {
    if (e.Handled) return false;
    // Access keys come first, whatever their modifiers; Enter and Escape reach the buttons only
    // without modifiers.
    if (UIElement* ziel = Zugriffstaste::Suche(&fenster, e.Key, e.Modifikatoren)) {
        e.Handled = true;
        Zugriffstaste::Loese(ziel);
        return true;
    }
    if (e.Modifikatoren != ModifierKeys::None || (e.Key != Key::Enter && e.Key != Key::Escape)) return false;
    Button* knopf = Besuche(fenster, e.Key == Key::Enter);
    if (knopf == nullptr) return false;
    e.Handled = true;
    // The click may close the window and with it release the button.
    auto halt = knopf->shared_from_this();
    if (knopf->IsEnabled()) knopf->OnClick();
    return true;
}

void Window::SystemTaste(Window& fenster, KeyEventArgs& e) {
    if (e.Handled || e.Key != Key::Space || e.Modifikatoren != ModifierKeys::Alt) return;
    // A native window opens its own menu, built from the window's entries.
    if (fenster.verbindung_ && dynamic_cast<IHostSystemmenue*>(fenster.verbindung_->Fenster().get()) != nullptr) return;
    fenster.oeffneFenstermenue();
    // If the menu did not open, the key stays unhandled for others.
    if (Systemmenue(fenster)->IsOpen()) e.Handled = true;
}

void Window::AktualisiereStandard(Window& fenster) {
    Button* gefunden = Besuche(fenster, true);
    auto* verwaltung = EingabeVerwaltung::Von(&fenster);
    UIElement* fokus = verwaltung != nullptr ? verwaltung->Fokus() : nullptr;
    // The default button acts on Enter unless the focused element uses that key itself. Focus in a
    // text box that takes no returns leaves it effective, focus on a different button does not,
    // and focus on the default button itself does.
    const bool wirksam = fokus != nullptr && (fokus == gefunden || !NimmtEnterSelbst(fokus));
    std::int64_t budget = Besuchsgrenze;
    auto setze = [&](Visual* v) {
        auto* b = dynamic_cast<Button*>(v);
        // This walk includes hidden buttons and ones that are marked but no longer default, so an
        // old mark is removed wherever it was left.
        if (b != nullptr && (b->IsDefault() || b->IsDefaulted())) b->SetzeIsDefaulted(wirksam && b == gefunden);
    };
    Durchlaufe(&fenster, 0, budget, false, setze);
    if (wirksam && gefunden != nullptr) fenster.standard_ = std::static_pointer_cast<Button>(gefunden->shared_from_this());
}

void Window::keinStandardWirksam() {
    // The remembered button makes this possible without another walk through the tree; it is held
    // weakly and may be gone by now.
    if (auto b = standard_.lock()) b->SetzeIsDefaulted(false);
    standard_.reset();
}

// ---- window menu ------------------------------------------------------------------------------

const std::shared_ptr<BeobachtbareListe>& Window::SystemMenuItems() {
    if (!systemMenuItems_) systemMenuItems_ = std::make_shared<BeobachtbareListe>();
    return systemMenuItems_;
}

const std::shared_ptr<ContextMenu>& Window::Systemmenue(Window& fenster) {
    if (!fenster.systemmenue_) {
        auto menue = std::make_shared<ContextMenu>();
        menue->SetzeItemsSource(fenster.SystemMenuItems());
        menue->SetValue(ContextMenu::PlacementTargetProperty(), static_cast<UIElement*>(&fenster));
        // The window owns the menu, so a strong reference in the menu's handler would keep both
        // alive for good.
        std::weak_ptr<Window> schwach = std::static_pointer_cast<Window>(fenster.shared_from_this());
        menue->Closed.Hinzu(MacheRueckruf<void(ContextMenu&, const EventArgs&)>([schwach](ContextMenu& m, const EventArgs&) {
            // Puts the caller's entries back after oeffneFenstermenue has shown its combined list.
            if (auto w = schwach.lock()) m.SetzeItemsSource(w->SystemMenuItems());
        }));
        fenster.systemmenue_ = std::move(menue);
    }
    return fenster.systemmenue_;
}

// Built anew for each opening, as the enabled flags depend on the state at that moment. A
// maximized window offers restore and minimize but not maximize, which is enabled from Normal
// alone.
std::shared_ptr<BeobachtbareListe> Window::fenstermenueEintraege() {
    std::weak_ptr<Window> schwach = std::static_pointer_cast<Window>(shared_from_this());
    auto eintraege = std::make_shared<BeobachtbareListe>();
    auto eintrag = [&](Standardtext text, bool an, std::function<void(Window&)> tun) {
        auto m = std::make_shared<MenuItem>();
        m->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt(Standardtexte::Text(text)));
        m->SetValue(IsEnabledProperty(), an);
        m->AddHandler(MenuItem::ClickEvent(), MacheHandler<RoutedEventArgs>([schwach, tun](OrvaneObject*, RoutedEventArgs&) {
                          if (auto w = schwach.lock()) tun(*w);
                      }));
        eintraege->Add(Inhalt(std::static_pointer_cast<UIElement>(m)));
    };
    auto setze = [](ui::WindowState z) {
        // Goes through the property, so zustandGesetzt passes the new state on to the host.
        return [z](Window& w) { w.SetValue(WindowStateProperty(), z); };
    };
    const auto zustand = WindowState();
    eintrag(Standardtext::Wiederherstellen, zustand != ui::WindowState::Normal, setze(ui::WindowState::Normal));
    eintrag(Standardtext::Minimieren, zustand != ui::WindowState::Minimized, setze(ui::WindowState::Minimized));
    eintrag(Standardtext::Maximieren, zustand == ui::WindowState::Normal, setze(ui::WindowState::Maximized));
    eintraege->Add(Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Separator>())));
    eintrag(Standardtext::Schliessen, true, [](Window& w) { w.Close(); });
    const auto& eigene = SystemMenuItems();
    // The second separator appears only when there are entries to follow it.
    if (eigene->Count() > 0) {
        eintraege->Add(Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Separator>())));
        for (int i = 0; i < eigene->Count(); ++i) eintraege->Add(eigene->Item(i));
    }
    return eintraege;
}

// A native window menu keeps the system's own commands and adds the caller's entries after them,
// so it reads the system menu as it stands when closed: `SystemMenuItems`.
std::shared_ptr<IMenuequelle> Window::Systemmenue() const {
    // The cast is needed because the menu is created on first request, even through a const
    // window.
    return Systemmenue(const_cast<Window&>(*this));
}

void Window::oeffneFenstermenue() {
    const auto eintraege = fenstermenueEintraege();
    const auto& menue = Systemmenue(*this);
    // The combined list replaces the caller's entries just for this opening; the Closed handler
    // set in Systemmenue restores them.
    menue->SetzeItemsSource(eintraege);
    menue->SetValue(ContextMenu::PlacementProperty(), PlacementMode::Absolute);
    menue->SetValue(ContextMenu::HorizontalOffsetProperty(), 0.0);
    menue->SetValue(ContextMenu::VerticalOffsetProperty(), 0.0);
    menue->SetzeOffen(true);
}

}  // namespace orvane::ui
