#pragma once

// Thread numbers of the UI stack: the first thread that asks gets 1, each further thread the
// next number. Messages name threads by these numbers.

namespace orvane::ui {

class Faden {
public:
    // Inline: every owner-thread check of the hot layout and drawing walks asks.
    static int Nummer() {
        thread_local const int nummer = Neu();
        return nummer;
    }

private:
    static int Neu();
};

}  // namespace orvane::ui
