#pragma once
// One HTTP GET of a small text file on libcurl's multi interface, driven by Poll() once per frame, so
// the main thread never waits on the network. TLS certificates and host names are verified.
#include <cstddef>
#include <string>

namespace rt {

class HttpClient {
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10.0;
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of an http:// or https:// url, dropping any request under way. False (logged, and
    // IsDone() with an error) when the request cannot start. The timeout covers the whole transfer; a
    // body above maxBodyBytes ends the request with an error.
    bool Start(const std::string& url, double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS,
               size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES);
    // Advances the transfer without blocking; call once per frame until IsDone().
    void Poll();
    // Drops the request under way; IsDone() stays false.
    void Cancel();

    bool IsDone() const { return _done; }
    // Finished without a transfer error and with a 2xx status.
    bool IsOk() const { return _done && _error.empty() && _status >= 200 && _status < 300; }
    // The HTTP status; 0 when no response arrived.
    long Status() const { return _status; }
    // What arrived, also for an error status or a failed transfer.
    const std::string& Body() const { return _body; }
    // Empty on success; otherwise why the request failed.
    const std::string& Error() const { return _error; }

private:
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);

    void* _multi = nullptr;
    void* _easy = nullptr;
    std::string _url;
    std::string _body;
    std::string _error;
    long _status = 0;
    size_t _maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    bool _tooLarge = false;
    bool _done = false;
    char _curlError[256] = {};
};

}  // namespace rt
