/*
 * Builds shared sprites from asset paths, images or SVG text and supplies the textures to draw
 * them with. Load consults a cache, reads the side-car settings, then takes the .svg or else the
 * .png. A bitmap sprite has one fixed texture, while a vector sprite keeps its parsed document and
 * is rasterised when TextureFor meets a new size. Sizes are rounded up to buckets, so nearby sizes
 * share a raster. The caches have no lock, so calls must not overlap between threads.
 */
#include "platform/render/Sprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/DrawList.h"

namespace rt {

struct Sprite::Svg {
    // Holds one reference to the parsed document, released together with the sprite.
    RsvgHandle* handle = nullptr;
    ~Svg() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

constexpr int kMinBucket = 8;
constexpr int kMaxBucket = 2048;
constexpr size_t kMaxRastersPerSprite = 6;

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Accepts relative paths with forward slashes. Only a whole part equal to ".." is refused, so a
// name such as "a..b" passes.
bool SafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Straight-alpha RGBA from cairo's premultiplied native-endian ARGB32.
Image FromCairo(cairo_surface_t* surface) {
    // Cairo may still hold back drawing; the flush brings it into memory before the pixels are
    // read.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are found by cairo's stride, which may be wider than w * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* o = out.PixelAt(x, y);
            // Full transparency has no colour to recover, and the division below would be by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Divides the alpha out again, with a / 2 added to round to nearest: a stored 64 at
            // alpha 128 gives (16320 + 64) / 128 = 128. The cap catches a channel larger than its
            // alpha.
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p & 255) * 255 + a / 2) / a));
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

// A square picture whose pixels depend on the distance d from the centre (1 at the middle of
// each edge), coloured by shade(d).
template <class Shade>
Image Radial(int size, Shade shade) {
    Image img(size, size);
    const float r = size * 0.5f;
    // Distances are taken at pixel centres, hence the 0.5. They exceed 1 towards the corners
    // (about 1.39 at size 64), so shade must cope with that.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.SetPixel(x, y, shade(std::hypot(x + 0.5f - r, y + 0.5f - r) / r));
    return img;
}

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

Image SoftCircle(int size) {
    return Radial(size, [](float d) { return Color{1, 1, 1, SmoothStep(Mathf::Clamp01(1.0f - d))}; });
}

Image Vignette(int size) {
    // Clear up to d = 0.6, then darkening: at the middle of an edge d = 1 gives 0.4 / 0.8 = 0.5,
    // eased to 0.5, so alpha is 0.3.
    return Radial(size, [](float d) { return Color{0, 0, 0, 0.6f * SmoothStep(Mathf::Clamp01((d - 0.6f) / 0.8f))}; });
}

void ReadSideCar(const std::string& path, float& ppu, Vector2& pivot, SpriteBorder& border) {
    std::string text;
    // Without a side-car the values the caller passed in stand as the defaults.
    if (!ReadAssetText(path + ".sprite", text)) return;
    try {
        const auto j = nlohmann::json::parse(text, nullptr, true, true);
        if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
            ppu = j["pixelsPerUnit"].get<float>();
        if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2)
            pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
        if (j.contains("border") && j["border"].is_array() && j["border"].size() == 4)
            border = {j["border"][0].get<float>(), j["border"][1].get<float>(), j["border"][2].get<float>(),
                      j["border"][3].get<float>()};
    } catch (const std::exception& e) {
        Log::Warning(path + ".sprite: " + e.what() + "; defaults used");
    }
}

// Initialising this constant registers the loader as a side effect before the program asks for
// sprites by type; the cast to void keeps the original deleter.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    AssetLoaders::Register(typeid(Sprite), [](const std::string& path) { return std::static_pointer_cast<void>(Sprite::Load(path)); });
    return true;
}();

}  // namespace

// Defined here because destroying the sprite needs the complete Svg type.
Sprite::~Sprite() = default;

int Sprite::Bucket(float pixels) {
    // Written as a negation so that NaN also ends in the smallest bucket.
    if (!(pixels > kMinBucket)) return kMinBucket;
    if (pixels >= kMaxBucket) return kMaxBucket;
    // Four sizes per octave: a picture is drawn at most 19% smaller than it was rasterised.
    const float k = std::ceil(4.0f * std::log2(pixels) - 1e-3f);
    // For 100 pixels, 4 * log2 is about 26.6, so k = 27 and 2^6.75 = 107.6 gives bucket 108. The
    // small subtractions keep exact sizes such as 64 from slipping up a step through float error.
    return std::min(kMaxBucket, static_cast<int>(std::ceil(std::exp2(k / 4.0f) - 1e-3f)));
}

