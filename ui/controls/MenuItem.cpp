/*
 * Keeps the state of a menu row and carries out its activation. A header change yields the shown
 * text and the access key; the owner and the subitems yield the role that template and input
 * handling read. Keys and automation go through Betaetige(), where a leaf goes on to OnClick() and
 * a header opens its submenu. Opening and closing run through the IsSubmenuOpen property, whose
 * change handler submenuGeaendert() then deals with siblings, children, popup and root menu. Popup
 * and property can each close the other, and a check on both sides ends that exchange.
 */
#include "ui/controls/MenuItem.h"

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/MenuItemAutomationPeer.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/Listenziehen.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuBase.h"
#include "ui/controls/Menueglied.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Separator.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/kern/Anwendung.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

// Decides which characters can become an access key: letters and decimal digits. 'ä' (Ll) and '7'
// (Nd) pass, '-' (Pd) and '½' (No) do not.
bool buchstabeOderZiffer(char32_t c) {
    switch (GeneralCategoryTable::Of(static_cast<std::int32_t>(c))) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Nd:
            return true;
        default:
            return false;
    }
}

bool bereit(const MenuItem* i) { return i->IsEnabled() && i->Visibility() == ui::Visibility::Visible; }

}  // namespace

// The first item built registers properties, input handlers and window handlers. The
// function-local static makes this happen once, even if several threads build items. Each property
// registers itself on its first call, so these calls fix the moment at which it becomes known.
MenuItem::MenuItem() {
    static const bool einmal = [] {
        ClickEvent();
        CommandProperty();
        CommandParameterProperty();
        IsCheckableProperty();
        IsCheckedProperty();
        IconProperty();
        InputGestureTextProperty();
        gesteKey();
        IsSubmenuOpenProperty();
        rolleKey();
        kopfKey();
        registriereEingabe();
        MenuBase::RegistriereFensterHandler();
        return true;
    }();
    (void)einmal;
    SetValue(IsTabStopProperty(), false, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Menueeintrag);
    AutomationDaten().SetzeAktionen(AutomationAktionen::Ausloesen);
    // AufZuklappen works as a toggle: an open submenu is closed here, while a closed one falls
    // through to Betaetige(), which opens it without moving the focus into it.
    AutomationDaten().Ausfuehren = [this](AutomationAktionen aktion) {
        if (aktion == AutomationAktionen::AufZuklappen && IsSubmenuOpen())
            SetzeSubmenuOffen(false);
        else
            Betaetige(this, false);
    };
}

// The popup is shared and can outlive the item, and its Closed handler captures a raw this, so the
// handler has to come off here.
MenuItem::~MenuItem() {
    if (beobachter_) beobachter_->Loese();
    if (popup_ && popupZuHandler_) popup_->EntferneClosed(popupZuHandler_);
}

const RoutedEvent* MenuItem::ClickEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyVon<std::shared_ptr<IBefehl>>* MenuItem::CommandProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<IBefehl>>::Register<MenuItem>(
        "Command", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<IBefehl>&, const std::shared_ptr<IBefehl>& neu) {
            static_cast<MenuItem&>(o).befehlGewechselt(neu);
        }});
    return p;
}

// The parameter is an argument of KannAusfuehren(), so a new value can change whether the item is
// enabled.
const OrvanePropertyVon<Inhalt>* MenuItem::CommandParameterProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<MenuItem>(
        "CommandParameter",
        {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt&) { static_cast<MenuItem&>(o).PruefeCommand(); }});
    return p;
}

const OrvanePropertyVon<bool>* MenuItem::IsCheckableProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<MenuItem>(
        "IsCheckable",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<MenuItem&>(o).aktualisiereAutomation(); }});
    return p;
}

const OrvanePropertyVon<bool>* MenuItem::IsCheckedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<MenuItem>(
        "IsChecked",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<MenuItem&>(o).aktualisiereAutomation(); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* MenuItem::IconProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<PathGeometry>>::Register<MenuItem>("Icon");
    return p;
}

// Begrenzung turns a missing text into an empty string, and each change is copied to the read-only
// AngezeigteGeste, which the template shows.
const OrvanePropertyVon<std::optional<std::string>>* MenuItem::InputGestureTextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<MenuItem>(
        "InputGestureText",
        {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                         const std::optional<std::string>&) { static_cast<MenuItem&>(o).NeueGeste(); },
         .Begrenzung = [](OrvaneObject&, const std::optional<std::string>& w) -> std::optional<std::string> {
             return w.value_or(std::string());
         },
         .Standardwert = std::string()});
    return p;
}

