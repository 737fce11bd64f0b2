// The recorder's on-screen display: regions of ARGB pixels that plug-ins draw into, composited
// over the picture of the service being watched (or the recording being played) with the OSD's
// global transparency. Every drawing call clips to its region.
#pragma once

#include "host/tap.h"
#include "screen/canvas.h"
#include "screen/test_card.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Screen {
  public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 576;
    static constexpr int kMaxRegions = 16;
    static constexpr int kMaxRegionSide = 4096;
    static constexpr int kOffscreenFlag = OSD_FLAG_OFFSCREEN;

    struct RegionInfo {
        int handle = -1;
        Box box; // position on the screen and size
        bool shown = true;
    };

    using ConsoleSink = std::function<void(const std::string&)>;
    using PictureProvider = std::function<PictureSource()>;

    Screen();

    void setConsole(ConsoleSink sink) { console_ = std::move(sink); }
    void setPictureProvider(PictureProvider provider) { pictureProvider_ = std::move(provider); }
    // After every sync a composited picture is written into this folder (empty: none).
    void setShotsFolder(std::string folder) { shotsFolder_ = std::move(folder); }
    // Pictures of that folder that could not be written.
    uint64_t failedShots() const { return failedShots_; }

    // Regions. Handles are the lowest free numbers from 0; -1 reports a failure.
    int create(int x, int y, int width, int height, int flags);
    bool remove(int handle);
    void removeAll();
    const Canvas* region(int handle) const;
    std::vector<RegionInfo> regions() const;

    // Drawing; each returns false when the region does not exist. Boxes are clipped.
    bool fillBox(int handle, const Box& box, Argb colour);
    bool drawRectangle(int handle, const Box& box, int thickness, Argb colour);
    bool putPixel(int handle, int x, int y, Argb colour);
    bool getPixel(int handle, int x, int y, Argb& colour) const;
    bool putGraphic(int handle, int x, int y, int width, int height, const Argb* pixels, bool sprite);
    bool saveBox(int handle, const Box& box, std::vector<Argb>& out) const;
    bool restoreBox(int handle, const Box& box, const Argb* pixels);
    bool copy(int from, int to, const Box& source, int toX, int toY, bool sprite);

    // Text in the host font. `maxX` is the right limit (exclusive).
    bool putText(int handle, int x, int y, int maxX, std::string_view text, Argb fg, Argb bg, int sizeCode,
                 bool dotted, int align);
    bool putStringAf(int handle, int x, int y, int maxX, std::string_view text, Argb fg, Argb bg,
                     int sizeCode, bool nextLine);
    static int textWidth(std::string_view text, int sizeCode);

    // Draws a JPEG file scaled into the box; `withBackground` clears the box first. A file that is
    // missing or broken draws nothing and is reported on the console under `name`.
    bool drawJpeg(int handle, const Box& box, const std::string& hostPath, const std::string& name,
                  bool withBackground);

    // Global OSD transparency, 0xFF opaque.
    void setTransparency(uint8_t value) { transparency_ = value; }
    uint8_t transparency() const { return transparency_; }

    void sync();
    uint64_t frames() const { return frames_; }

    // What the viewer sees, and the display alone with its alpha.
    Canvas osd() const;
    Canvas composite() const;
    bool writeShot(const std::string& path) const;
    bool writeOsdShot(const std::string& path) const;

  private:
    struct Region {
        Box box;
        bool shown = true;
        Canvas pixels;
    };

    Region* find(int handle);
    const Region* find(int handle) const;
    void report(const std::string& line) const;

    std::map<int, Region> regions_;
    std::vector<int> order_; // creation order, bottom to top
    uint8_t transparency_ = 0xFF;
    uint64_t frames_ = 0;
    ConsoleSink console_;
    PictureProvider pictureProvider_;
    std::string shotsFolder_;
    uint64_t failedShots_ = 0;
};

} // namespace sim
