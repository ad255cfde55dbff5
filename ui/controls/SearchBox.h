#pragma once

// An auto-complete box with a search icon and a clear button. It filters after the longer of
// `SearchDelay` and the populate delay; the clear button empties `Text` and shows only while the
// text is not empty. `FeldFokussiert` tells whether the focus is inside the box.

#include <functional>
#include <memory>

#include "ui/controls/AutoCompleteBox.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Border;
class ButtonBase;

class SearchBox : public AutoCompleteBox {
    ORVANE_UI_TYP(SearchBox, AutoCompleteBox)

public:
    using Seitenwahl = std::function<bool(Control&)>;
    using Farbwahl = std::function<std::shared_ptr<Brush>(Control&)>;

    SearchBox();
    ~SearchBox() override;

    static const OrvanePropertyVon<std::int32_t>* SearchDelayProperty();
    static const OrvanePropertyVon<bool>* FeldFokussiertProperty() { return feldFokussiertKey().Property; }

    ButtonBase* Loeschknopf() const { return loeschknopf_.get(); }

    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k, std::shared_ptr<Border> rahmen,
                                                  const Seitenwahl& symbolAmEnde, const Farbwahl& symbolFarbe,
                                                  std::shared_ptr<FrameworkElement> klappe);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

protected:
    std::int64_t Wartezeit() const override;
    void FokusGeaendert(bool innen) override;

private:
    static const OrvanePropertyKey<bool>& feldFokussiertKey();
    void leere();

    std::shared_ptr<ButtonBase> loeschknopf_;
    ::orvane::ui::Handler klickHandler_;
};

}  // namespace orvane::ui
