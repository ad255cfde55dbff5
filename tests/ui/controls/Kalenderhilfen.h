#pragma once

// Shared helpers of the date tests: a time zone set for one scope, a clock the test sets by hand
// (or breaks), a dispatcher clock that only records what it was armed for, and a collector of
// reported failures.

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Uhr.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Uhr.h"

namespace orvane::ui::test {

class Zeitzone {
public:
    explicit Zeitzone(const char* name) {
        if (const char* alt = std::getenv("TZ")) alt_ = alt;
        ::setenv("TZ", name, 1);
        ::tzset();
    }
    ~Zeitzone() {
        if (alt_) ::setenv("TZ", alt_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    Zeitzone(const Zeitzone&) = delete;
    Zeitzone& operator=(const Zeitzone&) = delete;

private:
    std::optional<std::string> alt_;
};

class Handuhr final : public plattform::Uhr {
public:
    std::atomic<std::int64_t> UtcTicks{0};
    std::atomic<bool> Kaputt{false};

    void Stelle(const plattform::DatumZeit& wann) { UtcTicks = wann.UtcTicks(); }
    plattform::DatumZeit Jetzt() const override {
        if (Kaputt) throw plattform::UngueltigeOperation("Die Uhr steht.");
        return plattform::DatumZeit::AusUtcTicks(UtcTicks).Lokal();
    }
    std::chrono::steady_clock::time_point Monoton() const override { return std::chrono::steady_clock::now(); }
    bool Warte(std::chrono::steady_clock::duration, std::stop_token halt) override { return !halt.stop_requested(); }
};

// Installs a hand clock for `Kalenderdienst` for one scope.
struct Kalenderuhr {
    std::shared_ptr<Handuhr> Uhr = std::make_shared<Handuhr>();
    Kalenderuhr() { Kalenderdienst::SetzeUhr(Uhr); }
    ~Kalenderuhr() { Kalenderdienst::SetzeUhr(nullptr); }
    Kalenderuhr(const Kalenderuhr&) = delete;
    Kalenderuhr& operator=(const Kalenderuhr&) = delete;
};

struct Weckeruhr : ui::Uhr {
    std::atomic<std::int64_t> Zeit{1000};
    std::vector<std::int64_t> Gestellt;  // written under the dispatcher's lock
    std::int64_t Jetzt() override { return Zeit; }
    void WeckeUm(std::int64_t faellig, Dispatcher&) override { Gestellt.push_back(faellig); }
    void Loese(Dispatcher&) override {}
};

// Collects the messages of reported failures while it lives and marks them handled.
struct Meldungen {
    std::vector<std::string> Texte;
    Anwendung::AusnahmeHandler Handler = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [this](const void*, UnbehandelteAusnahmeEventArgs& a) {
            Texte.push_back(attrappen::Meldung([&] { std::rethrow_exception(a.Ausnahme); }));
            a.Handled = true;
        });
    Meldungen() { Anwendung::FuegeUnhandledExceptionHinzu(Handler); }
    ~Meldungen() { Anwendung::EntferneUnhandledException(Handler); }
    Meldungen(const Meldungen&) = delete;
    Meldungen& operator=(const Meldungen&) = delete;
};

}  // namespace orvane::ui::test
