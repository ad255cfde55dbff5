/*
 * Implements the editing base shared by text boxes: its properties and templates, the reporting of
 * changes, the caret blink, clipboard, undo and spelling. Edits go to puffer_, and most operations
 * follow one order: settle a running composition, take a snapshot with merke, change the buffer,
 * then let melde compare and report. From there nachAenderung refreshes the view, runs the
 * subclass hook and raises the events, and belebe restarts the caret and requests the scroll that
 * ArrangeOverride carries out. IstTextBox separates boxes whose text may be copied, undone and
 * spell checked from those whose text may not.
 */
#include "ui/controls/TextBoxBase.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/Utf16.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

// The caret blink: a frame-tick participant that holds its box weakly.
class TextBoxBase::Taktgeber : public ITaktTeilnehmer {
public:
    explicit Taktgeber(TextBoxBase* box) : box_(box) {}
    // After Trenne this answers false without touching the box, so a tick that reaches a
    // participant still held elsewhere does no harm once the box is gone.
    bool Takt(std::int64_t zeit) override { return box_ != nullptr && box_->schritt(zeit); }
    void Trenne() { box_ = nullptr; }

private:
    TextBoxBase* box_;
};

namespace {

template <class T>
void belebeNeu(OrvaneObject& o, const T&, const T&) {
    static_cast<TextBoxBase&>(o).InvalidateMeasure();
}

// Builds metadata for an enum property that accepts the underlying values from 0 up to but not
// including grenze. bis(9) therefore admits 0 to 8, and an enum that gains a value needs its bound
// raised here as well.
template <class T>
PropertyMetadata<T> bis(std::uint8_t grenze, T standard = T{}) {
    return {.Pruefung = [grenze](const T& w) { return static_cast<std::uint8_t>(w) < grenze; }, .Standardwert = standard};
}

}  // namespace

const OrvanePropertyVon<Tastaturart>* TextBoxBase::TastaturProperty() {
    static const auto* p = [] {
        auto m = bis<Tastaturart>(9);
        m.Geaendert = [](OrvaneObject& o, const Tastaturart&, const Tastaturart&) {
            static_cast<TextBoxBase&>(o).meldeTexteingabe();
        };
        return OrvanePropertyVon<Tastaturart>::Register<TextBoxBase>("Tastatur", m);
    }();
    return p;
}

const OrvanePropertyVon<Eingabeaktion>* TextBoxBase::EingabeaktionProperty() {
    static const auto* p = [] {
        auto m = bis<ui::Eingabeaktion>(6);
        m.Geaendert = [](OrvaneObject& o, const ui::Eingabeaktion&, const ui::Eingabeaktion&) {
            static_cast<TextBoxBase&>(o).meldeTexteingabe();
        };
        return OrvanePropertyVon<ui::Eingabeaktion>::Register<TextBoxBase>("Eingabeaktion", m);
    }();
    return p;
}

const OrvanePropertyVon<bool>* TextBoxBase::IsReadOnlyProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TextBoxBase>(
        "IsReadOnly", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            auto& b = static_cast<TextBoxBase&>(o);
            // A running composition is settled before the box changes its mode, and the typing so
            // far is closed as an undo step, so that later typing does not merge with it.
            b.uebernimmKomposition();
            b.puffer_.SetzeZusammenfassbar(false);
            b.meldeTexteingabe();
            // Sets or clears the one read-only bit and leaves the other state bits of the
            // automation data as they are.
            const auto z = static_cast<std::uint16_t>(b.AutomationDaten().Zustand());
            const auto bit = static_cast<std::uint16_t>(AutomationZustand::Schreibgeschuetzt);
            b.AutomationDaten().SetzeZustand(static_cast<AutomationZustand>(neu ? (z | bit) : (z & ~bit)));
        }});
    return p;
}

const OrvanePropertyVon<std::int32_t>* TextBoxBase::MaxLengthProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<TextBoxBase>(
        "MaxLength", {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t& neu) {
                          static_cast<TextBoxBase&>(o).puffer_.SetzeMaxLength(neu);
                      },
                      .Pruefung = [](const std::int32_t& w) { return w >= 0 && w <= TextPuffer::Hoechstlaenge; }});
    return p;
}

