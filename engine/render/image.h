#pragma once
// Pixel images and the PNG files screenshots are saved as (compressed, through libpng).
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

/// Reads a PNG as 8-bit RGBA. Throws std::runtime_error naming the file and what is wrong.
Image readPng(const std::string& path);

}  // namespace eng
