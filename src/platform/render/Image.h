#pragma once
// An RGBA8 picture in memory (rows top to bottom), with PNG encoding and decoding.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rt {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width <= 0 || _height <= 0; }
    // 4 bytes per pixel, R G B A, row 0 at the top.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    uint8_t* PixelAt(int x, int y) { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    const uint8_t* PixelAt(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    // Colour at a pixel (x right, y down from the top row); clear outside the picture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // PNG to and from memory and files; false (logged) on failure, the image left empty on decode.
    bool EncodePng(std::vector<uint8_t>& out) const;
    static bool DecodePng(const uint8_t* data, size_t size, Image& out);
    bool SavePng(const std::string& path) const;
    static bool LoadPng(const std::string& path, Image& out);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace rt