const OrvanePropertyKey<std::string>& MenuItem::gesteKey() {
    static const auto k = OrvanePropertyVon<std::string>::RegisterReadOnly<MenuItem>("AngezeigteGeste");
    return k;
}

const OrvanePropertyVon<bool>* MenuItem::IsSubmenuOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<MenuItem>(
        "IsSubmenuOpen",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) { static_cast<MenuItem&>(o).submenuGeaendert(neu); }});
    return p;
}

const OrvanePropertyKey<MenuItemRole>& MenuItem::rolleKey() {
    static const auto k = OrvanePropertyVon<MenuItemRole>::RegisterReadOnly<MenuItem>("Role");
    return k;
}

const OrvanePropertyKey<Inhalt>& MenuItem::kopfKey() {
    static const auto k = OrvanePropertyVon<Inhalt>::RegisterReadOnly<MenuItem>("AnzeigeKopf");
    return k;
}

// ---- header and access key ------------------------------------------------------------------

void MenuItem::OnHeaderChanged(const Inhalt& neu) {
    // The old key goes first, so a header without an underscore, or one that is not text, leaves
    // the item with no access key.
    zugriffstaste_ = 0;
    const std::string* text = neu.AlsText();
    if (text == nullptr) {
        SetValue(kopfKey(), neu);
        return;
    }
    std::string gezeigt;
    std::size_t pos = 0;
    while (pos < text->size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(*text, pos);
        // An underscore is dropped and the character after it is shown as it stands, so "a__b"
        // appears as "a_b". A trailing underscore has no follower and stays visible.
        if (c == U'_' && pos < text->size()) {
            const char32_t folgend = plattform::Text::NaechstesZeichen(*text, pos);
            plattform::Text::HaengeAn(gezeigt, folgend);
            // The first marked letter or digit wins: "_Neu _Öffnen" shows "Neu Öffnen" and answers
            // to N. It is stored upper-cased because ZugriffstasteDruecken() compares upper-cased
            // characters.
            if (zugriffstaste_ == 0 && buchstabeOderZiffer(folgend)) zugriffstaste_ = plattform::Text::Gross(folgend);
            continue;
        }
        plattform::Text::HaengeAn(gezeigt, c);
    }
    AutomationDaten().SetzeName(gezeigt);
    SetValue(kopfKey(), Inhalt(std::move(gezeigt)));
}

// Relies on D0 to D9 and A to Z being consecutive in Key: D7 gives U'0' + 7 = '7'. Any other key
// gives 0, which ZugriffstasteDruecken() turns down.
char32_t MenuItem::Zeichen(Key key) {
    const auto k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::D0) && k <= static_cast<int>(Key::D9))
        return static_cast<char32_t>(U'0' + (k - static_cast<int>(Key::D0)));
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return static_cast<char32_t>(U'A' + (k - static_cast<int>(Key::A)));
    return 0;
}

// Lets through letters and digits from 128 to 65535. ASCII is left out because taste() already
// handles it by key, and a second match would act twice on one keystroke.
char32_t MenuItem::ZeichenAusText(char32_t zeichen) {
    if (zeichen < 128 || zeichen > 65535 || !buchstabeOderZiffer(zeichen)) return 0;
    return zeichen;
}

// Returns true if the key was used, which callers take as the sign to mark the event handled.
// Disabled and hidden items do not count as matches.
bool MenuItem::ZugriffstasteDruecken(const ItemsControl& ic, char32_t zeichen) {
    if (zeichen == 0) return false;
    const char32_t gesucht = plattform::Text::Gross(zeichen);
    std::vector<MenuItem*> treffer;
    for (MenuItem* i : MenuBase::KinderFolge(ic))
        if (bereit(i) && i->zugriffstaste_ == gesucht) treffer.push_back(i);
    if (treffer.empty()) return false;
    if (treffer.size() == 1) {
        // The focus is set before the activation, since Betaetige() may move it on to the first
        // subitem and a later Focus() would pull it back.
        treffer[0]->Focus();
        Betaetige(treffer[0], true);
        return true;
    }
    // Several items share the key: it only walks the focus between them.
    const auto* verwaltung = EingabeVerwaltung::Von(&ic);
    const UIElement* fokus = verwaltung != nullptr ? verwaltung->Fokus() : nullptr;
    std::size_t naechster = 0;
    // With three matches and the focus on the second, the next index is 2; from the third it is (2
    // + 1) % 3 = 0. If none of them has the focus, the first one gets it.
    for (std::size_t i = 0; i < treffer.size(); ++i)
        if (treffer[i] == fokus) naechster = (i + 1) % treffer.size();
    treffer[naechster]->Focus();
    return true;
}

