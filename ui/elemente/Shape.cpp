#include "ui/elemente/Shape.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Faden.h"

namespace orvane::ui {

// The shape's observer of its dash list. The list holds it weakly and may report on any thread:
// on the owner thread the shape reacts at once; elsewhere only the atomic flag is set and the
// shape's dispatcher is asked to apply it, so no other thread ever touches the shape.
class Shape::Fremdmeldung final : public IDoubleCollectionBeobachter,
                                  public std::enable_shared_from_this<Shape::Fremdmeldung> {
public:
    Fremdmeldung(Shape* form, int faden, std::weak_ptr<Dispatcher> dispatcher)
        : Form(form), faden_(faden), dispatcher_(std::move(dispatcher)) {}

    void ListeGeaendert() override {
        if (Faden::Nummer() == faden_) {
            if (Form != nullptr) Form->stiftGeaendert();
            return;
        }
        Stift.store(true);
        if (Angefordert.exchange(true)) return;
        if (auto d = dispatcher_.lock()) {
            std::weak_ptr<Fremdmeldung> selbst = weak_from_this();
            try {
                d->Post(DispatcherPrioritaet::Rendern, [selbst] {
                    if (auto s = selbst.lock(); s && s->Form != nullptr) s->Form->VerarbeiteFremde();
                });
            } catch (...) {
                // A dispatcher that ended takes no work; the next measure applies the flag.
            }
        }
    }

    Shape* Form;  // cleared by the shape's destructor, read only on the owner thread
    std::atomic<bool> Stift{false};
    std::atomic<bool> Geometrie{false};
    std::atomic<bool> Angefordert{false};

private:
    const int faden_;
    std::weak_ptr<Dispatcher> dispatcher_;
};

const OrvanePropertyVon<std::shared_ptr<Brush>>* Shape::FillProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Shape>(
        "Fill", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
            static_cast<Shape&>(o).InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* Shape::StrokeProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Shape>(
        "Stroke", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>& alt, const std::shared_ptr<Brush>& neu) {
            auto& s = static_cast<Shape&>(o);
            s.stiftWeg();
            if ((alt == nullptr) != (neu == nullptr))
                s.InvalidateMeasure();
            else
                s.neueTinte();
            s.InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<double>* Shape::StrokeThicknessProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Shape>(
        "StrokeThickness", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                                auto& s = static_cast<Shape&>(o);
                                s.stiftWeg();
                                s.InvalidateMeasure();
                                s.InvalidateVisual();
                            },
                            .Pruefung = [](const double& w) { return std::isfinite(w) && w >= 0 && w <= 10'000; },
                            .Standardwert = 1.0});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<DoubleCollection>>* Shape::StrokeDashArrayProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<DoubleCollection>>::Register<Shape>(
        "StrokeDashArray",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<DoubleCollection>& alt,
                         const std::shared_ptr<DoubleCollection>& neu) { static_cast<Shape&>(o).musterGeaendert(alt, neu); }});
    return p;
}

const OrvanePropertyVon<double>* Shape::StrokeDashOffsetProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Shape>(
        "StrokeDashOffset", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                                 static_cast<Shape&>(o).stiftGeaendert();
                             },
                             .Pruefung = [](const double& w) { return std::isfinite(w); }});
    return p;
}

const OrvanePropertyVon<PenLineJoin>* Shape::StrokeLineJoinProperty() {
    static const auto* p = OrvanePropertyVon<PenLineJoin>::Register<Shape>(
        "StrokeLineJoin", {.Geaendert = [](OrvaneObject& o, const PenLineJoin&, const PenLineJoin&) {
                               static_cast<Shape&>(o).stiftGeaendert();
                           },
                           .Pruefung = [](const PenLineJoin& w) { return static_cast<unsigned>(w) < 3; }});
    return p;
}

const OrvanePropertyVon<double>* Shape::StrokeMiterLimitProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Shape>(
        "StrokeMiterLimit", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                                 static_cast<Shape&>(o).stiftGeaendert();
                             },
                             .Pruefung = [](const double& w) { return std::isfinite(w) && w >= 1; },
                             .Standardwert = 10.0});
    return p;
}

