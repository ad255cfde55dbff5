#include "plattform/windows/JobObjekt.h"

#include <csignal>

#include "plattform/ProzessListe.h"

namespace orvane::plattform::windows {

namespace {

class GruppenJob final : public JobObjekt {
public:
    explicit GruppenJob(pid_t gruppe) : gruppe_(gruppe) {}
    ~GruppenJob() override { Schliesse(); }

    std::optional<std::uint32_t> AktiveProzesse() const override {
        if (gruppe_ < 2) return std::nullopt;
        return static_cast<std::uint32_t>(ProzessListe::Gruppe(gruppe_).size());
    }
    void Beende(std::uint32_t) override {
        if (gruppe_ >= 2) ::kill(-gruppe_, SIGKILL);
    }
    void Schliesse() override {
        if (offen_) Beende(1);
        offen_ = false;
    }

private:
    pid_t gruppe_;
    bool offen_ = true;
};

}  // namespace

std::unique_ptr<JobObjekt> JobObjekt::UmGruppe(pid_t gruppe) { return std::make_unique<GruppenJob>(gruppe); }

}  // namespace orvane::plattform::windows
