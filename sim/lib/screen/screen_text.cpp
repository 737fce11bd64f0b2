// Text in the host font: single lines with alignment and an optional "..." when cut, and lines
// that wrap at blanks.
#include "screen/host_font.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sim {
namespace {

constexpr std::string_view kDots = "...";

std::string cutToWidth(const HostFont& font, std::string_view text, int width, bool dotted) {
    if (font.width(text) <= width)
        return std::string(text);
    if (!dotted)
        return std::string(text.substr(0, font.fit(text, width)));
    const int room = width - font.width(kDots);
    if (room < 0)
        return std::string(kDots.substr(0, font.fit(kDots, width)));
    return std::string(text.substr(0, font.fit(text, room))) + std::string(kDots);
}

// Bytes of the next wrapped line: as much as fits, broken after the last blank when the cut
// falls inside a word; a single word too long for the line is cut.
size_t wrapLength(const HostFont& font, std::string_view text, int width) {
    const size_t fits = font.fit(text, width);
    if (fits >= text.size() || text[fits] == ' ')
        return fits;
    const size_t blank = text.substr(0, fits).rfind(' ');
    return blank == std::string_view::npos || blank == 0 ? fits : blank + 1;
}

// Room between x and the right limit; a room beyond the int range is as good as the largest one.
int lineWidth(int x, int maxX) {
    return static_cast<int>(std::min<int64_t>(int64_t{maxX} - x, std::numeric_limits<int>::max()));
}

} // namespace

int Screen::textWidth(std::string_view text, int sizeCode) {
    return HostFont::forSize(sizeCode).width(text);
}

bool Screen::putText(int handle, int x, int y, int maxX, std::string_view text, Argb fg, Argb bg,
                     int sizeCode, bool dotted, int align) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    const HostFont& font = HostFont::forSize(sizeCode);
    const int width = lineWidth(x, maxX);
    if (width <= 0)
        return true;
    if (alphaOf(bg) != 0)
        r->pixels.fill({x, y, width, font.lineHeight()}, bg);
    const std::string shown = cutToWidth(font, text, width, dotted);
    const int slack = width - font.width(shown);
    const int start = align == 1 ? x + slack / 2 : align == 2 ? x + slack : x;
    font.draw(r->pixels, start, y, maxX, shown, fg);
    return true;
}

bool Screen::putStringAf(int handle, int x, int y, int maxX, std::string_view text, Argb fg, Argb bg,
                         int sizeCode, bool nextLine) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    const HostFont& font = HostFont::forSize(sizeCode);
    const int width = lineWidth(x, maxX);
    if (width <= 0)
        return true;
    int64_t lineY = y;
    while (!text.empty() && lineY < r->pixels.height()) {
        size_t length = nextLine ? wrapLength(font, text, width) : text.size();
        if (length == 0)
            length = 1; // a character wider than the line: skip it rather than loop
        if (alphaOf(bg) != 0)
            r->pixels.fill({x, static_cast<int>(lineY), width, font.lineHeight()}, bg);
        font.draw(r->pixels, x, static_cast<int>(lineY), maxX, text.substr(0, length), fg);
        if (!nextLine)
            break;
        text.remove_prefix(length);
        lineY += font.lineHeight();
    }
    return true;
}

} // namespace sim
