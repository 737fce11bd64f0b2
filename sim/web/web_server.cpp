#include "web_server.h"

#include "assets.h"
#include "live_session.h"

#include <cctype>
#include <httplib.h>
#include <list>
#include <nlohmann/json.hpp>
#include <thread>

namespace sim::web {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr auto kKeepAliveComment = 15s;

// A thread for every connection. Each open page holds its event stream's connection (and thread)
// for as long as it stays open, so a fixed pool would let a few pages or slow clients leave no
// thread to answer anyone else.
class ThreadPerConnection : public httplib::TaskQueue {
  public:
    ~ThreadPerConnection() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        reapFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({std::thread([fn = std::move(fn), done] {
                                fn();
                                *done = true;
                            }),
                            done});
    }

    void shutdown() override {
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        for (Worker& w : all)
            if (w.thread.joinable())
                w.thread.join();
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void reapFinished() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (!*it->done) {
                ++it;
                continue;
            }
            it->thread.join();
            it = workers_.erase(it);
        }
    }

    std::mutex mutex_;
    std::list<Worker> workers_;
};

// "application/json", optionally with parameters ("; charset=utf-8"), in any letter case; not a
// type that merely starts with it.
bool isJsonType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.pop_back();
    for (char& c : type)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/json";
}

void refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(json{{"error", reason}}.dump(), "application/json");
}

void done(httplib::Response& res) {
    res.set_content("{\"ok\":true}", "application/json");
}

// The body as a JSON object whose fields are all among `allowed`; nullopt after a refusal.
std::optional<json> inputObject(const httplib::Request& req, httplib::Response& res,
                                std::initializer_list<const char*> allowed) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refuse(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    for (const auto& item : body.items()) {
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return item.key() == a; }) ==
            allowed.end()) {
            refuse(res, 400, "unknown field '" + item.key() + "'");
            return std::nullopt;
        }
    }
    return body;
}

// Reads an optional field of the expected kind; false after a refusal.
template <typename T>
bool field(const json& body, const char* name, std::optional<T>& out, httplib::Response& res) {
    const auto it = body.find(name);
    if (it == body.end())
        return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>)
        fits = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = it->is_string();
    else
        fits = it->is_number_integer() && it->template get<int64_t>() >= 0 &&
               it->template get<int64_t>() <= 1000000;
    if (!fits) {
        refuse(res, 400, std::string("field '") + name + "' has the wrong type or size");
        return false;
    }
    out = it->template get<T>();
    return true;
}

std::string event(const char* name, const std::string& data) {
    return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

// What one viewer's event stream has already been sent.
struct StreamState {
    uint64_t seen = 0, frame = 0, status = 0, timers = 0, log = 0;
    std::chrono::steady_clock::time_point lastWrite = std::chrono::steady_clock::now();
};

std::string newEvents(const View& view, StreamState& s) {
    std::string out;
    if (view.frame != s.frame)
        out += event("frame", std::to_string(view.frame));
    if (view.statusVersion != s.status)
        out += event("status", view.status);
    if (view.timersVersion != s.timers)
        out += event("timers", view.timers);
    if (view.logVersion != s.log)
        out += event("log", view.log);
    s = {view.version, view.frame, view.statusVersion, view.timersVersion, view.logVersion, s.lastWrite};
    return out;
}

bool isLoopbackHost(const std::string& host, int port) {
    const std::string suffix = ":" + std::to_string(port);
    for (const char* name : {"127.0.0.1", "localhost"})
        if (host == name + suffix)
            return true;
    return false;
}

} // namespace

WebServer::WebServer(LiveSession& session) : session_(session), server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new ThreadPerConnection; };
    server_->set_payload_max_length(kMaxBody);
    server_->set_keep_alive_timeout(5);
    // The library's default also sets SO_REUSEPORT, which would let a second pvrsim share the port
    // and answer half the requests. Reusing an address after a restart is all that is wanted.
    server_->set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    guard();
    routeViews();
    routeInputs();
    routeAssets(); // last: its pattern would also match the picture's path
}

WebServer::~WebServer() = default;

int WebServer::bind(int port, std::string& error) {
    port_ =
        port == 0 ? server_->bind_to_any_port(kAddress) : (server_->bind_to_port(kAddress, port) ? port : -1);
    if (port_ < 0) {
        error = "cannot listen on " + std::string(kAddress) + ":" + std::to_string(port) +
                " (is another program using the port?)";
        return port_;
    }
    // The library listens with a queue of 5 waiting connections; a burst of requests (a page
    // loading, several tabs) would see some of theirs dropped. Listening again widens the queue.
    if (listenSocket_ != INVALID_SOCKET)
        ::listen(listenSocket_, SOMAXCONN);
    return port_;
}

void WebServer::run() {
    {
        std::lock_guard lock(runMutex_);
        if (stopping_)
            return;
        running_ = true;
    }
    server_->listen_after_bind();
    finished_ = true;
}

