// The web HTTP transport: the browser's fetch through emscripten_fetch. Without
// pthreads its callbacks run on the main thread between frames, so results are simply
// queued for HttpService to hand out in the next frame-delayed step.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"

// Closing a fetch does not stop the browser's request behind it (whose handlers would then
// write into the freed fetch); this aborts it first. An abort fires none of those handlers
// but the ready-state one, which runs at once while the fetch is still alive.
EM_JS(void, kf_abort_fetch_request, (unsigned int id), {
    if (typeof Fetch != 'undefined' && Fetch.xhrs && Fetch.xhrs[id - 1]) Fetch.xhrs[id - 1].abort();
});

namespace Engine::Net {
namespace {

class FetchTransport final : public HttpTransport {
public:
    ~FetchTransport() override { Shutdown(0); }

    void Start(HttpJob job) override {
        auto pending = std::make_unique<Pending>();
        Pending& p = *pending;
        p.owner = this;
        p.job = std::move(job);
        p.headerPointers.reserve(p.job.headers.size() * 2 + 1);
        for (const auto& [name, value] : p.job.headers) {
            p.headerPointers.push_back(name.c_str());
            p.headerPointers.push_back(value.c_str());
        }
        p.headerPointers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "POST");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = p.headerPointers.data();
        attr.requestData = p.job.body.data();
        attr.requestDataSize = p.job.body.size();
        attr.timeoutMSecs = static_cast<unsigned long>(p.job.options.totalTimeoutSeconds * 1000.0);
        attr.userData = &p;
        attr.onsuccess = &FetchTransport::Done;
        attr.onerror = &FetchTransport::Done;
        attr.onprogress = &FetchTransport::Progress;

        const uint64_t id = p.job.id;
        _pending.emplace(id, std::move(pending));
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, p.job.url.c_str());
        // A fetch that failed at once has reported and been closed already.
        if (auto it = _pending.find(id); it != _pending.end()) it->second->fetch = fetch;
    }

    void TakeFinished(std::vector<HttpResult>& out) override {
        if (out.empty()) {
            out.swap(_finished);
        } else {
            for (auto& result : _finished) out.push_back(std::move(result));
            _finished.clear();
        }
    }

    // The browser cannot be waited for here: whatever is still running is aborted.
    void Shutdown(double) override {
        for (auto& [id, pending] : _pending) {
            pending->closing = true;
            if (!pending->fetch) continue;
            kf_abort_fetch_request(pending->fetch->id);
            emscripten_fetch_close(pending->fetch);  // may call Done, which now only returns
        }
        _pending.clear();
    }

private:
    struct Pending {
        FetchTransport* owner = nullptr;
        HttpJob job;
        std::vector<const char*> headerPointers;  // name, value, ..., null
        emscripten_fetch_t* fetch = nullptr;
        bool closing = false;
    };

    static bool TooLarge(const emscripten_fetch_t* fetch, size_t maxBytes) {
        return fetch->totalBytes > maxBytes || fetch->dataOffset + fetch->numBytes > maxBytes;
    }

    // A body past the limit is refused as soon as its announced length or what has arrived
    // shows it, and the browser's download is stopped.
    static void Progress(emscripten_fetch_t* fetch) {
        auto* p = static_cast<Pending*>(fetch->userData);
        if (p->closing || !TooLarge(fetch, p->job.options.maxBodyBytes)) return;
        kf_abort_fetch_request(fetch->id);
        Finish(fetch, p);
    }

    static void Done(emscripten_fetch_t* fetch) {
        auto* p = static_cast<Pending*>(fetch->userData);
        if (p->closing) return;
        Finish(fetch, p);
    }

    static void Finish(emscripten_fetch_t* fetch, Pending* p) {
        FetchTransport& self = *p->owner;
        HttpResult result;
        result.id = p->job.id;
        HttpResponse& r = result.response;
        r.status = fetch->status;
        const size_t maxBytes = p->job.options.maxBodyBytes;
        const bool tooLarge = TooLarge(fetch, maxBytes);
        if (!tooLarge && fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (tooLarge) {
            r.failure = HttpFailure::BodyTooLarge;
            r.error = "the answer's body is longer than the " + std::to_string(maxBytes) + " bytes allowed";
        } else if (r.status >= 200 && r.status <= 299) {
            r.ok = true;
        } else if (r.status == 0) {
            r.failure = HttpFailure::Network;
            r.error = "the request failed: network error, time-out, or refused by the browser";
        } else {
            r.failure = HttpFailure::HttpStatus;
            r.error = "the server answered with HTTP status " + std::to_string(r.status);
            if (fetch->statusText[0] != '\0') r.error += std::string(" (") + fetch->statusText + ")";
        }
        self._finished.push_back(std::move(result));
        const uint64_t id = p->job.id;
        p->closing = true;  // closing a fetch that never reached "done" reports it again
        emscripten_fetch_close(fetch);
        self._pending.erase(id);  // frees `p`
    }

    std::unordered_map<uint64_t, std::unique_ptr<Pending>> _pending;
    std::vector<HttpResult> _finished;
};

}  // namespace

std::unique_ptr<HttpTransport> CreateHttpTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace Engine::Net