// ---- chain of owners ------------------------------------------------------------------------

ItemsControl* MenuItem::Besitzer() const { return ItemsControl::ItemsControlFromItemContainer(this); }

// Climbs from owner to owner while the owner is itself a menu item. The result is null if the
// chain ends at something other than a context menu. The step limit ends the walk even if the
// chain should form a loop.
ContextMenu* MenuItem::Wurzel(const MenuItem* item) {
    ItemsControl* b = item != nullptr ? item->Besitzer() : nullptr;
    for (int n = 0; n < Tiefengrenze; ++n) {
        auto* kopf = dynamic_cast<MenuItem*>(b);
        if (kopf == nullptr) break;
        b = kopf->Besitzer();
    }
    return dynamic_cast<ContextMenu*>(b);
}

// Counts the item itself plus the menu items above it: an entry directly in a menu bar has depth
// 1, an entry in its submenu depth 2.
int MenuItem::Tiefe(const MenuItem* item) {
    int tiefe = 1;
    ItemsControl* b = item != nullptr ? item->Besitzer() : nullptr;
    for (int n = 0; n < Tiefengrenze; ++n) {
        auto* kopf = dynamic_cast<MenuItem*>(b);
        if (kopf == nullptr) break;
        ++tiefe;
        b = kopf->Besitzer();
    }
    return tiefe;
}

// Starts at the owner, so a bar header passed in does not find itself. Null means that no bar
// header lies above, as in a context menu.
MenuItem* MenuItem::ObersterKopf(const MenuItem* item) {
    ItemsControl* b = item != nullptr ? item->Besitzer() : nullptr;
    for (int n = 0; n < Tiefengrenze; ++n) {
        auto* kopf = dynamic_cast<MenuItem*>(b);
        if (kopf == nullptr) return nullptr;
        if (kopf->Role() == MenuItemRole::BarHeader) return kopf;
        b = kopf->Besitzer();
    }
    return nullptr;
}

// Finds the nearest menu item around a visual, the visual itself included. The input handlers use
// it to tell a hit on their own row from one that bubbled up from a subitem.
MenuItem* MenuItem::Kopf(const Visual* element) {
    const Visual* v = element;
    for (int n = 0; v != nullptr && n <= Tiefengrenze; ++n, v = v->VisualParent())
        if (auto* i = dynamic_cast<const MenuItem*>(v)) return const_cast<MenuItem*>(i);
    return nullptr;
}

