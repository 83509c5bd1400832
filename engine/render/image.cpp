/*
 * Converts between Image buffers and PNG files through libpng's png_image calls, asking for 8-bit
 * RGBA in both directions. Reading loads the whole file, checks its signature, then decodes from
 * memory. When a png_image call fails, its message is copied, the struct is freed and an error
 * starting with the path is thrown.
 */
#include "engine/render/image.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace eng {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::runtime_error failure(const std::string& path, const std::string& what) {
    return std::runtime_error(path + ": " + what);
}

// The library's own words, with the two faults a reader meets most said plainly.
std::string explain(const char* message) {
    std::string m = message;
    if (m.find("CRC") != std::string::npos || m.find("data check") != std::string::npos) return "bad checksum (" + m + ")";
    if (m.find("end of data") != std::string::npos || m.find("Not enough") != std::string::npos ||
        m.find("truncated") != std::string::npos)
        return "truncated (" + m + ")";
    return m;
}

}  // namespace

std::array<uint8_t, 4> Image::at(int x, int y) const {
    // Coordinates are checked before the index is formed, and size_t(y) keeps the product out of
    // int arithmetic. With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void writePng(const std::string& path, const Image& img) {
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(img.width);
    out.height = png_uint_32(img.height);
    out.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are packed, so rgba must hold width * height * 4
    // bytes.
    if (!png_image_write_to_file(&out, path.c_str(), 0, img.rgba.data(), 0, nullptr)) {
        std::string why = out.message[0] ? out.message : "cannot write";
        png_image_free(&out);
        throw failure(path, why);
    }
}

Image readPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw failure(path, "cannot open");
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 8 || std::memcmp(d.data(), kSignature, 8) != 0) throw failure(path, "not a PNG file");
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    // libpng keeps reading from d's own bytes until png_image_finish_read, so d must outlive both
    // calls.
    if (!png_image_begin_read_from_memory(&in, d.data(), d.size())) {
        std::string why = explain(in.message);
        png_image_free(&in);
        throw failure(path, why);
    }
    in.format = PNG_FORMAT_RGBA;
    Image img(int(in.width), int(in.height));
    if (!png_image_finish_read(&in, nullptr, img.rgba.data(), 0, nullptr)) {
        std::string why = explain(in.message);
        png_image_free(&in);
        throw failure(path, why);
    }
    return img;
}

}  // namespace eng
