#pragma once
// Pixel images and the PNG files screenshots are saved as. PNGs are written without compression
// (stored deflate blocks), so no compression library is needed; they are large but exact.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows from the top, 4 bytes per pixel

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    /// The pixel at column x, row y from the top-left; {0, 0, 0, 0} outside the image.
    std::array<uint8_t, 4> at(int x, int y) const;
};

/// Writes an 8-bit RGBA PNG. Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::string& path, const Image& img);

/// Reads an 8-bit RGB or RGBA PNG whose data is stored uncompressed, as writePng writes it (any row
/// filter). Throws std::runtime_error naming the file and what is wrong or unsupported.
Image readPng(const std::string& path);

}  // namespace eng
