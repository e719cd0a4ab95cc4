#pragma once
// A small HTTP server on 127.0.0.1 for the notification tests: one thread, one connection at a time.
// Each request's path is recorded; what is sent back is the test's choice, down to raw bytes, and an
// answer can be held back until the test releases it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt::test {

class LocalHttpServer {
public:
    // Writes its answer to the connection; returning closes it.
    using Handler = std::function<void(LocalHttpServer& server, int fd, const std::string& path)>;

    explicit LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listener, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        _stopping = true;
        Release();
        _thread.join();
        ::close(_listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::vector<std::string> Paths() {
        std::lock_guard lock(_mutex);
        return _paths;
    }

    // For handlers: blocks until Release() or the server stops.
    void Hold() {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [&] { return _release || _stopping; });
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

    static void Send(int fd, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client went away
            done += static_cast<size_t>(n);
        }
    }
    static std::string Response(const std::string& body, const std::string& status = "200 OK") {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    // A handler that answers every request with body.
    static Handler Serving(std::string body) {
        return [body](LocalHttpServer&, int fd, const std::string&) { Send(fd, Response(body)); };
    }

private:
    void Run() {
        while (!_stopping) {
            pollfd p{_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            const std::string path = ReadRequestPath(fd);
            {
                std::lock_guard lock(_mutex);
                _paths.push_back(path);
            }
            _handler(*this, fd, path);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }
    // "GET /a%20b HTTP/1.1" -> "/a%20b"; the headers are read and ignored.
    std::string ReadRequestPath(int fd) {
        std::string request;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ');
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    }

    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    std::vector<std::string> _paths;
};

}  // namespace rt::test
