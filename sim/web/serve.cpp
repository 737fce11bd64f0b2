/*
 * Runs the browser viewer. It parses the port, blocks the stop signals, binds the server, and
 * starts the clock thread and an HTTP thread. This thread then waits for SIGINT or SIGTERM and
 * shuts everything down in order.
 */
#include "serve.h"

#include "live_session.h"
#include "recorder.h"
#include "web_server.h"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <pthread.h>
#include <thread>

namespace sim::web {

namespace {

std::optional<int> parsePort(const std::string& text) {
    char* end = nullptr;
    const long port = std::strtol(text.c_str(), &end, 10);
    // strtol skips leading whitespace and stops at the first non-digit. Any leftover character, a
    // sign or a value above 65535 is refused, while 0 passes. Example: "8080x" is refused at the
    // x.
    if (text.empty() || *end || text[0] == '-' || text[0] == '+' || port > 65535)
        return std::nullopt;
    return int(port);
}

// The stop signals, blocked in every thread started from here on, so that they reach only the
// sigwait below and never interrupt the recorder inside a plug-in call.
class StopSignals {
  public:
    StopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        // The previous mask is kept so that the destructor and wait can restore it.
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int wait() {
        int signal = 0;
        sigwait(&set_, &signal);
        // A second Ctrl-C during a stuck shutdown ends the program the ordinary way.
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        return signal;
    }

  private:
    sigset_t set_{};
    sigset_t previous_{};
};

} // namespace

int serve(Recorder& recorder, const std::string& portText, std::ostream& out, std::ostream& err) {
    const auto port = parsePort(portText);
    if (!port) {
        err << "pvrsim: --serve: '" << portText
            << "' is not a port number (1-65535, or 0 for any free port)\n";
        return 2;
    }
    // Constructed before the session and the server, so every thread they start has these signals
    // blocked.
    StopSignals signals;
    LiveSession session(recorder);
    WebServer server(session);
    std::string error;
    const int bound = server.bind(*port, error);
    if (bound < 0) {
        err << "pvrsim: --serve: " << error << "\n";
        return 2;
    }
    session.start();
    std::thread http([&server] { server.run(); });
    out << "pvrsim: the recorder is on http://" << WebServer::kAddress << ":" << bound
        << "/ - open it in a browser; Ctrl-C stops it" << std::endl;

    const int signal = signals.wait();
    out << "pvrsim: " << (signal == SIGINT ? "Ctrl-C" : "SIGTERM") << ", stopping" << std::endl;
    // The session stops first, which lets every event stream waiting in waitForChange return. The
    // state is saved only after the clock thread and the HTTP thread have been joined.
    session.stop();
    server.stop();
    http.join();
    session.saveState();
    out << "pvrsim: the recorder's state is saved in " << recorder.disk.root().string() << std::endl;
    return 0;
}

} // namespace sim::web
