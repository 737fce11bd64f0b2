// The recorder's console: what plug-ins print with TAP_Print and what the recorder itself reports
// (refusals, leaks), kept for tests and echoed to the terminal when asked.
#pragma once

#include <cstdio>
#include <string>

namespace sim {

class Console {
  public:
    void setEcho(std::FILE* stream) { echo_ = stream; }
    // Plug-in output, exactly as printed.
    void print(const std::string& text);
    // The recorder's own messages, one line each, marked as such.
    void note(const std::string& line);

    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

  private:
    std::string text_;
    std::FILE* echo_ = nullptr;
};

} // namespace sim