const OrvanePropertyVon<PenLineCap>* Shape::StrokeLineCapProperty() {
    static const auto* p = OrvanePropertyVon<PenLineCap>::Register<Shape>(
        "StrokeLineCap", {.Geaendert = [](OrvaneObject& o, const PenLineCap&, const PenLineCap&) {
                              static_cast<Shape&>(o).stiftGeaendert();
                          },
                          .Pruefung = [](const PenLineCap& w) { return static_cast<unsigned>(w) < 3; }});
    return p;
}

const OrvanePropertyVon<ui::Stretch>* Shape::StretchProperty() {
    static const auto* p = OrvanePropertyVon<ui::Stretch>::Register<Shape>(
        "Stretch", {.Geaendert = [](OrvaneObject& o, const ui::Stretch&, const ui::Stretch&) {
                        static_cast<Shape&>(o).geometrieWeg();
                    },
                    .Pruefung = [](const ui::Stretch& w) { return static_cast<unsigned>(w) < 4; }});
    return p;
}

Shape::Shape() {
    FillProperty();
    StrokeProperty();
    StrokeThicknessProperty();
    StrokeDashArrayProperty();
    StrokeDashOffsetProperty();
    StrokeLineJoinProperty();
    StrokeMiterLimitProperty();
    StrokeLineCapProperty();
    StretchProperty();
    fremd_ = std::make_shared<Fremdmeldung>(this, Besitzerthread(), Dispatcher::Aktuell());
    AutomationDaten().SetzeRolle(AutomationRolle::Bild);
}

Shape::~Shape() {
    fremd_->Form = nullptr;
    if (auto liste = GetValue(StrokeDashArrayProperty())) liste->EntferneBeobachter(fremd_.get());
}

double Shape::Wirksam() const {
    return GetValue(StrokeProperty()) != nullptr ? GetValue(StrokeThicknessProperty()) : 0.0;
}

void Shape::stiftWeg() {
    stift_.reset();
    stiftGueltig_ = false;
    ++zaehler_;
}

void Shape::stiftGeaendert() {
    stiftWeg();
    InvalidateVisual();
    neueTinte();
}

void Shape::geometrieWeg() {
    ++zaehler_;
    anordnung_.Gueltig = false;
    InvalidateMeasure();
    InvalidateVisual();
}

void Shape::musterGeaendert(const std::shared_ptr<DoubleCollection>& alt, const std::shared_ptr<DoubleCollection>& neu) {
    if (alt) alt->EntferneBeobachter(fremd_.get());
    if (neu && !neu->NimmBeobachter(fremd_))
        Anwendung::Melde(std::make_exception_ptr(plattform::UngueltigeOperation(
            "Die Liste wird schon von 1024 Elementen beobachtet; diese Form folgt ihren Änderungen nicht.")));
    stiftGeaendert();
}

void Shape::VerarbeiteFremde() {
    if (Faden::Nummer() != Besitzerthread()) return;
    fremd_->Angefordert.store(false);
    const bool stift = fremd_->Stift.exchange(false);
    const bool geometrie = fremd_->Geometrie.exchange(false);
    try {
        if (stift) stiftGeaendert();
        if (geometrie) geometrieWeg();
    } catch (...) {
        Anwendung::Melde(std::current_exception());
    }
}

std::optional<Rect> Shape::Flaeche(double w, double h, double t) const {
    const double bw = std::max(0.0, w - t), bh = std::max(0.0, h - t);
    switch (GetValue(StretchProperty())) {
        case ui::Stretch::Fill: return Rect{t / 2, t / 2, bw, bh};
        case ui::Stretch::Uniform: {
            const double s = std::min(bw, bh);
            return Rect{t / 2, t / 2, s, s};
        }
        case ui::Stretch::UniformToFill: {
            const double s = std::max(bw, bh);
            return Rect{t / 2, t / 2, s, s};
        }
        default: return std::nullopt;
    }
}

Groesse Shape::MeasureOverride(double a, double b) {
    VerarbeiteFremde();
    const double t = Wirksam();
    double w = t, h = t;
    if (GetValue(StretchProperty()) == ui::Stretch::UniformToFill && (std::isfinite(a) || std::isfinite(b)))
        w = h = (std::isinf(a) || std::isinf(b)) ? std::min(a, b) : std::max(a, b);
    if (!std::isfinite(w) || !(w > 0)) w = 0;
    if (!std::isfinite(h) || !(h > 0)) h = 0;
    return Groesse{w, h};
}