std::shared_ptr<Sprite> Sprite::FromImage(const Image& image, const std::string& name, float ppu, Vector2 pivot) {
    if (image.Empty()) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->_name = name;
    s->_pixelSize = {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    s->_pixelsPerUnit = ppu > 0 ? ppu : 100;
    s->_pivot = pivot;
    s->_bitmap = Texture::FromImage(image);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromSvgText(const std::string& svg, const std::string& name, float ppu, Vector2 pivot) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        Log::Error(name + ": SVG cannot be read: " + (error ? error->message : "unknown fault"));
        if (error) g_error_free(error);
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->_svg = std::make_unique<Svg>();
    // The sprite owns the handle from here on, so later returns need no cleanup.
    s->_svg->handle = handle;
    s->_name = name;
    s->_pixelsPerUnit = ppu > 0 ? ppu : 100;
    s->_pivot = pivot;
    gdouble w = 0, h = 0;
    // Without a usable pixel size the view box sets the proportions, and without that a 100 x 100
    // square.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        gboolean hasW, hasH, hasBox;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        w = hasBox ? box.width : 100;
        h = hasBox ? box.height : 100;
    }
    // At least 1 each way, because TextureFor divides by both sides.
    s->_pixelSize = {static_cast<float>(std::max(1.0, w)), static_cast<float>(std::max(1.0, h))};
    return s;
}

std::shared_ptr<Sprite> Sprite::Builtin(const std::string& name) {
    // Kept apart from Cache(), so UnloadAll leaves the built-in sprites alive.
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> builtins;
    if (auto it = builtins.find(name); it != builtins.end()) return it->second;
    std::shared_ptr<Sprite> s;
    if (name == "White") s = FromImage(Image(4, 4, Color::White()), "White", 4);
    else if (name == "SoftCircle") s = FromImage(SoftCircle(64), "SoftCircle", 64);
    else if (name == "Vignette") s = FromImage(Vignette(256), "Vignette", 256);
    if (!s) {
        Log::Error("no built-in sprite '" + name + "'");
        return nullptr;
    }
    builtins[name] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    if (path.rfind("Builtin/", 0) == 0) return Builtin(path.substr(8));
    if (!SafeAssetPath(path)) {
        Log::Error("sprite path '" + path + "' leaves the asset folder");
        return nullptr;
    }
    float ppu = 100;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    ReadSideCar(path, ppu, pivot, border);
    const std::string name = std::filesystem::path(path).filename().string();
    std::shared_ptr<Sprite> s;
    std::string text;
    // An .svg wins over a .png of the same name, and a broken .svg does not fall back to the .png.
    if (ReadAssetText(path + ".svg", text)) {
        s = FromSvgText(text, name, ppu, pivot);
    } else if (std::error_code ec; std::filesystem::is_regular_file(AssetRoot() + "/" + path + ".png", ec)) {
        Image image;
        if (Image::LoadPng(AssetRoot() + "/" + path + ".png", image)) s = FromImage(image, name, ppu, pivot);
    } else {
        Log::Error("sprite '" + path + "' not found (no .svg or .png under " + AssetRoot() + ")");
    }
    // Failures are not cached, so the next call tries the files again.
    if (!s) return nullptr;
    s->_border = border;
    Cache()[path] = s;
    return s;
}

// Drops the cache's references only: sprites held elsewhere live on, and a later Load of the same
// path makes a separate object.
void Sprite::UnloadAll() { Cache().clear(); }

Image Sprite::Rasterize(int width, int height) const {
    if (!_svg) {
        Log::Warning(_name + ": only vector sprites are rasterised");
        return Image();
    }
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    // A failed drawing is logged but not returned early, so the cairo objects are still released
    // and whatever was drawn is handed back.
    if (!rsvg_handle_render_document(_svg->handle, cr, &viewport, &error)) {
        Log::Error(_name + ": SVG cannot be drawn: " + (error ? error->message : "unknown fault"));
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    Image out = FromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

// The returned texture belongs to the sprite; a later call for another size may evict it, so fetch
// it anew for each draw.
const Texture* Sprite::TextureFor(float pixelWidth, float pixelHeight, RenderStats* stats) {
    if (!_svg) return _bitmap ? _bitmap.get() : Texture::White().get();
    // The larger of the two scales wins, so neither side is rasterised too small below the top
    // bucket. A 200 x 100 sprite drawn at 100 x 80 takes 0.8, a long side of 160, bucket 182 and a
    // raster of 182 x 91. Mirrored draws have negative sizes, hence fabs.
    const float scale = std::max(std::fabs(pixelWidth) / _pixelSize.x, std::fabs(pixelHeight) / _pixelSize.y);
    const float longSide = std::max(_pixelSize.x, _pixelSize.y);
    const int bucket = Bucket(scale * longSide);
    if (auto it = _rasters.find(bucket); it != _rasters.end()) return it->second.get();
    // Keep the cache small: drop the size farthest from the one asked for.
    if (_rasters.size() >= kMaxRastersPerSprite) {
        auto far = _rasters.begin();
        for (auto it = _rasters.begin(); it != _rasters.end(); ++it)
            if (std::abs(it->first - bucket) > std::abs(far->first - bucket)) far = it;
        Texture::Retire(std::move(far->second));
        _rasters.erase(far);
    }
    const float k = bucket / longSide;
    const int w = std::max(1, static_cast<int>(std::lround(_pixelSize.x * k)));
    const int h = std::max(1, static_cast<int>(std::lround(_pixelSize.y * k)));
    std::shared_ptr<Texture> tex = Texture::FromImage(Rasterize(w, h));
    if (!tex) return Texture::White().get();
    if (stats) stats->textureUploads++;
    _rasters[bucket] = tex;
    return tex.get();
}

}  // namespace rt