const OrvanePropertyVon<std::int32_t>* TextBoxBase::CaretBlinkzeitProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<TextBoxBase>(
        "CaretBlinkzeit", {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t&) {
                               auto& b = static_cast<TextBoxBase&>(o);
                               // The blink starts over with the new period. The tick participant
                               // is reported again because schritt may already have ended with
                               // false, for example under a blink time of 0, and the new value
                               // would then have no effect until the next edit.
                               b.blinkbeginn_ = -1;
                               if (b.HatTastaturfokus())
                                   if (auto* v = EingabeVerwaltung::Von(&b)) v->MeldeAnimation(b.taktgeber_);
                           },
                           .Pruefung = [](const std::int32_t& w) { return w >= 0 && w <= 10000; },
                           .Standardwert = 530});
    return p;
}

const OrvanePropertyVon<std::int32_t>* TextBoxBase::UndoLimitProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<TextBoxBase>(
        "UndoLimit", {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t& neu) {
                          auto& b = static_cast<TextBoxBase&>(o);
                          // A box that is not a TextBox keeps a limit of 0 whatever value is set,
                          // so its buffer records no earlier text.
                          b.puffer_.SetzeRueckgaengigGrenze(b.IstTextBox() ? neu : 0);
                      },
                      .Pruefung = [](const std::int32_t& w) { return w >= 0 && w <= TextPuffer::HoechsteRueckgaengigGrenze; },
                      .Standardwert = 100});
    return p;
}

const OrvanePropertyVon<bool>* TextBoxBase::AcceptsReturnProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TextBoxBase>(
        "AcceptsReturn", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            static_cast<TextBoxBase&>(o).bildlaufGeaendert();
        }});
    return p;
}

const OrvanePropertyVon<bool>* TextBoxBase::AcceptsTabProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TextBoxBase>("AcceptsTab");
    return p;
}

const OrvanePropertyVon<TextWrapping>* TextBoxBase::TextWrappingProperty() {
    static const auto* p = [] {
        auto m = bis<ui::TextWrapping>(2);
        m.Geaendert = [](OrvaneObject& o, const ui::TextWrapping&, const ui::TextWrapping&) {
            static_cast<TextBoxBase&>(o).bildlaufGeaendert();
        };
        return OrvanePropertyVon<ui::TextWrapping>::Register<TextBoxBase>("TextWrapping", m);
    }();
    return p;
}

namespace {
PropertyMetadata<std::optional<ScrollBarVisibility>> leistenMetadaten();
}

const OrvanePropertyVon<std::optional<ScrollBarVisibility>>* TextBoxBase::HorizontalScrollBarVisibilityProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<ScrollBarVisibility>>::Register<TextBoxBase>(
        "HorizontalScrollBarVisibility", leistenMetadaten());
    return p;
}

const OrvanePropertyVon<std::optional<ScrollBarVisibility>>* TextBoxBase::VerticalScrollBarVisibilityProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<ScrollBarVisibility>>::Register<TextBoxBase>(
        "VerticalScrollBarVisibility", leistenMetadaten());
    return p;
}

namespace {
PropertyMetadata<std::optional<ScrollBarVisibility>> leistenMetadaten() {
    // An empty optional means that no visibility was chosen, in which case bildlaufGeaendert picks
    // one from wrapping and line mode. With an unchanged template OnApplyTemplate finds the same
    // host again and merely passes the settings on.
    return {.Geaendert = [](OrvaneObject& o, const std::optional<ScrollBarVisibility>&,
                            const std::optional<ScrollBarVisibility>&) {
                // Scroll settings change with the bar visibility.
                static_cast<TextBoxBase&>(o).OnApplyTemplate();
            },
            .Pruefung = [](const std::optional<ScrollBarVisibility>& w) {
                return !w || static_cast<std::uint8_t>(*w) <= 3;
            }};
}
}  // namespace

const OrvanePropertyVon<TextAusrichtung>* TextBoxBase::TextAlignmentProperty() {
    static const auto* p = [] {
        auto m = bis<TextAusrichtung>(5, TextAusrichtung::Anfang);
        m.Geaendert = [](OrvaneObject& o, const TextAusrichtung&, const TextAusrichtung&) {
            auto& b = static_cast<TextBoxBase&>(o);
            b.ansicht_->InvalidateMeasure();
        };
        return OrvanePropertyVon<TextAusrichtung>::Register<TextBoxBase>("TextAlignment", m);
    }();
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* TextBoxBase::SelectionBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<TextBoxBase>(
        "SelectionBrush", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
            static_cast<TextBoxBase&>(o).ansicht_->InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* TextBoxBase::CaretBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<TextBoxBase>(
        "CaretBrush", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
            static_cast<TextBoxBase&>(o).ansicht_->InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* TextBoxBase::PlaceholderTextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<TextBoxBase>(
        "PlaceholderText", {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                                            const std::optional<std::string>&) {
            static_cast<TextBoxBase&>(o).zeigePlatzhalter();
        }});
    return p;
}

// The key stays inside the class, so zeigePlatzhalter can write the value while outside code can
// just read it.
const OrvanePropertyKey<bool>& TextBoxBase::platzhalterKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TextBoxBase>("PlatzhalterSichtbar");
    return k;
}

