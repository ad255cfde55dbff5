#pragma once

// Thread numbers of the UI stack: the first thread that asks gets 1, each further thread the
// next number. Messages name threads by these numbers.

namespace orvane::ui {

class Faden {
public:
    static int Nummer();
};

}  // namespace orvane::ui