// Looks for the next enabled and visible item in the given direction, wrapping at the ends. If no
// other item qualifies, `aktuell` itself can come back; null means that none qualifies.
MenuItem* MenuItem::Nachbar(const ItemsControl& ic, int richtung, const MenuItem* aktuell) {
    const auto folge = MenuBase::KinderFolge(ic);
    const int n = static_cast<int>(folge.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (folge[static_cast<std::size_t>(i)] == aktuell) start = i;
    // Without a current item the search starts just outside the list: at -1 going forward, so
    // index 0 is tried first, or at n going backward, so n - 1 is.
    if (start < 0) start = richtung > 0 ? -1 : n;
    for (int schritt = 1; schritt <= n; ++schritt) {
        // The second modulo keeps the index positive, as % can be negative in C++: from 0 going
        // back with n = 3, -1 % 3 is -1, and (-1 + 3) % 3 gives 2.
        const int i = ((start + richtung * schritt) % n + n) % n;
        if (bereit(folge[static_cast<std::size_t>(i)])) return folge[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void MenuItem::SchliesseGeschwister(const ItemsControl& ic, const MenuItem* ausser) {
    for (MenuItem* i : MenuBase::KinderFolge(ic))
        if (i != ausser && i->IsSubmenuOpen()) i->SetzeSubmenuOffen(false);
}

// ---- containers and role --------------------------------------------------------------------

bool MenuItem::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return dynamic_cast<MenuItem*>(element.Element().get()) != nullptr ||
           dynamic_cast<Separator*>(element.Element().get()) != nullptr;
}

std::shared_ptr<UIElement> MenuItem::GetContainerForItemOverride() { return std::make_shared<MenuItem>(); }

// The container may not be in its host yet, so Besitzer() can come up empty inside Vorbereiten().
// The last call therefore passes the owner explicitly and settles the role.
void MenuItem::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    Vorbereiten(container, element, GetValue(ItemTemplateProperty()));
    if (auto* i = dynamic_cast<MenuItem*>(&container)) i->AktualisiereRolle(this);
}

void MenuItem::Vorbereiten(UIElement& container, const Inhalt& element, const std::shared_ptr<const DataTemplate>& vorlage) {
    auto* i = dynamic_cast<MenuItem*>(&container);
    if (i == nullptr) return;
    // An element that is its own container keeps the header it was given; only a generated
    // container takes the data as header.
    if (element.Element().get() != &container) {
        i->SetValue(HeaderProperty(), element);
        i->SetValue(HeaderTemplateProperty(), vorlage);
    }
    i->AktualisiereRolle();
}

// With no owner the old role stays, but automation is still refreshed. A menu bar as owner gives
// BarItem or BarHeader, any other owner SubItem or SubHeader.
void MenuItem::AktualisiereRolle(const ItemsControl* besitzer) {
    const bool kopf = HatUnterpunkte();
    const ItemsControl* b = besitzer != nullptr ? besitzer : Besitzer();
    if (b != nullptr) {
        const bool leiste = dynamic_cast<const Menu*>(b) != nullptr;
        SetValue(rolleKey(), leiste ? (kopf ? MenuItemRole::BarHeader : MenuItemRole::BarItem)
                                    : (kopf ? MenuItemRole::SubHeader : MenuItemRole::SubItem));
    }
    aktualisiereAutomation();
}

void MenuItem::aktualisiereAutomation() {
    auto& a = AutomationDaten();
    a.SetzeAktionen(HatUnterpunkte() ? AutomationAktionen::AufZuklappen
                    : IsCheckable()  ? AutomationAktionen::Umschalten
                                     : AutomationAktionen::Ausloesen);
    auto z = static_cast<std::uint16_t>(a.Zustand());
    // Clears just the two bits this method owns, so other state bits survive, and then sets them
    // again from the current values.
    z &= static_cast<std::uint16_t>(~(static_cast<std::uint16_t>(AutomationZustand::Angekreuzt) |
                                      static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt)));
    if (IsCheckable() && IsChecked()) z |= static_cast<std::uint16_t>(AutomationZustand::Angekreuzt);
    if (IsSubmenuOpen()) z |= static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt);
    a.SetzeZustand(static_cast<AutomationZustand>(z));
}

// The first subitem added or the last one removed turns a leaf into a header or back, so the role
// is worked out again once the base class has taken in the change.
void MenuItem::OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) {
    HeaderedItemsControl::OnItemsChanged(notiz);
    AktualisiereRolle();
}

// ---- activation -----------------------------------------------------------------------------

std::shared_ptr<IMenuequelle> MenuItem::Glied(int index) const { return Menueglied::Von(*this, index); }

std::optional<std::string> MenuItem::KopfText() const {
    const Inhalt kopf = Header();
    if (const auto* text = kopf.AlsText()) return *text;
    return std::nullopt;
}

std::string MenuItem::Textform() const {
    const Inhalt kopf = Header();
    return kopf.Leer() ? std::string() : Listenziehen::Text(kopf);
}

void MenuItem::Betaetige(MenuItem* item, bool fokusZuerst) {
    if (item == nullptr || !item->IsEnabled()) return;
    if (!item->HatUnterpunkte()) {
        item->OnClick();
        return;
    }
    // The template must exist before opening, because OnApplyTemplate() is where the item gets
    // hold of its popup.
    item->ApplyTemplate();
    item->SetzeSubmenuOffen(true);
    // Checks again whether the submenu is open, since submenuGeaendert() takes the opening back
    // when the item is nested too deep.
    if (fokusZuerst && item->IsSubmenuOpen())
        if (MenuItem* erstes = Nachbar(*item, 1, nullptr)) erstes->Focus();
}