const OrvanePropertyVon<bool>* TextBoxBase::IsSpellCheckEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TextBoxBase>(
        "IsSpellCheckEnabled", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            static_cast<TextBoxBase&>(o).RechtschreibungNeu();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<IWoerterbuch>>* TextBoxBase::SpellCheckDictionaryProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<IWoerterbuch>>::Register<TextBoxBase>(
        "SpellCheckDictionary",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<IWoerterbuch>&, const std::shared_ptr<IWoerterbuch>&) {
            static_cast<TextBoxBase&>(o).RechtschreibungNeu();
        }});
    return p;
}

const RoutedEvent* TextBoxBase::TextChangedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("TextChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* TextBoxBase::SelectionChangedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* TextBoxBase::EingabeaktionAusgeloestEvent() {
    static const auto e =
        EventManager::Register<EingabeaktionEventArgs>("EingabeaktionAusgeloest", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

TextBoxBase::TextBoxBase()
    : puffer_(), ersetzt_(), uebernahme_() {
    static const bool einmal = [] {
        // Registration order fixes the property indices; the handlers once per class.
        TastaturProperty(), EingabeaktionProperty(), IsReadOnlyProperty(), MaxLengthProperty();
        CaretBlinkzeitProperty(), UndoLimitProperty(), AcceptsReturnProperty(), AcceptsTabProperty();
        TextWrappingProperty(), HorizontalScrollBarVisibilityProperty(), VerticalScrollBarVisibilityProperty();
        TextAlignmentProperty(), SelectionBrushProperty(), CaretBrushProperty(), PlaceholderTextProperty();
        platzhalterKey(), IsSpellCheckEnabledProperty(), SpellCheckDictionaryProperty();
        TextChangedEvent(), SelectionChangedEvent(), EingabeaktionAusgeloestEvent();
        registriereHandler();
        // A right click or Shift+F10 on a box opens its standard edit menu.
        ContextMenuService::Registriere();
        return true;
    }();
    (void)einmal;
    // No history until a TextBox asks for one: the buffer may hold a secret.
    puffer_.SetzeRueckgaengigGrenze(0);
    textArgs_ = std::make_unique<RoutedEventArgs>(TextChangedEvent());
    auswahlArgs_ = std::make_unique<RoutedEventArgs>(SelectionChangedEvent());
    ansicht_ = std::make_shared<TextAnsicht>(this);
    // The caret starts hidden; belebe and schritt show it once the box has keyboard focus.
    ansicht_->Strich().SetValue(VisibilityProperty(), Visibility::Hidden);
    taktgeber_ = std::make_shared<Taktgeber>(this);
    AutomationDaten().SetzeRolle(AutomationRolle::Eingabefeld);
}

TextBoxBase::~TextBoxBase() {
    // Detaching comes first, because the input manager may hold its own reference to the
    // participant and it would otherwise keep a pointer to a destroyed box. The removal after it
    // needs an input manager, which a box outside a tree may not have.
    taktgeber_->Trenne();
    if (auto* v = EingabeVerwaltung::Von(this)) v->EntferneTaktTeilnehmer(taktgeber_);
}

// ---- templates and scrolling ----

std::shared_ptr<const ControlTemplate> TextBoxBase::StandardVorlage() const {
    // One template object serves all boxes. It must therefore capture no single box, and the
    // colors, borders and padding reach the parts through bindings.
    static const auto vorlage = ControlTemplate::Fuer<TextBoxBase>(
        [](TextBoxBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
            k.Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
            // OnApplyTemplate looks the scroll host up by this name. A template without such a
            // part leaves bildlauf_ null, and the text view is then not placed in a host.
            auto sicht = k.Teil("PART_ContentHost", std::make_shared<ScrollViewer>());
            k.Binde(sicht.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
            rand->SetzeChild(sicht);
            return rand;
        });
    return vorlage;
}

std::shared_ptr<const ControlTemplate> TextBoxBase::InnereVorlage() {
    // Lays the placeholder and the scroll host over each other in one grid cell. The placeholder
    // takes no hits, so a click on it reaches the host, and it collapses through the read-only
    // property that zeigePlatzhalter keeps current.
    static const auto vorlage = ControlTemplate::Fuer<TextBoxBase>(
        [](TextBoxBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto gitter = std::make_shared<Grid>();
            auto platzhalter = k.Teil("PART_Platzhalter", std::make_shared<TextBlock>());
            platzhalter->SetValue(IsHitTestVisibleProperty(), false);
            platzhalter->SetValue(TextBlock::TextTrimmingProperty(), TextTrimming::CharacterEllipsis);
            platzhalter->SetValue(VerticalAlignmentProperty(), VerticalAlignment::Center);
            k.Binde<std::string>(platzhalter.get(), TextBlock::TextProperty(), [](Control& c) {
                // A missing placeholder is shown as an empty string, since the text block's
                // property holds a plain string.
                return c.GetValue(PlaceholderTextProperty()).value_or(std::string());
            }, nullptr, PlaceholderTextProperty());
            k.Binde<ui::Visibility>(platzhalter.get(), VisibilityProperty(), [](Control& c) {
                return c.GetValue(PlatzhalterSichtbarProperty()) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
            }, nullptr, PlatzhalterSichtbarProperty());
            gitter->Children().Add(platzhalter);
            auto sicht = k.Teil("PART_ContentHost", std::make_shared<ScrollViewer>());
            sicht->SetValue(VerticalAlignmentProperty(), VerticalAlignment::Center);
            gitter->Children().Add(sicht);
            return gitter;
        });
    return vorlage;
}

// Moves the one text view of the box into the scroll host of the current template. The view
// belongs to the box and survives template changes, so it has to leave its old host before the new
// one takes it: a visual has one parent at a time.
void TextBoxBase::OnApplyTemplate() {
    auto neu = GetTemplateChild<ScrollViewer>("PART_ContentHost");
    if (bildlauf_ && bildlauf_ != neu && bildlauf_->Content() == ansicht_) bildlauf_->SetContent(nullptr);
    bildlauf_ = std::move(neu);
    if (bildlauf_ && bildlauf_->Content() != ansicht_) {
        // The view may also sit in a ScrollViewer that bildlauf_ does not name, so its actual
        // parent is asked too.
        if (auto* alt = dynamic_cast<ScrollViewer*>(ansicht_->VisualParent())) alt->SetContent(nullptr);
        bildlauf_->SetContent(ansicht_);
    }
    bildlaufGeaendert();
}

void TextBoxBase::bildlaufGeaendert() {
    ansicht_->InvalidateMeasure();
    if (!bildlauf_) return;
    const auto h = GetValue(HorizontalScrollBarVisibilityProperty());
    const auto v = GetValue(VerticalScrollBarVisibilityProperty());
    const bool wrap = GetValue(TextWrappingProperty()) == TextWrapping::Wrap;
    // An explicit choice wins. Otherwise wrapped text disables horizontal scrolling, which keeps
    // the lines at the width of the host, and unwrapped text scrolls without showing a bar.
    bildlauf_->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty(),
                        h ? *h : (wrap ? ScrollBarVisibility::Disabled : ScrollBarVisibility::Hidden));
    // Without an explicit choice a multi-line box shows the bar on demand, and a single-line box
    // does not scroll vertically.
    bildlauf_->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(),
                        v ? *v : (IstMehrzeilig() ? ScrollBarVisibility::Auto : ScrollBarVisibility::Disabled));
}

Groesse TextBoxBase::ArrangeOverride(double width, double height) {
    const Groesse g = Control::ArrangeOverride(width, height);
    // The scroll to the caret waits for this point because the caret rectangle needs a finished
    // layout. Without one the flag stays set for a later pass. It is cleared before scrolling, so
    // another arrange pass does not pull the user back to the caret.
    if (caretZeigen_ && bildlauf_ && ansicht_->HatLayout()) {
        caretZeigen_ = false;
        const Rect r = ansicht_->CaretBei(puffer_.Caret());
        bildlauf_->ScrollIntoView(r.X, r.Y, r.Width, r.Height);
    }
    // Reported after the scroll, so that the input service gets the caret's new position.
    meldeTexteingabe();
    return g;
}

bool TextBoxBase::IstMehrzeilig() const {
    return GetValue(AcceptsReturnProperty()) || GetValue(TextWrappingProperty()) == TextWrapping::Wrap;
}

bool TextBoxBase::HatTastaturfokus() const { return IsFocused(); }

bool TextBoxBase::CaretSichtbar() const {
    return ansicht_->Strich().GetValue(VisibilityProperty()) == Visibility::Visible;
}

// ---- change protocol ----

void TextBoxBase::melde(const Stand& s) {
    // Compares the buffer with the snapshot taken before the operation, so an edit that changed
    // nothing raises no event. The call is needed even when the buffer refuses an edit, since the
    // selection may have moved all the same.
    nachAenderung(puffer_.Version() != s.Version, puffer_.AuswahlAnker() != s.Anker || puffer_.Caret() != s.Caret);
}

void TextBoxBase::HebeAn(const RoutedEvent* ereignis, std::unique_ptr<RoutedEventArgs>& frei) {
    // The reusable object is taken while a raise runs, so a nested raise gets a fresh one.
    std::unique_ptr<RoutedEventArgs> args = frei ? std::move(frei) : std::make_unique<RoutedEventArgs>(ereignis);
    // A reused object still carries the flag from its last raise.
    args->Handled = false;
    struct Zurueck {
        std::unique_ptr<RoutedEventArgs>& Frei;
        std::unique_ptr<RoutedEventArgs>& Args;
        // Runs also when a handler throws. In a nested raise the inner call finds frei empty and
        // puts its object there; the outer call then finds it filled and lets its own object go.
        ~Zurueck() {
            Args->Source = nullptr;
            if (!Frei) Frei = std::move(Args);
        }
    } zurueck{frei, args};
    RaiseEvent(args.get());
}

// The single place where changes take effect. The caches are dropped and the subclass hook runs
// before TextChanged, so that a handler reading the Text property sees the new text.
// SelectionChanged comes last, after the caret has been revived.
void TextBoxBase::nachAenderung(bool textGeaendert, bool auswahlGeaendert) {
    if (textGeaendert) {
        // Text changes, Select and SelectAll reset spalte_, while waehle leaves it alone. Code
        // that has to keep the value across a selection change calls waehle directly.
        spalte_ = std::numeric_limits<double>::quiet_NaN();
        fehlerGueltig_ = false;
        ansicht_->InvalidateMeasure();
        zeigePlatzhalter();
        if (IstTextBox()) NachTextaenderung();
        else OnTextGeaendert();
        HebeAn(TextChangedEvent(), textArgs_);
    }
    if (textGeaendert || auswahlGeaendert) {
        // The view draws the changed paragraphs again when it lays them out; a selection change
        // redraws the lines of the old and the new highlight.
        ansicht_->InvalidateArrange();
        if (auswahlGeaendert) ansicht_->AuswahlNeu();
        belebe();
    }
    if (auswahlGeaendert) HebeAn(SelectionChangedEvent(), auswahlArgs_);
}

void TextBoxBase::belebe() {
    // A negative start makes the next tick use its own time as the beginning, so the caret stays
    // visible for a whole period after each edit or move.
    blinkbeginn_ = -1;
    caretZeigen_ = true;
    InvalidateArrange();
    const bool fokus = HatTastaturfokus();
    // A selection replaces the caret: the stroke shows while the box is focused and nothing is
    // selected.
    ansicht_->Strich().SetValue(VisibilityProperty(),
                                fokus && !puffer_.HatAuswahl() ? Visibility::Visible : Visibility::Hidden);
    if (fokus)
        if (auto* v = EingabeVerwaltung::Von(this)) v->MeldeAnimation(taktgeber_);
}

// One tick of the caret. It answers true while the caret goes on blinking and false once its state
// is settled: no focus, a selection, a blink time of 0, or more than Blinkende since the last
// activity. In the last two cases the caret stays visible.
bool TextBoxBase::schritt(std::int64_t jetzt) {
    auto& strich = ansicht_->Strich();
    auto zeige = [&](bool an) { strich.SetValue(VisibilityProperty(), an ? Visibility::Visible : Visibility::Hidden); };
    if (!HatTastaturfokus()) {
        zeige(false);
        return false;
    }
    if (blinkbeginn_ < 0) blinkbeginn_ = jetzt;
    const std::int64_t vergangen = jetzt - blinkbeginn_;
    const std::int32_t t = GetValue(CaretBlinkzeitProperty());
    if (puffer_.HatAuswahl()) {
        zeige(false);
        return false;
    }
    // The test for 0 also protects the division below.
    if (t == 0 || vergangen > Blinkende) {
        zeige(true);
        return false;
    }
    // Even periods show the caret and odd ones hide it. With a period of 530, an elapsed time of
    // 529 gives 0 and shows it, 530 gives 1 and hides it, and 1060 gives 2 and shows it again.
    zeige((vergangen / t) % 2 == 0);
    return true;
}

void TextBoxBase::waehle(std::int32_t anker, std::int32_t caret) {
    // Settled before merke, so that whatever this changes in the buffer does not count as part of
    // the selection change reported below.
    uebernimmKomposition();
    const Stand s = merke();
    puffer_.Waehle(anker, caret);
    melde(s);
}

void TextBoxBase::ersetze(std::u16string_view text, Textaenderungsart art) {
    uebernimmKomposition();
    const Stand s = merke();
    puffer_.Ersetze(text, art);
    melde(s);
}

// Replaces the whole text from outside. A running composition is discarded here and not taken
// over, since the text it belongs to goes away. Both changes are reported without a comparison, so
// both events are raised even if the caret stays where it was.
void TextBoxBase::SetzeTextVonAussen(std::u16string_view text) {
    verwerfeKomposition();
    puffer_.SetzeText(text);
    nachAenderung(true, true);
}

void TextBoxBase::LeerePuffer() { puffer_.Leere(); }

void TextBoxBase::zeigePlatzhalter() {
    const auto& p = GetValue(PlaceholderTextProperty());
    // The placeholder needs a non-empty text of its own and an empty buffer. It also gives way to
    // a running composition, which is displayed before its text has reached the buffer.
    SetValue(platzhalterKey(), p && !p->empty() && puffer_.Laenge() == 0 && !kompositionAktiv_);
}

void TextBoxBase::neuZeichnen() { ansicht_->InvalidateVisual(); }

// ---- public operations ----

void TextBoxBase::Select(std::int32_t start, std::int32_t laenge) {
    PruefeZugriff();
    spalte_ = std::numeric_limits<double>::quiet_NaN();
    // Added in 64 bits and capped, because start plus laenge can exceed the 32-bit range: a start
    // of 2147483647 with a length of 10 gives 2147483647. A negative length counts as 0.
    const std::int64_t caret = std::min<std::int64_t>(static_cast<std::int64_t>(std::max(start, 0)) + std::max(laenge, 0),
                                                      INT32_MAX);
    waehle(start, static_cast<std::int32_t>(caret));
}

void TextBoxBase::SelectAll() {
    PruefeZugriff();
    spalte_ = std::numeric_limits<double>::quiet_NaN();
    waehle(0, puffer_.Laenge());
}

bool TextBoxBase::Undo() {
    PruefeZugriff();
    if (IsReadOnly()) return false;
    uebernimmKomposition();
    const Stand s = merke();
    // The result is kept until the events have run, and melde is called in either case.
    const bool r = puffer_.Rueckgaengig();
    melde(s);
    return r;
}

bool TextBoxBase::Redo() {
    PruefeZugriff();
    if (IsReadOnly()) return false;
    uebernimmKomposition();
    const Stand s = merke();
    const bool r = puffer_.Wiederholen();
    melde(s);
    return r;
}

namespace {

// Runs a clipboard call; a failure goes to the application's report and, when handled there,
// counts as a failed call.
template <class F>
auto ablage(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        // The empty value matches the type of the call: false for a write, no text for a read.
        // Callers therefore treat a reported failure like a refused call.
        if (Anwendung::MeldeAusnahme(std::current_exception())) return {};
        throw;
    }
}

}  // namespace

