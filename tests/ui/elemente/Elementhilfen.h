#pragma once

// Small element classes and a report collector shared by the element-tree tests.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ui/elemente/FrameworkElement.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui::test {

// An element that wants a fixed size and counts its own drawing.
class Kasten : public FrameworkElement {
    ORVANE_UI_TYP(Kasten, FrameworkElement)

public:
    explicit Kasten(double w = 0, double h = 0) : Wunsch{w, h} {}
    Groesse Wunsch;
    int Gezeichnet = 0;

protected:
    Groesse MeasureOverride(double, double) override { return Wunsch; }
    void OnRender(DrawingContext&) override { ++Gezeichnet; }
};

// A plain element that is also a container (children are added through the visual tree).
class Knoten : public FrameworkElement {
    ORVANE_UI_TYP(Knoten, FrameworkElement)
};

// Collects what reaches the application's unhandled-exception event.
class Berichte {
public:
    explicit Berichte(bool behandeln = true)
        : handler_(MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
              [this, behandeln](const void*, UnbehandelteAusnahmeEventArgs& a) {
                  try {
                      std::rethrow_exception(a.Ausnahme);
                  } catch (const std::exception& e) {
                      Texte.emplace_back(e.what());
                  }
                  a.Handled = behandeln;
              })) {
        Anwendung::FuegeUnhandledExceptionHinzu(handler_);
    }
    ~Berichte() { Anwendung::EntferneUnhandledException(handler_); }
    Berichte(const Berichte&) = delete;
    Berichte& operator=(const Berichte&) = delete;
    std::vector<std::string> Texte;

private:
    Anwendung::AusnahmeHandler handler_;
};

}  // namespace orvane::ui::test