void MenuItem::OnClick() {
    if (!IsEnabled()) return;
    // Closing the root menu may end the last reference to this item.
    auto halt = weak_from_this().lock();
    try {
        if (IsCheckable()) SetValue(IsCheckedProperty(), !IsChecked());
        // The context menu closes before Click and the command run, so handlers see it closed and
        // the check mark already switched.
        if (ContextMenu* wurzel = Wurzel(this)) wurzel->SetzeOffen(false);
        RoutedEventArgs args(ClickEvent());
        RaiseEvent(&args);
        if (auto befehl = Command()) {
            const Inhalt parameter = GetValue(CommandParameterProperty());
            if (befehl->KannAusfuehren(parameter)) befehl->Ausfuehren(parameter);
        }
    } catch (...) {
        // An exception from a handler or the command is offered to the application first and goes
        // on to the caller if it is not taken there.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

// ---- submenu --------------------------------------------------------------------------------

void MenuItem::submenuGeaendert(bool offen) {
    // An item at depth 32 may still open, one at depth 33 may not. Resetting the property calls
    // this method again with false, which does the normal closing work before the error is
    // reported.
    if (offen && Tiefe(this) > Hoechsttiefe) {
        SetValue(IsSubmenuOpenProperty(), false);
        auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
            "Untermenüs sind höchstens " + std::to_string(Hoechsttiefe) + " Ebenen tief."));
        if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
        return;
    }
    aktualisiereAutomation();
    // The root menu of the chain: a menu bar or a context menu.
    ItemsControl* b = Besitzer();
    for (int n = 0; n < Tiefengrenze; ++n) {
        auto* kopf = dynamic_cast<MenuItem*>(b);
        if (kopf == nullptr) break;
        b = kopf->Besitzer();
    }
    auto* wurzel = dynamic_cast<MenuBase*>(b);
    if (offen) {
        if (ItemsControl* eigner = Besitzer()) SchliesseGeschwister(*eigner, this);
        if (wurzel != nullptr) MenuBase::Angemeldet(wurzel);
        return;
    }
    // Each child closes through its own property, so the closing runs down through the nested
    // submenus.
    for (MenuItem* i : MenuBase::KinderFolge(*this))
        if (i->IsSubmenuOpen()) i->SetzeSubmenuOffen(false);
    popupSchliessen();
    if (wurzel == nullptr) return;
    auto* kontext = dynamic_cast<ContextMenu*>(wurzel);
    // While the context menu itself is still open, closing one of its submenus leaves the
    // registration alone.
    if (kontext == nullptr || !kontext->IsOpen()) MenuBase::PruefeAnmeldung(wurzel);
}

// Runs when the popup has closed, and brings the property in line. The check stops the round trip
// when the property was the one to close the popup.
void MenuItem::popupZu() {
    if (IsSubmenuOpen()) SetzeSubmenuOffen(false);
}

// ---- command --------------------------------------------------------------------------------

void MenuItem::befehlGewechselt(const std::shared_ptr<IBefehl>& neu) {
    // The old command is let go before the new one is observed, so it no longer triggers checks
    // here. The observer gets a weak reference and does not keep the item alive.
    if (beobachter_) beobachter_->Loese();
    beobachter_.reset();
    if (neu)
        beobachter_ = std::make_shared<BefehlsBeobachter>(
            weak_from_this(), neu, [](Visual& eintrag) { static_cast<MenuItem&>(eintrag).PruefeCommand(); });
    PruefeCommand();
    NeueGeste();
}

// An item without a command counts as allowed. IsEnabledCore() returns the stored field, so the
// field is set before AktualisiereIsEnabled(), and an unchanged answer causes no update.
void MenuItem::PruefeCommand() {
    const auto befehl = Command();
    const bool erlaubt = befehl ? befehl->KannAusfuehren(GetValue(CommandParameterProperty())) : true;
    if (erlaubt == befehlErlaubt_) return;
    befehlErlaubt_ = erlaubt;
    AktualisiereIsEnabled();
}

void MenuItem::NeueGeste() {
    std::string geste = GetValue(InputGestureTextProperty()).value_or(std::string());
    SetValue(gesteKey(), std::move(geste));
}

Groesse MenuItem::MeasureOverride(double width, double height) {
    NeueGeste();
    return HeaderedItemsControl::MeasureOverride(width, height);
}

std::shared_ptr<AutomationPeer> MenuItem::OnCreateAutomationPeer() { return std::make_shared<MenuItemAutomationPeer>(this); }

}  // namespace orvane::ui
