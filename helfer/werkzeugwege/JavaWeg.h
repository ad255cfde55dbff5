#pragma once

// JDK builds of the Adoptium service.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class JavaWeg : public OrdnerWeg {
public:
    JavaWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
            std::string os, std::string arch);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

    // Whether the release version `v` answers the request: a feature release alone ("21") takes
    // any; otherwise `v` equals the request or continues it after "." or "+" (so 17.0.1 does not
    // take 17.0.10).
    static bool Passt(std::string_view v, std::string_view gewuenscht, std::string_view haupt);

private:
    std::string os_;
    std::string arch_;
};

}  // namespace orvane::werkzeugwege
