#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

#include "plattform/WebHttp.h"

namespace orvane::helfer {

// The HTTP source of the package mirror: plain GETs of absolute addresses that follow no redirect
// and decompress nothing, 15 minutes per request.
class HttpPaketquelle {
public:
    explicit HttpPaketquelle(plattform::HttpOptionen optionen);
    // The helper's source; `optionen` are for tests (extra CA, connect-to), the time limit is set
    // here.
    static std::shared_ptr<HttpPaketquelle> Standard(plattform::HttpOptionen optionen = {});

    // Streams the body of a 200 answer to `empfaenger`. Any other status (also every redirect)
    // raises HttpFehler "<host> antwortet mit <status> für <path>.".
    void OeffnenAsync(std::string_view adresse, const std::function<void(std::string_view)>& empfaenger,
                      std::stop_token stop) const;

private:
    plattform::WebHttp http_;
};

}  // namespace orvane::helfer
