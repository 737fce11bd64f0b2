#include "screen/image_io.h"

#include <cstdio>

#include <csetjmp>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <memory>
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

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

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
    if (setjmp(d.error.jump) != 0) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);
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
    out = std::move(d.picture);
    return true;
}

} // namespace

DecodedImage decodeJpegFile(const std::string& path) {
    DecodedImage result;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = "cannot open the file";
        return result;
    }
    auto decoder = std::make_unique<JpegDecoder>();
    if (!decodeInto(*decoder, file.get(), result.image)) {
        result.error = decoder->error.message[0] != '\0' ? decoder->error.message : "not a JPEG picture";
        result.image = Canvas();
    }
    return result;
}

Canvas scaleInto(const Canvas& picture, int width, int height) {
    Canvas out(width, height, 0);
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0 || height <= 0)
        return out;
    // Fit keeping the aspect ratio: the limiting side fills the box.
    int w = width;
    int h = static_cast<int>(static_cast<int64_t>(picture.height()) * width / picture.width());
    if (h > height) {
        h = height;
        w = static_cast<int>(static_cast<int64_t>(picture.width()) * height / picture.height());
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int offsetX = (width - w) / 2;
    const int offsetY = (height - h) / 2;
    for (int ty = 0; ty < h; ++ty) {
        const int sy0 = static_cast<int>(static_cast<int64_t>(ty) * picture.height() / h);
        const int sy1 =
            std::max(sy0 + 1, static_cast<int>(static_cast<int64_t>(ty + 1) * picture.height() / h));
        for (int tx = 0; tx < w; ++tx) {
            const int sx0 = static_cast<int>(static_cast<int64_t>(tx) * picture.width() / w);
            const int sx1 =
                std::max(sx0 + 1, static_cast<int>(static_cast<int64_t>(tx + 1) * picture.width() / w));
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const Argb p = picture.pixel(sx, sy);
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            const auto avg = [n](uint64_t sum) { return static_cast<Argb>((sum + n / 2) / n); };
            out.put(offsetX + tx, offsetY + ty, 0xFF000000u | (avg(r) << 16) | (avg(g) << 8) | avg(b));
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
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return "cannot write " + path;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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
