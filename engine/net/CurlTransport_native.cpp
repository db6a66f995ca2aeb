// The native HTTP transport: one libcurl multi handle driven by one worker thread per
// runtime. The frame thread only queues jobs and collects results under a mutex; the
// worker sleeps in curl_multi_poll until the network or a new job (curl_multi_wakeup)
// needs it.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/net/HttpTransport.h"

namespace Engine::Net {
namespace {

using Clock = std::chrono::steady_clock;

// If the initialisation throws, call_once leaves the flag unset and the next transport tries
// again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
    });
}

// At least 1, because libcurl takes a time-out of 0 as "use the default" or "no limit": 2.5 s
// gives 2500, while 0.0004 s would round to 0 and becomes 1.
long Milliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

// Expects a real error: Finish sorts out success and oversized bodies first. Codes not listed,
// such as a broken connection or too many redirects, count as Network.
HttpFailure Classify(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
            return HttpFailure::Tls;
        default:
            return HttpFailure::Network;
    }
}

// A job goes from Start into _incoming, is turned into a Transfer by the worker, and comes back
// through _finished to TakeFinished. The easy handles and _transfers belong to the worker alone,
// which is why they need no lock.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport() {
        InitCurlOnce();
        _multi = curl_multi_init();
        if (!_multi) throw std::runtime_error("libcurl could not create a transfer pool");
        // The destructor does not run for a half-built object, so a thread that cannot start has
        // to free the pool here.
        try {
            _worker = std::thread([this] { Run(); });
        } catch (...) {
            curl_multi_cleanup(_multi);
            throw;
        }
    }

    // The pool may go only after the worker has been joined, as the worker uses it until its last
    // step. After an earlier Shutdown the call here does nothing.
    ~CurlTransport() override {
        Shutdown(0);
        curl_multi_cleanup(_multi);
    }

    void Start(HttpJob job) override {
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(job));
        }
        // Without the wake-up a new job could wait out the current poll, up to a second. A wake-up
        // sent while the worker is not polling is kept and ends its next poll at once.
        curl_multi_wakeup(_multi);
    }

    void TakeFinished(std::vector<HttpResult>& out) override {
        std::lock_guard lock(_mutex);
        // An empty `out` takes the whole list by swap; otherwise the results are appended, so the
        // caller keeps what it already had.
        if (out.empty()) {
            out.swap(_finished);
        } else {
            for (auto& result : _finished) out.push_back(std::move(result));
            _finished.clear();
        }
    }

    void Shutdown(double graceSeconds) override {
        // Only the first call counts: later ones find the thread joined and cannot change the
        // grace period.
        if (!_worker.joinable()) return;
        {
            // The lock has to end before the join, since the worker needs the same mutex to see
            // the stop.
            std::lock_guard lock(_mutex);
            _stopping = true;
            _grace = graceSeconds;
        }
        curl_multi_wakeup(_multi);
        _worker.join();
    }

