#pragma once

// The frame most templates start from: a border whose background, ring brush and thickness (and
// corner radius, unless told otherwise) follow the templated control's.

#include <memory>

#include "ui/controls/Border.h"

namespace orvane::ui {

class VorlagenKontext;

class Vorlagenrand {
public:
    static std::shared_ptr<Border> Baue(VorlagenKontext& k, bool mitEcken = true);
};

}  // namespace orvane::ui
