#pragma once

namespace orvane::ui {

// Sets a flag for one scope and puts the old value back, also when the scope is left by an
// exception: the guard of a control against hearing its own writes.
struct Merker {
    bool& flag;
    bool vorher;
    explicit Merker(bool& f) : flag(f), vorher(f) { flag = true; }
    ~Merker() { flag = vorher; }
    Merker(const Merker&) = delete;
    Merker& operator=(const Merker&) = delete;
};

}  // namespace orvane::ui
