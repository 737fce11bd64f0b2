// The viewer's server against the real plug-in in the demo recorder, over real HTTP.
#include "calendar.h"
#include "live_session.h"
#include "support/plugin_harness.h"
#include "web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The newest input the viewers were told about, or "" before any.
std::string lastInput(const json& state) {
    // The newest input is at the front of the array.
    const json& inputs = state["status"]["inputs"];
    // value() gives "" when the entry has no "input" key, and a missing or empty list also gives
    // "".
    return inputs.is_array() && !inputs.empty() ? inputs.front().value("input", "") : "";
}

// Each test gets the plug-in harness, a live session on its recorder, and a server on a free port
// that serves on its own thread.
class Viewer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness_.running()) << harness_.loadError();
        std::string error;
        // Port 0 lets the system pick a free port; client() connects to whatever was bound.
        port_ = server_.bind(0, error);
        ASSERT_GT(port_, 0) << error;
        session_.start();
        // run() blocks until stop(), so it needs a thread of its own.
        thread_ = std::thread([this] { server_.run(); });
    }

    void TearDown() override { shutDown(); }

    // Tests that call this themselves still reach TearDown, which calls it again; the joinable
    // check keeps that second call from joining twice.
    void shutDown() {
        session_.stop();
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }

    httplib::Client client() const {
        httplib::Client c(sim::web::WebServer::kAddress, port_);
        // A hung server then fails the request after ten seconds instead of blocking the test.
        c.set_read_timeout(10s);
        return c;
    }

    httplib::Result post(const std::string& path, const std::string& body,
                         const std::string& type = "application/json") {
        return client().Post(path.c_str(), body, type.c_str());
    }

    json state() {
        auto res = client().Get("/api/state");
        EXPECT_TRUE(res && res->status == 200);
        // Parsing without exceptions turns a bad body into a discarded value, and a failed request
        // gives null; either one fails the comparisons that follow.
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    // Polls the published state until `check` holds.
    bool eventually(const std::function<bool(const json&)>& check) {
        // 200 tries 20 ms apart give the server about four seconds.
        for (int i = 0; i < 200; ++i) {
            if (check(state()))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Members are built in declaration order, and that order matters: the session needs the
    // harness's recorder, and the server needs the session.
    test::PluginHarness harness_;
    sim::web::LiveSession session_{harness_.recorder()};
    sim::web::WebServer server_{session_};
    int port_ = -1;
    std::thread thread_;
};

TEST_F(Viewer, RefusesBadInputsAndChangesNothing) {
    // The clock is paused first so that passing time cannot change the status between `before` and
    // `after`.
    ASSERT_EQ(post("/api/clock", R"({"paused": true})")->status, 200);
    ASSERT_TRUE(eventually([](const json& s) { return s["status"]["paused"] == true; }));
    const json before = state();

    struct Case {
        const char* path;
        std::string body;
        const char* type;
        // The answer the server must give: 400 for bad content, 413 for too large, 415 for the
        // wrong type, 404 for an unknown path.
        int status;
    } cases[] = {
        {"/api/key", R"({"key": "Nonsense"})", "application/json", 400},
        {"/api/key", R"({"key": "ok"})", "application/json", 400},
        {"/api/key", R"({"key": 30})", "application/json", 400},
        {"/api/key", R"({"key": "OK", "long": "yes"})", "application/json", 400},
        {"/api/key", R"({"key": "OK", "repeat": 3})", "application/json", 400},
        {"/api/key", R"({})", "application/json", 400},
        {"/api/key", R"(["OK"])", "application/json", 400},
        {"/api/key", "key=OK", "application/json", 400},
        {"/api/key", R"({"key": "OK"})", "text/plain", 415},
        {"/api/key", R"({"key": "OK"})", "application/jsonp", 415},
        {"/api/key", R"({"key": "OK"})", "application/json-patch+json", 415},
        {"/api/key", R"({"key": ")" + std::string(5000, 'O') + R"("})", "application/json", 413},
        {"/api/text", R"({"text": ""})", "application/json", 400},
        {"/api/text", R"({"text": ")" + std::string(300, 'a') + R"("})", "application/json", 400},
        {"/api/text", "{\"text\": \"\xff\"}", "application/json", 400},
        {"/api/text", R"({"text": "a\u0000b"})", "application/json", 400},
        {"/api/clock", R"({})", "application/json", 400},
        {"/api/clock", R"({"speed": 7})", "application/json", 400},
        {"/api/clock", R"({"speed": 4294967356})", "application/json", 400},
        // Nothing is applied when any part is wrong: the speed stays.
        {"/api/clock", R"({"speed": 600, "time": "2026-13-01 00:00:00"})", "application/json", 400},
        {"/api/clock", R"({"paused": false, "time": "1800-01-01 00:00:00"})", "application/json", 400},
        {"/api/nothing", R"({})", "application/json", 404},
    };
    for (const Case& c : cases) {
        auto res = post(c.path, c.body, c.type);
        ASSERT_TRUE(res) << c.path << " " << c.body.substr(0, 60);
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body.substr(0, 60) << " -> " << res->body;
    }
    // Only files the server offers are served; a file outside them and a path climbing upward both
    // get 404.
    EXPECT_EQ(client().Get("/secret.txt")->status, 404);
    EXPECT_EQ(client().Get("/../CMakeLists.txt")->status, 404);

    std::this_thread::sleep_for(150ms); // a change would be published by now
    const json after = state();
    // Status and timers must match exactly, so no refused request changed anything.
    EXPECT_EQ(after["status"], before["status"]);
    EXPECT_EQ(after["timers"], before["timers"]);
}

TEST_F(Viewer, AnswersOnlyToItsOwnHostName) {
    const std::string own = "127.0.0.1:" + std::to_string(port_);
    const std::string other = "elsewhere.example:" + std::to_string(port_);
    // The answer is refused when any Host header names another host, whether it comes first or
    // second.
    const httplib::Headers refused[] = {
        {{"Host", other}}, {{"Host", own}, {"Host", other}}, {{"Host", other}, {"Host", own}}};
    for (const httplib::Headers& headers : refused) {
        auto res = client().Get("/", headers);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << headers.size() << " Host header(s), first " << headers.begin()->second;
    }
    // The client's own Host header names the loopback address and port, so this request is
    // answered.
    EXPECT_EQ(client().Get("/")->status, 200);
    // A charset parameter after application/json is still accepted.
    EXPECT_EQ(post("/api/clock", R"({"speed": 1})", "application/json; charset=utf-8")->status, 200);
}

TEST_F(Viewer, ASecondServerCannotShareThePort) {
    sim::web::WebServer other(session_);
    std::string error;
    EXPECT_EQ(other.bind(port_, error), -1);
    // The error names the port that was taken.
    EXPECT_NE(error.find(std::to_string(port_)), std::string::npos) << error;
}

TEST_F(Viewer, KeysFromOneViewerAreSeenByAnother) {
    auto first = client();
    auto second = client();
    ASSERT_EQ(first.Post("/api/key", R"({"key": "ProgramUp"})", "application/json")->status, 200);
    // The wait is made through the state, because the key is applied by the session rather than
    // inside the request.
    ASSERT_TRUE(eventually([](const json& s) { return s["status"]["service"]["number"] == 1; }));
    auto res = second.Get("/api/state");
    ASSERT_TRUE(res);
    const json seen = json::parse(res->body);
    EXPECT_EQ(seen["status"]["service"]["number"], 1);
    EXPECT_EQ(lastInput(seen), "key ProgramUp");
    // The recorder itself changed channel as well as the published state.
    EXPECT_EQ(harness_.recorder().channels.currentNum(), 1);
}

TEST_F(Viewer, TypedTextArrivesAsCharacters) {
    ASSERT_EQ(post("/api/text", R"({"text": "Zö"})")->status, 200);
    // A non-ASCII character comes through as one character input.
    ASSERT_TRUE(eventually([](const json& s) { return lastInput(s) == "char Zö"; }));
}

TEST_F(Viewer, ThePictureIsAFullScreenPng) {
    auto res = client().Get("/screen.png");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string& png = res->body;
    ASSERT_GT(png.size(), 24u);
    // Bytes 1 to 3 of a PNG signature spell "PNG".
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
    };
    // Width and height sit big-endian at offsets 16 and 20, inside the IHDR chunk after the 8-byte
    // signature: 720 by 576.
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 576u);
}

