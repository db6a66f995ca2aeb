#pragma once
// HttpTransport: the platform half of Http. It carries checked requests to the network
// and collects their results; HttpService hands them to the frame loop. One native
// implementation (libcurl on a worker thread) and one web implementation (fetch).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace Engine::Net {

struct HttpJob {
    uint64_t id = 0;
    std::string url;
    std::string body;
    HttpHeaders headers;
    HttpOptions options;
};

struct HttpResult {
    uint64_t id = 0;
    HttpResponse response;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Start(HttpJob job) = 0;
    // Swaps the finished results into `out`, which must be empty; keeps both buffers'
    // capacity so a steady stream of results costs no allocation on the frame thread.
    virtual void TakeFinished(std::vector<HttpResult>& out) = 0;
    // Called once before destruction: what is still running gets `graceSeconds`.
    virtual void Shutdown(double graceSeconds) = 0;
};

std::unique_ptr<HttpTransport> CreateHttpTransport();

}  // namespace Engine::Net