bool TextBoxBase::Copy() {
    PruefeZugriff();
    // A box that is not a TextBox does not give its text to the clipboard. Cut relies on this test
    // too, because it goes through Copy.
    if (!IstTextBox() || !puffer_.HatAuswahl()) return false;
    auto* v = EingabeVerwaltung::Von(this);
    if (v == nullptr || !v->Zwischenablage) return false;
    uebernimmKomposition();
    const auto auswahl = puffer_.Text().substr(static_cast<std::size_t>(puffer_.AuswahlAnfang()),
                                               static_cast<std::size_t>(SelectionLength()));
    // The selection is converted into a string of its own before the clipboard service is called.
    const std::string text = utf16::NachUtf8(std::u16string(auswahl));
    return ablage([&] { return v->Zwischenablage->SchreibeText(text); });
}

bool TextBoxBase::Cut() {
    PruefeZugriff();
    // The text is removed after a successful copy and not otherwise, so a failing clipboard loses
    // nothing. Copy has already settled the composition.
    if (IsReadOnly() || !Copy()) return false;
    const Stand s = merke();
    const bool r = puffer_.Ersetze({}, Textaenderungsart::Ersetzen);
    melde(s);
    return r;
}

bool TextBoxBase::Paste() {
    PruefeZugriff();
    if (IsReadOnly()) return false;
    auto* v = EingabeVerwaltung::Von(this);
    if (v == nullptr || !v->Zwischenablage) return false;
    std::optional<std::string> text = ablage([&] { return v->Zwischenablage->LeseText(); });
    if (!text) return false;
    Einheitenfeld einheiten;
    std::u16string_view eingefuegt = einheiten.Ansicht(einheiten.AusUtf8(*text));
    // A box without AcceptsReturn takes the text up to the first line break: "ab\r\ncd" becomes
    // "ab". If there is no break, the search yields npos and substr keeps everything.
    if (!GetValue(AcceptsReturnProperty())) eingefuegt = eingefuegt.substr(0, eingefuegt.find_first_of(u"\r\n"));
    uebernimmKomposition();
    const Stand s = merke();
    const bool r = puffer_.Ersetze(eingefuegt, Textaenderungsart::Ersetzen);
    // The pasted text may be a secret: its units zero themselves, the service's string here.
    volatile char* roh = text->data();
    for (std::size_t i = 0; i < text->size(); ++i) roh[i] = 0;
    // Comes after the zeroing because handlers run in here, and one that throws would otherwise
    // leave the string filled.
    melde(s);
    return r;
}

