/*
 * Writes images to temporary PNG files and reads them back, once intact and once damaged, to pin
 * down both the exact bytes and the error messages.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/random.h"
#include "engine/render/image.h"

namespace eng {
namespace {

// The process id in the name keeps test processes that run at the same time from overwriting each
// other's files.
std::string tempFile(const char* name) { return testing::TempDir() + std::to_string(::getpid()) + "_" + name; }

TEST(Png, WhatIsWrittenReadsBackExactly) {
    // Odd sizes catch row-length slips; random bytes exercise every row filter.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{211, 97}}) {
        Image img(w, h);
        // A fixed seed, so a failure repeats with the same pixels.
        Random r(3);
        for (auto& b : img.rgba) b = uint8_t(r.next());
        std::string path = tempFile("roundtrip.png");
        writePng(path, img);
        Image back = readPng(path);
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, img.rgba);
        std::remove(path.c_str());
    }
}

TEST(Png, DamagedFilesAreErrorsNamingTheFile) {
    Image img(8, 8);
    std::string path = tempFile("damaged.png");
    writePng(path, img);
    std::vector<char> bytes;
    {
        std::ifstream f(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    struct Case {
        const char* what;
        size_t keep;       // bytes kept (truncation)
        long flip;         // byte to change, or -1
        const char* message;
    };
    const Case cases[] = {
        {"truncated", bytes.size() / 2, -1, "truncated"},
        {"bad checksum", bytes.size(), 60, "checksum"},
        {"not a png", bytes.size(), 1, "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> b(bytes.begin(), bytes.begin() + long(c.keep));
        // XOR with a non-zero value is certain to change the byte. Index 1 lies in the eight-byte
        // signature that opens every PNG.
        if (c.flip >= 0) b[size_t(c.flip)] ^= 0x5a;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // readPng opens it. Opening also empties the file, so nothing of the previous case is left
        // behind a shorter one.
        std::ofstream(path, std::ios::binary).write(b.data(), std::streamsize(b.size()));
        try {
            readPng(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(path), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }
    EXPECT_THROW(writePng("/nonexistent-dir/x.png", img), std::runtime_error);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace eng
