#pragma once

// The peer of one segment of a date and time field: an editable segment is a spin button with
// a number (range value) and a text (value), the weekday a text named by what it shows, literal
// text nothing. A cell whose field dropped it answers the base values and changes nothing.

#include <string>

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Segmentfeld;
class Segmentzelle;

class SegmentzellePeer : public UIElementAutomationPeer {
public:
    explicit SegmentzellePeer(Segmentzelle* owner);

    std::string GetName() const override;
    AutomationZustand GetZustand() const override;
    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;
    void SetFocus() override;
    void* GetPattern(PatternInterface id) override;

    // The two value patterns share the names of their members, so each is an object of its own.
    class Zahlwert final : public IRangeValueProvider {
    public:
        explicit Zahlwert(const SegmentzellePeer& peer) : peer_(peer) {}
        double Value() const override;
        double Minimum() const override;
        double Maximum() const override;
        double SmallChange() const override { return 1; }
        double LargeChange() const override { return 1; }
        bool IsReadOnly() const override { return peer_.nurLesen(); }
        // Rounded to the nearest integer, halves to even; a value that is not finite is ignored.
        void SetValue(double wert) override;

    private:
        const SegmentzellePeer& peer_;
    };
    class Textwert final : public IValueProvider {
    public:
        explicit Textwert(const SegmentzellePeer& peer) : peer_(peer) {}
        std::string Value() const override;
        bool IsReadOnly() const override { return peer_.nurLesen(); }
        void SetValue(const std::string& wert) override;

    private:
        const SegmentzellePeer& peer_;
    };

private:
    Segmentzelle& zelle() const;
    Segmentfeld* feld() const;
    bool nurLesen() const;
    // Refuses a value for a disabled or write-protected field.
    void pruefe(const Segmentfeld& feld) const;

    Zahlwert zahl_{*this};
    Textwert text_{*this};
};

}  // namespace orvane::ui