private:
    // libcurl keeps plain pointers to the body, the error buffer and the struct itself, so a
    // Transfer must stay at one address until its easy handle is cleaned up. It has no destructor
    // for its handles; Release frees them.
    struct Transfer {
        HttpJob job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // Called by libcurl on the worker thread, from within curl_multi_perform.
    static size_t Receive(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Compares with the room left instead of adding sizes, which could overflow; the min keeps
        // the subtraction from wrapping below zero. With a limit of 1000 and 900 received, a chunk
        // of 100 is kept and one of 101 ends the transfer.
        if (bytes > t.job.options.maxBodyBytes - std::min(t.received.size(), t.job.options.maxBodyBytes)) {
            // Fewer bytes taken than offered stops the transfer (CURLE_WRITE_ERROR).
            t.tooLarge = true;
            return 0;
        }
        t.received.append(data, bytes);
        return bytes;
    }

    void Run() {
        std::vector<HttpJob> starting;
        bool stopping = false;
        Clock::time_point deadline{};
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                // Takes all waiting jobs in one swap, so the lock is not held while requests are
                // set up. `starting` was emptied in the last round and becomes the new queue.
                starting.swap(_incoming);
                // The deadline is set once, when the stop is first seen; working it out on each
                // round would push it ahead for ever.
                if (_stopping && !stopping) {
                    stopping = true;
                    deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_grace));
                }
            }
            // Jobs queued before the shutdown still get the grace period.
            if (!stopping || Clock::now() < deadline)
                for (auto& job : starting) BeginOrFail(std::move(job));
            starting.clear();
            // Tested before any network work, so a grace of 0 ends the loop in the round that sees
            // the stop.
            if (stopping && (_transfers.empty() || Clock::now() >= deadline)) break;

            int running = 0;
            curl_multi_perform(_multi, &running);
            CollectDone(stopping);
            int waitMs = 1000;
            if (stopping) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                // `left` is negative once the deadline has passed, and the clamp makes that 0.
                // With 300 ms left the poll lasts at most 300 ms, so a silent network cannot hold
                // the shutdown past its deadline.
                waitMs = static_cast<int>(std::clamp<long long>(left, 0, 1000));
            }
            curl_multi_poll(_multi, nullptr, 0, waitMs, nullptr);
        }
        // Transfers cut off by the deadline are freed without a result.
        for (auto& [easy, transfer] : _transfers) Release(*transfer);
        _transfers.clear();
    }

    // An exception leaving the worker's function would end the process, so it becomes a failed
    // result. The id is copied first because the job has been moved away by the time the handler
    // runs.
    void BeginOrFail(HttpJob job) {
        const uint64_t id = job.id;
        try {
            Begin(std::move(job));
        } catch (const std::exception& e) {
            HttpResult result;
            result.id = id;
            result.response.failure = HttpFailure::Network;
            result.response.error = std::string("the request could not be started: ") + e.what();
            Push(std::move(result));
        }
    }

    void Begin(HttpJob job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->job = std::move(job);
        Transfer& t = *transfer;
        t.easy = curl_easy_init();
        if (!t.easy) {
            Fail(t, HttpFailure::Network, "libcurl could not create a request");
            return;
        }
        bool hasContentType = false;
        bool hasExpect = false;
        for (const auto& [name, value] : t.job.headers) {
            hasContentType = hasContentType || curl_strequal(name.c_str(), "Content-Type");
            hasExpect = hasExpect || curl_strequal(name.c_str(), "Expect");
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            // curl_slist_append copies the text, so the temporary line may go.
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        // No made-up form content type, and no 100-continue round trip.
        if (!hasContentType) t.headers = curl_slist_append(t.headers, "Content-Type:");
        // A name with a bare colon makes libcurl leave out the header it would add itself, unlike
        // "Name;", which sends it empty.
        if (!hasExpect) t.headers = curl_slist_append(t.headers, "Expect:");

        const HttpOptions& o = t.job.options;
        // Redirects keep to the scheme the request began with: https never drops to http, and http
        // does not move up to https either.
        const bool https = t.job.url.size() > 5 && curl_strnequal(t.job.url.c_str(), "https", 5);
        curl_easy_setopt(t.easy, CURLOPT_URL, t.job.url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so it is pointed at the job inside the Transfer. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.job.body.data());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.job.body.size()));
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "KovrenForge/" KF_VERSION);
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &CurlTransport::Receive);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        // Keeps libcurl from using signals for time-outs, which does not suit a process with
        // several threads.
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(o.connectTimeoutSeconds));
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, Milliseconds(o.totalTimeoutSeconds));
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate names the host being asked.
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!o.caFile.empty()) curl_easy_setopt(t.easy, CURLOPT_CAINFO, o.caFile.c_str());
        // Refuses at once an answer whose announced length is too long (0 would mean no limit).
        if (o.maxBodyBytes > 0) curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        if (o.maxRedirects > 0) {
            curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
            curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
        }
        if (curl_multi_add_handle(_multi, t.easy) != CURLM_OK) {
            Fail(t, HttpFailure::Network, "libcurl could not queue the request");
            Release(t);
            return;
        }
        // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to
        // libcurl stay good.
        _transfers.emplace(t.easy, std::move(transfer));
    }

    // The message belongs to libcurl and is lost once its handle is removed, so Finish reads the
    // result before Release. During a shutdown finished transfers are freed without a result.
    void CollectDone(bool stopping) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = _transfers.find(message->easy_handle);
            if (it == _transfers.end()) continue;
            Transfer& t = *it->second;
            if (!stopping) Finish(t, message->data.result);
            Release(t);
            _transfers.erase(it);
        }
    }

    // Size comes first, because a transfer stopped by Receive ends as a write error and would
    // otherwise pass for Network. Status and body are filled in before the checks, so a 404 still
    // carries the server's text. A redirect that is not followed ends as HttpStatus.
    void Finish(Transfer& t, CURLcode code) {
        HttpResult result;
        result.id = t.job.id;
        HttpResponse& r = result.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.body = std::move(t.received);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.body.clear();
            r.failure = HttpFailure::BodyTooLarge;
            r.error = "the answer's body is longer than the " + std::to_string(t.job.options.maxBodyBytes) + " bytes allowed";
        } else if (code != CURLE_OK) {
            r.failure = Classify(code);
            r.error = curl_easy_strerror(code);
            // libcurl does not fill the buffer for every error.
            if (t.errorText[0] != '\0') r.error += std::string(": ") + t.errorText;
        } else if (status < 200 || status > 299) {
            r.failure = HttpFailure::HttpStatus;
            r.error = "the server answered with HTTP status " + std::to_string(status);
        } else {
            r.ok = true;
        }
        Push(std::move(result));
    }

    // Reports a request that never ran; freeing its handles is left to the caller.
    void Fail(Transfer& t, HttpFailure failure, const char* error) {
        HttpResult result;
        result.id = t.job.id;
        result.response.failure = failure;
        result.response.error = error;
        Push(std::move(result));
    }

    // Takes the mutex itself, so it must not be called with the lock held.
    void Push(HttpResult result) {
        std::lock_guard lock(_mutex);
        _finished.push_back(std::move(result));
    }

    // The order matters: out of the pool, then cleanup, and only then the header list, which the
    // easy handle still points to. Clearing both pointers makes a second call harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(_multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    CURLM* _multi = nullptr;
    std::thread _worker;

    std::mutex _mutex;  // guards the three below
    std::vector<HttpJob> _incoming;
    std::vector<HttpResult> _finished;
    bool _stopping = false;
    double _grace = 0;

    // Keyed by easy handle, since that is what curl_multi_info_read reports.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _transfers;  // the worker's own
};

}  // namespace

std::unique_ptr<HttpTransport> CreateHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace Engine::Net
