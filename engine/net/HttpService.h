#pragma once
// HttpService: the runtime's HTTP client. Checks each request on the frame thread,
// passes it to the transport (made on first use, so a runtime that never posts starts
// no thread) and, in the frame-delayed step, hands finished results to their callbacks.
// The callbacks never leave the frame thread.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeService.h"
#include "engine/net/Http.h"
#include "engine/net/HttpTransport.h"

namespace Engine::Net {

class HttpService final : public RuntimeService {
public:
    HttpService() = default;
    ~HttpService() override;

    void Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone, const HttpOptions& options);

    HttpOptions& DefaultOptions() { return _defaults; }
    void SetShutdownGrace(double seconds) { _shutdownGrace = seconds; }
    size_t PendingCount() const { return _callbacks.size(); }

    void OnPhase(FramePhase phase) override;

private:
    void Reject(uint64_t id, std::string error);

    HttpOptions _defaults;
    double _shutdownGrace = 0;
    uint64_t _nextId = 0;
    std::unique_ptr<HttpTransport> _transport;
    std::unordered_map<uint64_t, HttpCallback> _callbacks;  // by request id, until delivered
    std::vector<HttpResult> _rejected;                      // refused before sending
    std::vector<HttpResult> _delivering;
};

}  // namespace Engine::Net
