#pragma once

// CMake from the release assets of its GitHub project.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class CMakeWeg : public OrdnerWeg {
public:
    CMakeWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
             std::string endung);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

private:
    std::string endung_;
};

}  // namespace orvane::werkzeugwege
