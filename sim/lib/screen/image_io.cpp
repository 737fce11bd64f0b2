/*
 * Loads JPEG pictures, scales them to fit a box and writes canvases out as PNG. decodeJpegFile
 * opens only regular files and runs libjpeg inside a heap-held decoder. libjpeg errors long-jump
 * back into decodeInto, which returns a formatted message that the caller copies into the result.
 * scaleInto letterboxes the picture into a width by height area and averages source pixels per
 * target pixel, producing only the requested window. writePng returns an empty string on success,
 * otherwise a message, and the file is closed by FilePtr on every path.
 */
#include "screen/image_io.h"

#include <cstdio>

#include <csetjmp>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sim {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f != nullptr)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// manager must stay the first member: onJpegError casts libjpeg's error pointer back to the whole
// struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    // Formats the message into the struct before jumping, so decodeJpegFile can report it.
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Silences libjpeg's printed warnings; the standard emitter still counts them in num_warnings,
// which the truncation check below reads.
void ignoreJpegMessage(j_common_ptr /*info*/) {}

// libjpeg's decoder state lives here so that a long jump out of it never skips a destructor.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    JpegError error{};
    std::vector<unsigned char> row;
    Canvas picture;
};

bool decodeInto(JpegDecoder& d, FILE* file, Canvas& out) {
    d.info.err = jpeg_std_error(&d.error.manager);
    d.error.manager.error_exit = onJpegError;
    d.error.manager.output_message = ignoreJpegMessage;
    // Reached again with a nonzero value when onJpegError jumps here from any libjpeg call below.
    if (setjmp(d.error.jump) != 0) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);
    // The product is taken in 64 bits, and the check comes before jpeg_start_decompress allocates
    // anything for the picture.
    if (int64_t{d.info.image_width} * d.info.image_height > kMaxJpegPixels) {
        std::snprintf(d.error.message, sizeof d.error.message,
                      "the picture is %u x %u pixels, more than the %lld the recorder can decode",
                      static_cast<unsigned>(d.info.image_width), static_cast<unsigned>(d.info.image_height),
                      static_cast<long long>(kMaxJpegPixels));
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // RGB output gives three bytes per pixel, matching the row buffer size.
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    const int width = static_cast<int>(d.info.output_width);
    const int height = static_cast<int>(d.info.output_height);
    d.picture = Canvas(width, height);
    d.row.resize(static_cast<size_t>(width) * 3);
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        unsigned char* rows[] = {d.row.data()};
        jpeg_read_scanlines(&d.info, rows, 1);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &d.row[static_cast<size_t>(x) * 3];
            // Decoded pixels are fully opaque.
            d.picture.put(x, y, 0xFF000000u | (Argb{p[0]} << 16) | (Argb{p[1]} << 8) | p[2]);
        }
    }
    // A file cut short still decodes (libjpeg pads it), but only a warning tells; treat it as broken.
    const bool truncated = d.error.manager.num_warnings > 0;
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    if (truncated) {
        std::snprintf(d.error.message, sizeof d.error.message, "the data are incomplete or damaged");
        return false;
    }
    // out is changed only on success; failures leave it untouched.
    out = std::move(d.picture);
    return true;
}

// Opens a regular file for reading. A FIFO or a device named like a picture would block the
// recorder or never end, so those are refused without waiting (as the disk's own open does).
FilePtr openRegular(const std::string& path, std::string& error) {
    // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = fd < 0 ? "cannot open the file" : "not a regular file";
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    // On success the FILE owns the descriptor, so only the failure path closes it directly.
    FilePtr file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        error = "cannot open the file";
    }
    return file;
}

} // namespace

DecodedImage decodeJpegFile(const std::string& path) {
    DecodedImage result;
    FilePtr file = openRegular(path, result.error);
    if (!file)
        return result;
    auto decoder = std::make_unique<JpegDecoder>();
    if (!decodeInto(*decoder, file.get(), result.image)) {
        // An empty message means the jump left no text, so a generic error is used.
        result.error = decoder->error.message[0] != '\0' ? decoder->error.message : "not a JPEG picture";
        result.image = Canvas();
    }
    return result;
}

// The result has the size of window clipped to the width by height area. Pixels outside the fitted
// picture stay 0.
Canvas scaleInto(const Canvas& picture, int width, int height, const Box& window) {
    const Box part = window.intersect({0, 0, width, height});
    Canvas out(part.width, part.height, 0);
    if (picture.width() <= 0 || picture.height() <= 0 || part.empty())
        return out;
    // Fit keeping the aspect ratio: the limiting side fills the box.
    const int64_t pw = picture.width();
    const int64_t ph = picture.height();
    int64_t w = width;
    // For 400 x 300 into 200 x 200: h = 150, w = 200, so offsetY is 25 with bands above and below.
    int64_t h = ph * width / pw;
    if (h > height) {
        h = height;
        w = pw * height / ph;
    }
    // Keeps w and h at least 1 so the divisions by w and h below never divide by zero.
    w = std::max<int64_t>(w, 1);
    h = std::max<int64_t>(h, 1);
    const int64_t offsetX = (width - w) / 2;
    const int64_t offsetY = (height - h) / 2;
    for (int py = 0; py < part.height; ++py) {
        const int64_t ty = part.y + py - offsetY;
        if (ty < 0 || ty >= h)
            continue;
        const int64_t sy0 = ty * ph / h;
        // Each target pixel averages the source rectangle it covers, with at least one source
        // pixel when enlarging. Halving 400 to 200 averages 2 x 2 blocks.
        const int64_t sy1 = std::max(sy0 + 1, (ty + 1) * ph / h);
        for (int px = 0; px < part.width; ++px) {
            const int64_t tx = part.x + px - offsetX;
            if (tx < 0 || tx >= w)
                continue;
            const int64_t sx0 = tx * pw / w;
            const int64_t sx1 = std::max(sx0 + 1, (tx + 1) * pw / w);
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int64_t sy = sy0; sy < sy1; ++sy) {
                for (int64_t sx = sx0; sx < sx1; ++sx) {
                    const Argb p = picture.pixel(static_cast<int>(sx), static_cast<int>(sy));
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            // Adding n / 2 rounds the average to the nearest value.
            const auto avg = [n](uint64_t sum) { return static_cast<Argb>((sum + n / 2) / n); };
            out.put(px, py, 0xFF000000u | (avg(r) << 16) | (avg(g) << 8) | avg(b));
        }
    }
    return out;
}

std::string writePng(const std::string& path, const Canvas& image, bool withAlpha) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return "cannot create " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<unsigned char> row(static_cast<size_t>(image.width()) * channels);
    // libpng errors raised by the calls below jump back here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return "cannot write " + path;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Alpha is written only with withAlpha; otherwise the top byte of each pixel is dropped.
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Argb p = image.pixel(x, y);
            unsigned char* out = &row[static_cast<size_t>(x) * channels];
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
            if (withAlpha)
                out[3] = static_cast<unsigned char>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

} // namespace sim
