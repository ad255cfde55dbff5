// The reference of the idle helper's benchmark: the least a program can do that polls the
// service every two seconds, one GET of "api/ich" through one libcurl handle, and nothing else.

#include <curl/curl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace {
std::size_t Verwerfe(char*, std::size_t groesse, std::size_t anzahl, void*) { return groesse * anzahl; }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* griff = curl_easy_init();
    const std::string ziel = std::string(argv[1]) + "api/ich";
    curl_slist* kopf = curl_slist_append(nullptr, "Authorization: Bearer k");
    curl_easy_setopt(griff, CURLOPT_URL, ziel.c_str());
    curl_easy_setopt(griff, CURLOPT_HTTPHEADER, kopf);
    curl_easy_setopt(griff, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(griff, CURLOPT_WRITEFUNCTION, &Verwerfe);
    for (;;) {
        curl_easy_perform(griff);
        ::sleep(2);
    }
}