bool TextBoxBase::KannAusschneiden() const { return !IsReadOnly() && IstTextBox() && puffer_.HatAuswahl(); }
bool TextBoxBase::KannKopieren() const { return IstTextBox() && puffer_.HatAuswahl(); }
// Unlike the two checks above, this one does not ask for a TextBox, which matches Paste: text may
// go into such a box even though it may not come out.
bool TextBoxBase::KannEinfuegen() const {
    auto* v = EingabeVerwaltung::Von(this);
    return !IsReadOnly() && v != nullptr && v->Zwischenablage != nullptr;
}

// The pair is start and length, not start and end, and 0,0 when no composition runs.
std::pair<std::int32_t, std::int32_t> TextBoxBase::KompositionsBereich() const {
    return kompositionAktiv_ ? std::pair{kompositionsAnfang_, kompositionsLaenge_} : std::pair{0, 0};
}

Rect TextBoxBase::ZeichenRechteck(std::int32_t index) {
    if (puffer_.Laenge() == 0 || !ansicht_->Setze(std::nan(""))) return {};
    // An index past the end means the last unit, so index + 1 is still a valid caret position.
    index = std::clamp(index, 0, puffer_.Laenge() - 1);
    const Rect a = ansicht_->CaretBei(index);
    const Rect b = ansicht_->CaretBei(index + 1);
    if (a.Height <= 0) return {};
    Rect r{a.X, a.Y, 1, a.Height};
    // With both caret positions on one line, the distance between them is the width. In
    // right-to-left text the second lies further left: X 40 and then 32 give a rectangle at 32
    // with width 8. If the line breaks between them, a strip 1 wide at the first position remains.
    if (a.Y == b.Y) {
        r.X = std::min(a.X, b.X);
        r.Width = std::max(1.0, std::abs(b.X - a.X));
    }
    // The rectangle is taken from view to root coordinates and from there back into those of the
    // box, which accounts for scrolling and template margins. If the box's transform cannot be
    // inverted, the result stays in root coordinates.
    Matrix m = ansicht_->LokalZuWurzel();
    Matrix zurueck;
    if (LokalZuWurzel().TryInvert(zurueck)) m = m * zurueck;
    return Visual::Transformiere(m, r);
}

