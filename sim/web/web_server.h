// The viewer's HTTP side: the page, the live picture and panels as server-sent events, and the
// inputs (keys, typed text, clock). Listens on the loopback address only; requests that are
// malformed, too large, or name things that do not exist get a 4xx answer and change nothing.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace sim::web {

class LiveSession;

class WebServer {
  public:
    // Bodies of inputs are small JSON objects; anything larger is refused unread.
    static constexpr size_t kMaxBody = 4096;
    static constexpr const char* kAddress = "127.0.0.1";

    explicit WebServer(LiveSession& session);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds to kAddress:port (0: any free port). The port bound, or -1 with `error` set.
    int bind(int port, std::string& error);
    // Serves until stop(); call after bind(). stop() may come from another thread at any time,
    // even before run() has started listening.
    void run();
    void stop();

  private:
    void routeAssets();
    void routeViews();
    void routeInputs();
    void guard();

    LiveSession& session_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    int listenSocket_ = -1;
    std::mutex runMutex_;
    bool running_ = false, stopping_ = false;
    std::atomic<bool> finished_{false};
};

} // namespace sim::web
