#include "engine/render/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace eng {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kMaxStored = 65535;  // the largest stored deflate block

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t* p, size_t n) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::array<uint8_t, 4> Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void writePng(const std::string& path, const Image& img) {
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() != size_t(img.width) * img.height * 4)
        throw std::runtime_error(path + ": cannot write an empty or malformed image");
    // Each row is prefixed with filter type 0 (none).
    size_t rowBytes = size_t(img.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * img.height);
    for (int y = 0; y < img.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), img.rgba.begin() + y * rowBytes, img.rgba.begin() + (y + 1) * rowBytes);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    z.reserve(raw.size() + raw.size() / kMaxStored * 5 + 16);
    for (size_t at = 0;; at += kMaxStored) {
        size_t n = std::min(kMaxStored, raw.size() - at);
        bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (last) break;
    }
    put32(z, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(img.width));
    put32(ihdr, uint32_t(img.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!f) throw std::runtime_error(path + ": cannot write the file");
}

Image readPng(const std::string& path) {
    auto fail = [&](const std::string& what) -> std::runtime_error { return std::runtime_error(path + ": " + what); };
    std::ifstream f(path, std::ios::binary);
    if (!f) throw fail("cannot open the file");
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 8 || std::memcmp(d.data(), kSignature, 8) != 0) throw fail("not a PNG file");

    int w = 0, h = 0, channels = 0;
    std::vector<uint8_t> z;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > d.size()) throw fail("truncated chunk");
        uint32_t len = get32(&d[at]);
        if (len > d.size() - at - 12) throw fail("truncated chunk");
        const uint8_t* type = &d[at + 4];
        const uint8_t* body = type + 4;
        if (crc32(type, len + 4) != get32(body + len)) throw fail("bad chunk checksum");
        if (!std::memcmp(type, "IHDR", 4)) {
            if (len != 13) throw fail("bad IHDR");
            w = int(get32(body));
            h = int(get32(body + 4));
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0)
                throw fail("only 8-bit RGB or RGBA PNGs without interlacing are supported");
            channels = body[9] == 6 ? 4 : 3;
        } else if (!std::memcmp(type, "IDAT", 4)) {
            z.insert(z.end(), body, body + len);
        } else if (!std::memcmp(type, "IEND", 4)) {
            ended = true;
        }
        at += 12 + len;
    }
    if (w <= 0 || h <= 0 || w > 1 << 15 || h > 1 << 15) throw fail("missing or bad IHDR");

    if (z.size() < 6 || (z[0] & 0x0f) != 8 || (z[0] << 8 | z[1]) % 31 != 0) throw fail("bad zlib header");
    std::vector<uint8_t> raw;
    for (size_t at = 2;;) {
        if (at + 5 > z.size()) throw fail("truncated image data");
        uint8_t head = z[at];
        if ((head >> 1 & 3) != 0) throw fail("compressed image data is not supported (only stored blocks)");
        size_t n = z[at + 1] | z[at + 2] << 8;
        if (uint16_t(n ^ (z[at + 3] | z[at + 4] << 8)) != 0xffff) throw fail("bad stored block length");
        at += 5;
        if (at + n > z.size()) throw fail("truncated image data");
        raw.insert(raw.end(), z.begin() + at, z.begin() + at + n);
        at += n;
        if (head & 1) {
            if (at + 4 > z.size() || get32(&z[at]) != adler32(raw.data(), raw.size())) throw fail("bad image data checksum");
            break;
        }
    }
    size_t rowBytes = size_t(w) * channels;
    if (raw.size() != (rowBytes + 1) * h) throw fail("image data does not match the image size");

    Image img(w, h);
    std::vector<uint8_t> prev(rowBytes, 0), row(rowBytes);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &raw[y * (rowBytes + 1)];
        uint8_t filter = src[0];
        for (size_t i = 0; i < rowBytes; ++i) {
            int a = i >= size_t(channels) ? row[i - channels] : 0, b = prev[i], c = i >= size_t(channels) ? prev[i - channels] : 0;
            uint8_t x = src[1 + i];
            switch (filter) {
                case 0: row[i] = x; break;
                case 1: row[i] = uint8_t(x + a); break;
                case 2: row[i] = uint8_t(x + b); break;
                case 3: row[i] = uint8_t(x + (a + b) / 2); break;
                case 4: row[i] = uint8_t(x + paeth(a, b, c)); break;
                default: throw fail("bad row filter");
            }
        }
        for (int x = 0; x < w; ++x) {
            uint8_t* dst = &img.rgba[(size_t(y) * w + x) * 4];
            for (int k = 0; k < channels; ++k) dst[k] = row[x * channels + k];
            if (channels == 3) dst[3] = 255;
        }
        std::swap(prev, row);
    }
    return img;
}

}  // namespace eng