// Tells the input manager what kind of input the focused box expects and where its caret lies in
// root coordinates. It runs after each arrange pass and when a property that affects it changes; a
// box without focus stays silent so as not to overwrite the report of another.
void TextBoxBase::meldeTexteingabe() {
    if (!HatTastaturfokus()) return;
    auto* v = EingabeVerwaltung::Von(this);
    if (v == nullptr) return;
    const Rect c = ansicht_->HatLayout() ? ansicht_->CaretBei(puffer_.Caret()) : Rect{};
    const Rect w = Visual::Transformiere(ansicht_->LokalZuWurzel(), Rect{c.X, c.Y, 1, c.Height});
    v->MeldeTexteingabe(this, IstTextBox() && !IsReadOnly(),
                        IsReadOnly() ? Tastaturart::Keine : GetValue(TastaturProperty()),
                        GetValue(EingabeaktionProperty()), GetValue(AcceptsReturnProperty()), !IstTextBox(), w.X, w.Y,
                        1, w.Height);
}

// Raises the event for the input action and then performs the default for Fertig and Weiter. The
// result is true when nothing is left for the caller to do, and false for other actions that no
// handler took.
bool TextBoxBase::loeseEingabeaktionAus() {
    uebernimmKomposition();
    EingabeaktionEventArgs args(EingabeaktionAusgeloestEvent());
    args.Aktion = GetValue(EingabeaktionProperty());
    RaiseEvent(&args);
    // A handler may have moved the focus itself. The default must not run then, or it would take
    // the focus away from where the handler put it.
    if (args.Handled || !HatTastaturfokus()) return true;
    auto* v = EingabeVerwaltung::Von(this);
    if (args.Aktion == ui::Eingabeaktion::Fertig) {
        if (v) v->Fokussiere(nullptr);
        return true;
    }
    if (args.Aktion == ui::Eingabeaktion::Weiter) {
        // With no next element to go to, the focus is dropped, as for Fertig.
        if (v && !v->BewegeFokus(false, false)) v->Fokussiere(nullptr);
        return true;
    }
    return false;
}

