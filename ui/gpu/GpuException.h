#pragma once
#include <exception>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui::gpu {

// Every failed native call, unusable window or capability and missing memory type of the GPU
// layer. The message of a failed call is its name, " fehlgeschlagen (", the backend's result code
// and ")."; `Innerer` keeps the error that led to it, if any.
class GpuException : public plattform::Fehler {
public:
    explicit GpuException(const std::string& meldung, std::exception_ptr innerer = nullptr)
        : Fehler(meldung), innerer_(std::move(innerer)) {}
    std::exception_ptr Innerer() const { return innerer_; }

private:
    std::exception_ptr innerer_;
};

}  // namespace orvane::ui::gpu