void WebServer::stop() {
    {
        std::lock_guard lock(runMutex_);
        stopping_ = true;
        if (!running_)
            return; // run() will not start listening now
    }
    // The library ignores a stop that comes before its accept loop is running.
    while (!server_->is_running() && !finished_)
        std::this_thread::sleep_for(1ms);
    server_->stop();
}

void WebServer::guard() {
    // Pages of other sites open in the same browser must not drive the recorder: they can
    // neither name this server as their host (DNS rebinding) nor send JSON without a preflight
    // that this server never grants.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        using R = httplib::Server::HandlerResponse;
        // A second Host header could name another site to a proxy or a later check.
        if (req.get_header_value_count("Host") != 1 || !isLoopbackHost(req.get_header_value("Host"), port_)) {
            refuse(res, 403, "this viewer answers only to 127.0.0.1 and localhost");
            return R::Handled;
        }
        if (req.method == "POST" && (req.get_header_value_count("Content-Type") != 1 ||
                                     !isJsonType(req.get_header_value("Content-Type")))) {
            refuse(res, 415, "inputs are JSON (Content-Type: application/json)");
            return R::Handled;
        }
        return R::Unhandled;
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            refuse(res, res.status, res.status == 404 ? "no such page" : "refused");
    });
}

void WebServer::routeAssets() {
    server_->Get(R"(/([a-z]+\.[a-z]+)?)", [](const httplib::Request& req, httplib::Response& res) {
        const Asset* asset = findAsset(req.path == "/" ? "/index.html" : req.path);
        if (!asset) {
            refuse(res, 404, "no such file");
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_content(asset->body.data(), asset->body.size(), std::string(asset->type));
    });
}

void WebServer::routeViews() {
    server_->Get("/screen.png", [this](const httplib::Request&, httplib::Response& res) {
        const View view = session_.view();
        if (!view.png || view.png->empty()) {
            refuse(res, 503, "no picture yet");
            return;
        }
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Frame", std::to_string(view.frame));
        res.set_content(*view.png, "image/png");
    });
    server_->Get("/api/screenshot", [this](const httplib::Request&, httplib::Response& res) {
        std::string time;
        const std::string png = session_.screenshot(time);
        for (char& c : time)
            if (c == ' ' || c == ':')
                c = '-';
        res.set_header("Content-Disposition", "attachment; filename=\"pvrsim-" + time + ".png\"");
        res.set_header("Cache-Control", "no-store");
        res.set_content(png, "image/png");
    });
    server_->Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
        const View v = session_.view();
        res.set_header("Cache-Control", "no-store");
        res.set_content("{\"frame\":" + std::to_string(v.frame) + ",\"status\":" + v.status +
                            ",\"timers\":" + v.timers + ",\"log\":" + v.log + "}",
                        "application/json");
    });
    server_->Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        auto state = std::make_shared<StreamState>();
        res.set_chunked_content_provider("text/event-stream", [this, state](size_t, httplib::DataSink& sink) {
            if (session_.stopped())
                return false;
            const View view = session_.waitForChange(state->seen, 1000ms);
            std::string out = state->seen == 0 ? "retry: 1000\n\n" : "";
            out += newEvents(view, *state);
            const auto now = std::chrono::steady_clock::now();
            if (out.empty() && now - state->lastWrite >= kKeepAliveComment)
                out = ": still here\n\n"; // finds out about viewers that went away
            if (out.empty())
                return true;
            state->lastWrite = now;
            return sink.write(out.data(), out.size());
        });
    });
}

void WebServer::routeInputs() {
    server_->Post("/api/key", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = inputObject(req, res, {"key", "long"});
        std::optional<std::string> key;
        std::optional<bool> longPress;
        if (!body || !field(*body, "key", key, res) || !field(*body, "long", longPress, res))
            return;
        if (!key)
            return refuse(res, 400, "which key? {\"key\": \"OK\"}");
        if (const std::string error = session_.pressKey(*key, longPress.value_or(false)); !error.empty())
            return refuse(res, 400, error);
        done(res);
    });
    server_->Post("/api/text", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = inputObject(req, res, {"text"});
        std::optional<std::string> text;
        if (!body || !field(*body, "text", text, res))
            return;
        if (const std::string error = session_.typeText(text.value_or("")); !error.empty())
            return refuse(res, 400, error);
        done(res);
    });
    server_->Post("/api/clock", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = inputObject(req, res, {"speed", "paused", "time"});
        std::optional<int> speed;
        std::optional<bool> paused;
        std::optional<std::string> time;
        if (!body || !field(*body, "speed", speed, res) || !field(*body, "paused", paused, res) ||
            !field(*body, "time", time, res))
            return;
        if (!speed && !paused && !time)
            return refuse(res, 400, "nothing to change: speed, paused or time");
        if (speed && *speed == 0)
            return refuse(res, 400, "speed 0 is not offered (1, 60 or 600)");
        if (time && time->empty())
            return refuse(res, 400, "an empty time");
        if (const std::string error = session_.setClock(speed.value_or(0), paused, time.value_or(""));
            !error.empty())
            return refuse(res, 400, error);
        done(res);
    });
}

} // namespace sim::web