// ---- spelling ----

const std::vector<Rechtschreibfehler>& TextBoxBase::PruefeAlles() {
    static const std::vector<Rechtschreibfehler> keine;
    std::shared_ptr<IWoerterbuch> buch = GetValue(SpellCheckDictionaryProperty());
    if (!buch) buch = IWoerterbuch::Standard();
    if (!buch || !IstTextBox() || puffer_.Laenge() > Pruefgrenze) return keine;
    if (fehlerGueltig_ && fehlerVersion_ == puffer_.Version() && fehlerBuch_ == buch.get() &&
        fehlerBuchVersion_ == buch->Version())
        return fehler_;
    fehler_ = buch->Pruefe(puffer_.Text(), Fehlergrenze);
    // Versions and address are stored with the result, as together they decide whether it can be
    // used again.
    fehlerVersion_ = puffer_.Version();
    fehlerBuch_ = buch.get();
    fehlerBuchVersion_ = buch->Version();
    fehlerGueltig_ = true;
    return fehler_;
}

void TextBoxBase::RechtschreibungNeu() {
    fehlerGueltig_ = false;
    fehler_.clear();
    InvalidateVisual();
    // Every text view below the box draws again (at most 10,000 visuals walked).
    std::vector<Visual*> stapel{this};
    int besucht = 0;
    while (!stapel.empty() && besucht < 10000) {
        Visual* v = stapel.back();
        stapel.pop_back();
        ++besucht;
        if (auto* a = dynamic_cast<TextAnsicht*>(v)) a->InvalidateVisual();
        for (int i = 0; i < v->VisualChildrenCount(); ++i) stapel.push_back(v->GetVisualChild(i));
    }
}