TEST_F(Viewer, EventStreamAnnouncesNewFramesAndEndsOnShutdown) {
    std::string received;
    std::mutex mutex;
    std::thread listener([&] {
        auto c = client();
        // The body arrives in chunks while the stream is still open; the mutex guards it between
        // this thread and the polling below.
        c.Get("/api/events", [&](const char* data, size_t length) {
            std::lock_guard lock(mutex);
            received.append(data, length);
            return true;
        });
    });
    auto seen = [&](const std::string& what) {
        // 300 polls 10 ms apart allow about three seconds.
        for (int i = 0; i < 300; ++i) {
            {
                std::lock_guard lock(mutex);
                if (received.find(what) != std::string::npos)
                    return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    };
    // The first frame is numbered 1 and each later frame counts up.
    ASSERT_TRUE(seen("event: frame\ndata: 1\n"));
    ASSERT_TRUE(seen("event: status\n"));
    // The plug-in's window opens: a new frame is announced.
    ASSERT_EQ(post("/api/key", R"({"key": "Recall"})")->status, 200);
    EXPECT_TRUE(seen("event: frame\ndata: 2\n")) << received.substr(0, 300);
    // Stopping with a viewer still connected does not hang.
    shutDown();
    // The join returns only if shutDown ended the stream while it was still connected.
    listener.join();
}

// The running clock stops at the recorder's last day, as a jump or a script's wait would refuse to
// pass it: the timers' packed dates would wrap into 1858 after it.
TEST_F(Viewer, TheRunningClockStopsAtTheLastDay) {
    // At x60 the 30 seconds left before the limit pass in about half a second of wall time.
    ASSERT_EQ(post("/api/clock", R"({"time": "2038-04-22 23:59:30", "speed": 60, "paused": false})")->status,
              200);
    ASSERT_TRUE(eventually([](const json& s) { return s["status"]["paused"] == true; }));
    // The clock stays at the day's last second.
    EXPECT_EQ(state()["status"]["clock"], "2038-04-22 23:59:59");
    EXPECT_EQ(lastInput(state()), "clock stopped at the recorder's last day (2038-04-22)");
    ASSERT_EQ(post("/api/clock", R"({"paused": false})")->status, 200);
    std::this_thread::sleep_for(200ms);
    // Unpausing does not move it past the limit.
    EXPECT_EQ(state()["status"]["clock"], "2038-04-22 23:59:59");
    // The recorder's own clock agrees with the published one.
    EXPECT_EQ(harness_.recorder().clock.now().mjd, sim::kLastMjd);
}

// Each open page holds an event stream for as long as it is open; however many there are, the
// recorder still answers.
TEST_F(Viewer, ManyOpenPagesLeaveTheRecorderAnswering) {
    constexpr int kPages = 40;
    std::atomic<int> streaming{0};
    std::vector<std::thread> pages;
    for (int i = 0; i < kPages; ++i)
        pages.emplace_back([&] {
            bool counted = false;
            client().Get("/api/events", [&](const char*, size_t) {
                if (!counted)
                    ++streaming;
                counted = true;
                // Each stream ends once the session has stopped, so its thread can be joined.
                return !session_.stopped();
            });
        });
    // Waits up to ten seconds for all 40 streams to send their first data.
    for (int i = 0; i < 500 && streaming < kPages; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(streaming, kPages);
    // With 40 streams held open, an input is still applied and answered.
    auto res = post("/api/key", R"({"key": "ProgramUp"})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    shutDown();
    for (std::thread& t : pages)
        t.join();
}

// A burst of connections all at once (a page loading, several tabs reloading) is answered in full.
TEST_F(Viewer, ABurstOfRequestsIsAnsweredInFull) {
    constexpr int kRequests = 400;
    std::atomic<int> answered{0};
    std::vector<std::thread> requests;
    for (int i = 0; i < kRequests; ++i)
        requests.emplace_back([&] {
            auto c = client();
            // The shorter timeouts keep a request that is refused or left hanging from stalling
            // the test.
            c.set_connection_timeout(5s);
            c.set_read_timeout(5s);
            if (auto res = c.Get("/api/state"); res && res->status == 200)
                ++answered;
        });
    for (std::thread& t : requests)
        t.join();
    // Every one of the 400 simultaneous requests got a 200.
    EXPECT_EQ(answered, kRequests);
}

} // namespace
