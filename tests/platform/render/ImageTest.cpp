// PNG encoding and decoding of images, in memory and in files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace rt {
namespace {

// The sides differ so that swapped width and height show up. The largest values, 6 * 36 = 216 and
// 4 * 60 = 240, fit in a byte, and alpha falls from 255 to 87, so lost or altered transparency
// shows too.
Image Pattern() {
    Image img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), 200,
                                                static_cast<uint8_t>(255 - x * y * 7)));
    return img;
}

TEST(Image, PngRoundTripKeepsEveryByteInMemoryAndOnDisk) {
    const Image img = Pattern();
    std::vector<uint8_t> png;
    ASSERT_TRUE(img.EncodePng(png));
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with one non-ASCII byte followed by the letters PNG.
    EXPECT_EQ(png[1], 'P');
    Image back;
    ASSERT_TRUE(Image::DecodePng(png.data(), png.size(), back));
    EXPECT_EQ(back.Width(), 7);
    EXPECT_EQ(back.Height(), 5);
    EXPECT_EQ(back.Pixels(), img.Pixels());

    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("rt_image_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(img.SavePng(path.string()));
    Image fromFile;
    ASSERT_TRUE(Image::LoadPng(path.string(), fromFile));
    EXPECT_EQ(fromFile.Pixels(), img.Pixels());
    std::filesystem::remove(path);
}

TEST(Image, BadInputFailsAndSaysSo) {
    LogCapture log;
    // Starts out filled, so that the Empty check proves a failed decode clears its output.
    Image out = Pattern();
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(Image::DecodePng(junk, sizeof junk, out));
    EXPECT_TRUE(out.Empty());
    std::vector<uint8_t> png;
    ASSERT_TRUE(Pattern().EncodePng(png));
    png.resize(png.size() / 2);  // cut short
    EXPECT_FALSE(Image::DecodePng(png.data(), png.size(), out));
    // An image without pixels cannot be encoded. png still holds the half file here, so the next
    // check shows that failure empties it.
    EXPECT_FALSE(Image().EncodePng(png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(Pattern().SavePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG"));
}

}  // namespace
}  // namespace rt
