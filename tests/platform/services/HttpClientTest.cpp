/*
 * Drives HttpClient against a small server running on its own thread in the same process, so no
 * outside network is needed. A test starts a request and then calls Poll in a loop, much as a
 * frame loop would, until the client is done or a deadline passes. The path in the link selects
 * the server's answer: a normal body, a 404, a large body with or without a length header, or
 * silence. Links that cannot work are covered too, both those refused at once and those that fail
 * during polling.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/HttpClient.h"
#include "platform/services/ScratchFolder.h"

namespace rt {
namespace {
using Clock = std::chrono::steady_clock;

// A one-connection-at-a-time HTTP server on 127.0.0.1 with a few fixed answers; it stops with the test.
class LoopbackServer {
public:
    LoopbackServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0, which asks the system for any free one. It is read back with
        // getsockname after binding, so parallel runs do not collide.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(_listener, 8) != 0) return;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // The thread starts last, when the port is known and the socket is listening. A client may
        // connect before the first accept, since the system queues the connection.
        _thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        // Order matters here: raise the flag, wait for the thread, then close the socket, because
        // the thread polls that socket until it ends.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    void Run() {
        while (!_stop) {
            pollfd p{_listener, POLLIN, 0};
            // The short wait of 20 ms lets the loop notice the stop flag soon, even if no client
            // ever connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) continue;
            Serve(fd);
            ::close(fd);
        }
    }

    // Waits in slices of 20 ms, so the stop flag also cuts a long wait short. A connection closed
    // by the other side counts as readable too, and the following recv then returns 0.
    bool WaitReadable(int fd, int ms) {
        for (const auto end = Clock::now() + std::chrono::milliseconds(ms); !_stop && Clock::now() < end;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve(int fd) {
        std::string request;
        char buffer[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers. If nothing arrives for two seconds, the loop ends with what it has.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(fd, 2000)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // The path lies between the first two spaces of the request line. For "GET /big HTTP/1.1",
        // start is 4 and the next space is at 8, which gives the four characters "/big".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/slow") {
            // Never answer; hold the connection until the client gives up (the read sees its close).
            if (WaitReadable(fd, 3000)) ::recv(fd, buffer, sizeof buffer, 0);
            return;
        }
        std::string status = "200 OK", body = "{ \"name\" : \"first\" }\n", length = "";
        if (path == "/missing") {
            status = "404 Not Found";
            body = "not here";
        } else if (path == "/big" || path == "/big-unsized") {
            body = std::string(5000, 'b');
        }
        // Without this header the client cannot know the size in advance, and the body ends when
        // the connection closes. Its cap then has to be enforced on the bytes as they arrive.
        if (path != "/big-unsized") length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
        const std::string response =
            "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + length + "\r\n" + body;
        ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
    }

    int _listener = -1;
    int _port = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Polls as a frame loop would; true when the request finished before the deadline.
bool PollUntilDone(HttpClient& client, double seconds, double* slowestPoll = nullptr) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!client.IsDone() && Clock::now() < end) {
        const auto before = Clock::now();
        client.Poll();
        if (slowestPoll) {
            *slowestPoll = std::max(*slowestPoll, std::chrono::duration<double>(Clock::now() - before).count());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return client.IsDone();
}

class HttpClientTest : public ::testing::Test {
protected:
    // Keeps a proxy set in the environment from catching the loopback requests. As the first
    // member it is set before the server thread starts and restored after that thread has ended.
    ScopedEnv _noProxy{"no_proxy", std::string("127.0.0.1,localhost")};
    LoopbackServer _server;
};

TEST_F(HttpClientTest, AnswersArriveWithStatusBodyAndErrors) {
    struct Case {
        const char* path;
        size_t cap;
        bool ok;
        long status;
        std::string body;
        std::string error;
    };
    // A 404 is not a success but keeps its body and status. A body over the cap fails although the
    // status is 200, with or without a length header. A body of exactly the cap, 5000 bytes, is
    // accepted.
    const Case cases[] = {
        {"/Notifications.txt", 1000, true, 200, "{ \"name\" : \"first\" }\n", ""},
        {"/missing", 1000, false, 404, "not here", "status 404"},
        {"/big", 1000, false, 200, "", "larger than 1000 bytes"},
        {"/big-unsized", 1000, false, 200, "", "larger than 1000 bytes"},
        {"/big-unsized", 5000, true, 200, std::string(5000, 'b'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpClient client;
        ASSERT_TRUE(client.Start(_server.Url(c.path), 5.0, c.cap));
        ASSERT_TRUE(PollUntilDone(client, 5.0));
        EXPECT_EQ(client.IsOk(), c.ok);
        EXPECT_EQ(client.Status(), c.status);
        // An empty expected body means that the body is not checked, as in the cases that go over
        // the cap.
        if (!c.body.empty()) {
            EXPECT_EQ(client.Body(), c.body);
        }
        if (c.error.empty()) {
            EXPECT_EQ(client.Error(), "");
        } else {
            EXPECT_NE(client.Error().find(c.error), std::string::npos) << client.Error();
        }
    }
}

TEST_F(HttpClientTest, SilentServerTimesOutWithoutBlockingAFrame) {
    HttpClient client;
    const auto start = Clock::now();
    // The server stays silent for up to three seconds, far longer than the 0.3 second limit, so it
    // is the client that has to give up.
    ASSERT_TRUE(client.Start(_server.Url("/slow"), 0.3));
    double slowestPoll = 0;
    ASSERT_TRUE(PollUntilDone(client, 3.0, &slowestPoll));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(client.IsOk());
    EXPECT_EQ(client.Status(), 0);
    EXPECT_FALSE(client.Error().empty());
    // The lower bound sits a little under 0.3 to allow for timer slack. The bound on a single Poll
    // is below the time limit, so a call that blocked for the whole wait would fail the test.
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(slowestPoll, 0.2);
}

TEST_F(HttpClientTest, UnreachableOrForeignLinksFail) {
    // A port that was free a moment ago: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    HttpClient refused;
    // The link is well formed, so Start accepts it. The refused connection only shows up while
    // polling, with status 0 because no answer came.
    ASSERT_TRUE(refused.Start("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", 2.0));
    ASSERT_TRUE(PollUntilDone(refused, 3.0));
    EXPECT_FALSE(refused.IsOk());
    EXPECT_EQ(refused.Status(), 0);
    EXPECT_FALSE(refused.Error().empty());

    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x"}) {
        HttpClient client;
        // An unsupported or missing scheme is refused by Start itself. The client then counts as
        // done without a single Poll, so a loop waiting on IsDone ends at once.
        EXPECT_FALSE(client.Start(url)) << url;
        EXPECT_TRUE(client.IsDone());
        EXPECT_FALSE(client.IsOk());
        EXPECT_TRUE(client.Body().empty());
    }
}

}  // namespace
}  // namespace rt