Groesse Shape::ArrangeOverride(double w, double h) {
    const double t = Wirksam();
    const ui::Stretch dehnung = GetValue(StretchProperty());
    if (anordnung_.Gueltig && anordnung_.W == w && anordnung_.H == h && anordnung_.Dehnung == dehnung &&
        anordnung_.T == t && anordnung_.Zaehler == zaehler_) {
        neueTinte();
        return Groesse{w, h};
    }
    const unsigned long long vor = zaehler_;
    geometrie_ = BaueGerendert(w, h, t);
    anordnung_ = Anordnung{.T = t, .Zaehler = vor, .Dehnung = dehnung, .W = w, .H = h, .Gueltig = zaehler_ == vor};
    neueTinte();
    return Groesse{w, h};
}

std::shared_ptr<Pen> Shape::HoleStift() {
    if (stiftGueltig_) return stift_;
    const unsigned long long vor = zaehler_;
    std::shared_ptr<Pen> stift;
    auto pinsel = GetValue(StrokeProperty());
    const double dicke = GetValue(StrokeThicknessProperty());
    if (pinsel != nullptr && dicke > 0) {
        std::vector<double> striche;
        bool mitStrichen = false;
        if (auto liste = GetValue(StrokeDashArrayProperty())) {
            striche = liste->Werte();
            const bool schlecht =
                std::any_of(striche.begin(), striche.end(), [](double d) { return std::isnan(d) || d < 0; });
            if (schlecht)
                Anwendung::Melde(std::make_exception_ptr(plattform::ArgumentFehler(
                    "Das Strichmuster (StrokeDashArray) enthält einen negativen Wert und wird übergangen; die Kontur "
                    "ist durchgezogen.",
                    "StrokeDashArray")));
            mitStrichen = !schlecht && !striche.empty();
        }
        stift = std::make_shared<Pen>(pinsel, dicke, GetValue(StrokeLineJoinProperty()), GetValue(StrokeLineCapProperty()),
                                      mitStrichen ? &striche : nullptr, GetValue(StrokeMiterLimitProperty()),
                                      GetValue(StrokeDashOffsetProperty()));
    }
    stift_ = stift;
    stiftGueltig_ = zaehler_ == vor;
    return stift;
}

std::shared_ptr<PathGeometry> Shape::HoleBeschnitt() {
    const Groesse g = RenderSize();
    if (!beschnitt_ || beschnittW_ != g.Width || beschnittH_ != g.Height) {
        beschnitt_ = PathGeometry::Rectangle(0, 0, g.Width, g.Height);
        beschnittW_ = g.Width;
        beschnittH_ = g.Height;
    }
    return beschnitt_;
}

void Shape::neueTinte() {
    Rect neu{};
    if (geometrie_ && GetValue(StretchProperty()) != ui::Stretch::UniformToFill) {
        constexpr double Wurzel2 = 1.4142135623730951;
        const double f = GetValue(StrokeLineJoinProperty()) == PenLineJoin::Miter
                             ? std::max(Wurzel2, GetValue(StrokeMiterLimitProperty()))
                             : Wurzel2;
        const double g = Wirksam() * 0.5 * f;
        const Rect& b = geometrie_->Grenzen();
        neu = Rect{b.X - g, b.Y - g, b.Width + 2 * g, b.Height + 2 * g};
        if (!std::isfinite(neu.X) || !std::isfinite(neu.Y) || !std::isfinite(neu.Width) || !std::isfinite(neu.Height))
            neu = Rect{};
    }
    if (neu == tinte_) return;
    // Both the old and the new area are redrawn.
    InvalidateVisual();
    tinte_ = neu;
    InvalidateVisual();
}

Rect Shape::Zeichenbereich() const { return FrameworkElement::Zeichenbereich().Union(tinte_); }

void Shape::OnRender(DrawingContext& dc) {
    if (!geometrie_) return;
    auto fuellung = GetValue(FillProperty());
    auto stift = HoleStift();
    if (!fuellung && !stift) return;
    const bool beschneiden = GetValue(StretchProperty()) == ui::Stretch::UniformToFill;
    if (beschneiden) dc.PushClip(HoleBeschnitt());
    dc.DrawGeometry(fuellung, stift, geometrie_);
    if (beschneiden) dc.Pop();
}

bool Shape::HitTestCore(double x, double y) {
    if (!geometrie_) return false;
    if (GetValue(FillProperty()) && geometrie_->Contains(x, y)) return true;
    auto stift = HoleStift();
    return stift && geometrie_->StrokeContains(stift.get(), x, y);
}

}  // namespace orvane::ui
