#include "platform/net/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;

namespace {

// Body limit given to the requests. /at-cap sends exactly this many bytes and must pass, /big
// sends one more and must fail.
constexpr std::size_t kCap = 4096;

// One server for the file's tests, with a route per behaviour.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new LocalHttpServer();
        auto& s = server->Server();
        s.Get("/ok",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"a\":1}", "application/json"); });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
        s.Get("/404", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("missing", "text/plain");
        });
        s.Get("/500", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("{}", "application/json");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
        // Redirects to itself; the client gives up after maxRedirects and reports the 302 it was
        // left with.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
        // A redirect may not lead from http to a local file, so the 302 is the final status.
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
        // No answer is sent, so the request runs into its 1500 ms total limit and ends with status
        // 0.
        s.Get("/silent", [](const httplib::Request&, httplib::Response&) { server->Hang(); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(kCap + 1, 'x'), "text/plain");
        });
        s.Get("/at-cap", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(kCap, 'x'), "text/plain");
        });
        // No announced size: only the running count can stop it.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(1024, 'y');
                // 8 chunks of 1024 bytes are 8192, twice the cap. A failed write means the client
                // has hung up, and returning false ends the sending.
                for (int i = 0; i < 8; ++i)
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                sink.done();
                return true;
            });
        });
        // Announces 100 bytes, sends 10 and closes the connection.
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(100, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write("0123456789", 10);
                return false;
            });
        });
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // The limits are small so that the failing routes end quickly; tests change single fields
    // where they need others.
    static HttpRequest Request(const std::string& path) {
        HttpRequest request;
        request.url = server->Url(path);
        request.connectTimeoutMs = 2000;
        request.totalTimeoutMs = 1500;
        request.maxRedirects = 3;
        request.maxBodyBytes = kCap;
        return request;
    }

    // Turns the callback into a blocking call. The 20 s wait is far above the 1500 ms a request
    // may take, so running out means that the completion was lost, not that it was slow.
    static HttpResponse Fetch(HttpClient& client, HttpRequest request) {
        std::promise<HttpResponse> done;
        auto result = done.get_future();
        client.Get(std::move(request), [&](HttpResponse response) { done.set_value(std::move(response)); });
        if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the completion never came";
            std::abort(); // the callback still refers to this frame: stop here rather than hang
        }
        return result.get();
    }

    static LocalHttpServer* server;
};

LocalHttpServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, EveryOutcomeIsAResponse) {
    struct Case {
        const char* path;
        bool success;
        long status;
        std::string body;
    };
    // A status of 200 can still be a failure: /big, /big-chunked and /truncated get a good header
    // and then a body that is too long or too short.
    const Case cases[] = {
        {"/ok", true, 200, "{\"a\":1}"},    {"/empty", true, 200, ""},
        {"/moved", true, 200, "{\"a\":1}"}, {"/at-cap", true, 200, std::string(kCap, 'x')},
        {"/404", false, 404, ""},           {"/500", false, 500, ""},
        {"/loop", false, 302, ""},          {"/to-file", false, 302, ""},
        {"/silent", false, 0, ""},          {"/big", false, 200, ""},
        {"/big-chunked", false, 200, ""},   {"/truncated", false, 200, ""},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse response = Fetch(client, Request(c.path));
        EXPECT_EQ(response.isSuccess, c.success) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.Text(), c.body) << "a failed response carries no body";
        EXPECT_EQ(response.error.empty(), c.success);
    }
    // Fetch can return as soon as the callback sets the promise, when the client may still count
    // the transfer as pending; the wait lets the callback return first.
    EXPECT_TRUE(client.WaitIdle(5000)) << "a completion never returned";
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, AddressesThatCannotWorkFailWithoutANetwork) {
    // A port nobody listens on: bound but never listening, it refuses connections, and holding it
    // until the end keeps another test's server from taking the port meanwhile.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    HttpClient client;
    for (const std::string& url :
         {closedPort, std::string("file:///etc/hostname"), std::string("not a url"), std::string()}) {
        SCOPED_TRACE(url);
        HttpRequest request = Request("/");
        request.url = url;
        HttpResponse response = Fetch(client, request);
        EXPECT_FALSE(response.isSuccess);
        EXPECT_FALSE(response.error.empty());
        EXPECT_TRUE(response.body.empty());
    }
    ::close(probe);
}

TEST_F(HttpClientTest, CompletionsRunOnTheWorkerThread) {
    HttpClient client;
    std::promise<std::thread::id> ran;
    client.Get(Request("/ok"), [&](HttpResponse) { ran.set_value(std::this_thread::get_id()); });
    // The promise keeps a value set before this line, so it does not matter if the worker is
    // faster.
    auto id = ran.get_future();
    ASSERT_EQ(id.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(id.get(), std::this_thread::get_id());
}

TEST_F(HttpClientTest, StoppingAbortsAHangingTransferWithoutWaitingForItsTimeout) {
    HttpClient client;
    HttpRequest request = Request("/silent");
    // With a limit of 60 s, a Stop that takes under 5 s must have cut the transfer off.
    request.totalTimeoutMs = 60'000;
    std::promise<HttpResponse> done;
    client.Get(request, [&](HttpResponse response) { done.set_value(std::move(response)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let it connect and wait
    EXPECT_EQ(client.Pending(), 1u);

    const auto start = std::chrono::steady_clock::now();
    client.Stop();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(5)) << "Stop waited for the transfer's timeout";
    auto result = done.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "Stop returned before the completion";
    EXPECT_EQ(result.get().error, "cancelled");

    // A plain bool will do, since the callback runs inside Get on this thread once the client is
    // stopped.
    bool inline_failure = false;
    client.Get(Request("/ok"), [&](HttpResponse response) { inline_failure = !response.isSuccess; });
    EXPECT_TRUE(inline_failure) << "a stopped client answers at once, with a failure";
}

TEST_F(HttpClientTest, ManyTransfersAtOnceEachCompleteOnce) {
    HttpClient client;
    std::atomic<int> ok{0}, calls{0};
    // i = 0, 3, 6 and 9 ask for /404, which leaves 8 of the 12 to succeed.
    for (int i = 0; i < 12; ++i)
        client.Get(Request(i % 3 == 0 ? "/404" : "/ok"), [&](HttpResponse response) {
            ++calls;
            if (response.isSuccess) ++ok;
        });
    // The callbacks write to locals of this test, and the counts are final only once no transfer
    // is pending.
    ASSERT_TRUE(client.WaitIdle(20'000));
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(ok, 8);
}

} // namespace