bool TextBoxBase::CorrectSpellingError(const std::string& wort, std::int32_t start, std::int32_t laenge,
                                       const std::string& ersatz) {
    PruefeZugriff();
    // Added in 64 bits, so that a large start and length cannot overflow and pass the test.
    if (start < 0 || laenge < 0 || static_cast<std::int64_t>(start) + laenge > puffer_.Laenge()) return false;
    const auto bereich = puffer_.Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(laenge));
    // The caller's position may be out of date. If the text there is no longer the reported word,
    // nothing is replaced and the selection stays as it is.
    if (bereich != utf16::Aus(wort)) return false;
    waehle(start, start + laenge);
    uebernimmKomposition();
    const Stand s = merke();
    // The word was selected above, so replacing the selection replaces exactly the word.
    const bool r = puffer_.Ersetze(utf16::Aus(ersatz), Textaenderungsart::Ersetzen);
    melde(s);
    return r;
}

ITextmenueZiel::Fehlerstelle TextBoxBase::FehlerAmCaret() {
    if (!GetValue(IsSpellCheckEnabledProperty()) || IsReadOnly()) return {};
    for (const auto& f : PruefeAlles())
        if (f.Start <= puffer_.AuswahlAnfang() && f.Start + f.Laenge >= puffer_.AuswahlEnde())
            return {true, f.Wort, f.Start, f.Laenge};
    return {};
}

}  // namespace orvane::ui
