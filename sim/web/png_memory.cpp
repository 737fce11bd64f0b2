/*
 * Encodes a canvas as an RGB PNG held in a string. The pixels are first converted row by row into
 * byte buffers, then libpng writes them through appendBytes into the output string.
 */
#include "png_memory.h"

#include <csetjmp>
#include <png.h>
#include <vector>

namespace sim::web {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// Keeps the three low bytes of each pixel as red, green and blue; the top byte is dropped, so the
// PNG is opaque.
std::vector<png_byte> rgbRow(const Canvas& image, int y) {
    std::vector<png_byte> row(size_t(image.width()) * 3);
    const Argb* pixels = image.pixels().data() + size_t(y) * size_t(image.width());
    for (int x = 0; x < image.width(); ++x) {
        row[size_t(x) * 3] = png_byte(pixels[x] >> 16);
        row[size_t(x) * 3 + 1] = png_byte(pixels[x] >> 8);
        row[size_t(x) * 3 + 2] = png_byte(pixels[x]);
    }
    return row;
}

// Kept apart from encodePng so that no object with a destructor lives across setjmp.
bool writeRows(png_structp png, png_infop info, const Canvas& image, std::vector<std::vector<png_byte>>& rows,
               std::vector<png_bytep>& pointers) {
    // A libpng error jumps back here and makes the write return false; the buffers were built by
    // the caller before this frame.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Compression level 1 with the SUB filter, set before png_write_png uses them.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    (void)rows;
    return true;
}

} // namespace

std::string encodePng(const Canvas& image) {
    // A canvas with no width or no height gives an empty string without calling libpng.
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    rows.reserve(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        rows.push_back(rgbRow(image, y));
        pointers.push_back(rows.back().data());
    }
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, appendBytes, noFlush);
        ok = writeRows(png, info, image, rows, pointers);
    }
    // Runs on every path, including after a failed write; info is passed only when it was created.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok ? out : std::string();
}

} // namespace sim::web
