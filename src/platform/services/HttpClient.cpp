/*
 * Runs one HTTP GET at a time through libcurl's multi interface, moved along by the caller instead
 * of a thread. Start prepares the request and polls once; later Poll calls continue it, with
 * OnData collecting the body and Finish settling status and error at the end. Cancel frees the
 * handles and wipes the result, so the body has to be read before the next Start or Cancel.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/services/WebLink.h"

namespace rt {
namespace {
// libcurl's global setup runs once per process, and its outcome is remembered for later requests.
bool GlobalInit() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { Cancel(); }

bool HttpClient::Start(const std::string& url, double timeoutSeconds, size_t maxBodyBytes) {
    Cancel();
    _url = url;
    _maxBodyBytes = maxBodyBytes;
    auto fail = [&](const std::string& why) {
        // Must come first, because Cancel resets the _done and _error that are set next.
        Cancel();
        _done = true;
        _error = why;
        Log::Error("HTTP GET " + url + ": " + why);
        return false;
    };
    if (!IsWebLink(url)) return fail("only http and https links are fetched");
    if (!GlobalInit()) return fail("libcurl did not initialise");

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Stored before the check so that Cancel, called by fail, frees whichever handle was created.
    _easy = easy;
    _multi = multi;
    if (!easy || !multi) return fail("libcurl could not create a request");

    // 2.5 seconds become 2500 ms. A tiny value such as 0.0004 would be cut to 0, which libcurl
    // takes as no limit, so at least 1 ms is used.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Redirects may not lead to file:// or other schemes.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its timeouts, which would be process-wide.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ragtumble");
    // Stops early when the size is announced up front; OnData enforces the cap when it is not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnData);
    // libcurl keeps this raw pointer and the address of _curlError, so the object must stay in
    // place while the request runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _curlError);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return fail("libcurl could not queue the request");
    // Gets the transfer going. It may already fail here, yet Start returns true and the failure
    // shows in _done and _error.
    Poll();
    return true;
}

void HttpClient::Poll() {
    if (!_multi || _done) return;
    int running = 0;
    // Does the work that is possible now and returns without waiting for the network.
    const CURLMcode rc = curl_multi_perform(_multi, &running);
    if (rc != CURLM_OK) {
        _done = true;
        _error = curl_multi_strerror(rc);
        Log::Error("HTTP GET " + _url + ": " + _error);
        return;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->data.result);
    }
}

void HttpClient::Cancel() {
    // libcurl wants the easy handle taken out of the multi handle before either is cleaned up.
    if (_multi && _easy) curl_multi_remove_handle(_multi, _easy);
    if (_easy) curl_easy_cleanup(_easy);
    if (_multi) curl_multi_cleanup(_multi);
    _easy = nullptr;
    _multi = nullptr;
    _body.clear();
    _error.clear();
    _status = 0;
    _tooLarge = false;
    _done = false;
    _curlError[0] = '\0';
}

size_t HttpClient::OnData(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<HttpClient*>(self);
    const size_t bytes = size * count;
    // With a cap of 1000 and 900 bytes held, a piece of 200 is refused whole. The flag tells
    // Finish why the transfer broke off.
    if (client->_body.size() + bytes > client->_maxBodyBytes) {
        client->_tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    client->_body.append(data, bytes);
    return bytes;
}

void HttpClient::Finish(int curlCode) {
    _done = true;
    // The status stays 0 if no response arrived.
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_status);
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested first, because a stop in OnData reaches this point as a general write error that
    // would hide the cause.
    if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        _error = "the response is larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The error buffer may be empty; the general text for the code then stands in.
        _error = _curlError[0] ? _curlError : curl_easy_strerror(code);
    } else if (_status < 200 || _status >= 300) {
        // A complete 404 reply ends here: it counts as an error, but its body is kept.
        _error = "HTTP status " + std::to_string(_status);
    }
    if (!_error.empty()) Log::Warning("HTTP GET " + _url + ": " + _error);
}

}  // namespace rt
