#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/triangle_clip.h"

namespace eng {
namespace {

// Text not drawn for this many frames is freed, so a changing counter doesn't pile up textures.
constexpr uint64_t kTextKeepFrames = 120;
constexpr size_t kMaxTextEntries = 1024;

uint8_t channel(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

int fontSize(float pixelHeight) { return std::clamp(int(std::lround(pixelHeight)), 1, 512); }

}  // namespace

std::string findFontFile() {
    if (const char* env = std::getenv("KNOCKABOUT_FONT"); env && *env && std::filesystem::exists(env)) return env;
    const char* debian = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(debian)) return debian;
    std::string found;
    if (FILE* p = popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) found.append(buf, n);
        pclose(p);
    }
    return !found.empty() && std::filesystem::exists(found) ? found : std::string();
}

struct SdlRenderer::Impl {
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    std::string fontFile;
    bool fontWarned = false;
    std::unordered_map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, TextEntry> texts;
    std::string key;  // reused to look texts up without allocating
    std::string line;  // SDL_ttf wants a terminated string
    std::vector<SDL_Vertex> verts;
    std::vector<Vertex> clipped;
    std::vector<Vertex> pending;
    std::vector<Span> spans;
    std::vector<SDL_Rect> rects;
    ClipRect clip{0, 0, 1e9f, 1e9f};
    int blend = SDL_BLENDMODE_BLEND;
    bool software = false;
    uint64_t frame = 0;

    TTF_Font* font(int size) {
        if (auto it = fonts.find(size); it != fonts.end()) return it->second;
        TTF_Font* f = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), size);
        if (!f && !fontWarned) {
            fontWarned = true;
            log::error("text is not drawn: no usable font (", fontFile.empty() ? "none found" : fontFile, ": ",
                       fontFile.empty() ? "set KNOCKABOUT_FONT" : TTF_GetError(), ")");
        }
        fonts[size] = f;
        return f;
    }

    void freeTexts() {
        for (auto& [k, e] : texts)
            if (e.texture) SDL_DestroyTexture(e.texture);
        texts.clear();
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* r) : SdlRenderer(r, nullptr) {}

SdlRenderer::SdlRenderer(SDL_Renderer* r, void* ownedSurface) : r_(r), ownedSurface_(ownedSurface), impl_(std::make_unique<Impl>()) {
    if (TTF_Init() != 0) log::error("SDL_ttf: ", TTF_GetError());
    impl_->fontFile = findFontFile();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    impl_->clip = {0, 0, float(width()), float(height())};
    SDL_RendererInfo info;
    impl_->software = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int w, int h) {
    // The format a window's surface has: SDL's software fills and blends have fast paths for it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(cat("cannot make an offscreen surface: ", SDL_GetError()));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        throw std::runtime_error(cat("cannot make a software renderer: ", SDL_GetError()));
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

SdlRenderer::~SdlRenderer() {
    impl_->freeTexts();
    for (auto& [size, f] : impl_->fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
    if (ownedSurface_) {
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(static_cast<SDL_Surface*>(ownedSurface_));
    }
}

const std::string& SdlRenderer::fontFile() const { return impl_->fontFile; }

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return h;
}

void SdlRenderer::clear(Color c) {
    SDL_SetRenderDrawColor(r_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_RenderClear(r_);
}

void SdlRenderer::triangles(std::span<const Vertex> in) {
    Impl& m = *impl_;
    if (!m.software) {
        geometry(in);
        return;
    }
    // In software, a triangle whose colour doesn't change along a row is filled as rows of pixels
    // (a fill as fast as a memset for opaque rows); the others go through the triangle path.
    m.spans.clear();
    m.pending.clear();
    size_t n = in.size() - in.size() % 3;
    for (size_t i = 0; i < n; i += 3) {
        size_t before = m.spans.size();
        if (rowSpans(in[i], in[i + 1], in[i + 2], m.clip, m.spans)) {
            if (!m.pending.empty() && m.spans.size() > before) {
                // Keep the drawing order: the triangles queued before these rows go first.
                std::vector<Span> rows(m.spans.begin() + long(before), m.spans.end());
                m.spans.resize(before);
                flushSpans();
                geometry(m.pending);
                m.pending.clear();
                m.spans = std::move(rows);
            }
            continue;
        }
        if (!m.spans.empty() && m.pending.empty()) flushSpans();
        m.pending.insert(m.pending.end(), in.begin() + long(i), in.begin() + long(i) + 3);
    }
    flushSpans();
    geometry(m.pending);
}

namespace {

// A 32-bit surface whose red, green and blue are whole bytes: rows of one colour can be written into
// it straight, which is several times faster than SDL's per-pixel blend fill for translucent rows.
bool directWritable(const SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *s->format;
    auto byteChannel = [](uint32_t mask, uint8_t shift) { return mask >> shift == 0xff && shift % 8 == 0; };
    return byteChannel(f.Rmask, f.Rshift) && byteChannel(f.Gmask, f.Gshift) && byteChannel(f.Bmask, f.Bshift) &&
           (f.Amask == 0 || byteChannel(f.Amask, f.Ashift));
}

// Source-over blend of one colour into n pixels, as SDL's blend mode does it (a surface's alpha
// too). Each byte goes in a 16-bit lane and comes out as x / 255 rounded exactly, computed as
// (t + (t >> 8)) >> 8 with t = x + 128; without SSE2, two pairs of lanes in a 32-bit word.
void blendRow(uint32_t* px, int n, uint32_t colour, uint32_t alpha) {
    constexpr uint32_t lanes = 0x00ff00ff, half = 0x00800080;
    const uint32_t inv = 255 - alpha;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time as eight 16-bit lanes per half: the same arithmetic, so the same result.
    const __m128i zero = _mm_setzero_si128(), invs = _mm_set1_epi16(short(inv));
    const __m128i add = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero),
                                                      _mm_set1_epi16(short(alpha))),
                                      _mm_set1_epi16(128));
    auto blend8 = [&](__m128i v) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, invs), add);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        __m128i out = _mm_packus_epi16(blend8(_mm_unpacklo_epi8(p, zero)), blend8(_mm_unpackhi_epi8(p, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), out);
    }
#endif
    const uint32_t lo = (colour & lanes) * alpha + half, hi = ((colour >> 8) & lanes) * alpha + half;
    for (; i < n; ++i) {
        uint32_t p = px[i];
        uint32_t a = (p & lanes) * inv + lo;
        uint32_t b = ((p >> 8) & lanes) * inv + hi;
        px[i] = (((a + ((a >> 8) & lanes)) >> 8) & lanes) | ((b + ((b >> 8) & lanes)) & ~lanes);
    }
}

// n pixels of one colour: a few pixels by hand, then the filled part copied onto the rest, doubling,
// so the copies run at memcpy's wide stores.
void fillRow(uint32_t* px, int n, uint32_t colour) {
    int done = std::min(n, 8);
    std::fill_n(px, done, colour);
    while (done < n) {
        int k = std::min(done, n - done);
        std::memcpy(px + done, px, size_t(k) * sizeof(uint32_t));
        done += k;
    }
}

}  // namespace

SDL_Surface* SdlRenderer::directTarget() const {
    if (!impl_->software) return nullptr;
    auto* s = static_cast<SDL_Surface*>(ownedSurface_);
    if (!s)
        if (SDL_Window* w = SDL_RenderGetWindow(r_)) s = SDL_GetWindowSurface(w);
    return directWritable(s) ? s : nullptr;
}

void SdlRenderer::flushSpans() {
    Impl& m = *impl_;
    if (m.spans.empty()) return;
    if (SDL_Surface* s = directTarget()) {
        writeSpans(s);
        m.spans.clear();
        return;
    }
    size_t start = 0;
    while (start < m.spans.size()) {
        const Color& c = m.spans[start].color;
        SDL_Color k{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        m.rects.clear();
        size_t end = start;
        for (; end < m.spans.size(); ++end) {
            const Color& d = m.spans[end].color;
            if (channel(d.r) != k.r || channel(d.g) != k.g || channel(d.b) != k.b || channel(d.a) != k.a) break;
            m.rects.push_back({m.spans[end].x, m.spans[end].y, m.spans[end].w, 1});
        }
        if (k.a > 0) {
            setBlend(k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
            SDL_RenderFillRects(r_, m.rects.data(), int(m.rects.size()));
        }
        start = end;
    }
    m.spans.clear();
}

void SdlRenderer::writeSpans(SDL_Surface* s) {
    Impl& m = *impl_;
    SDL_RenderFlush(r_);  // what SDL has queued lands first, so the drawing order holds
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    SDL_Color last{0, 0, 0, 0};
    uint32_t opaque = 0;
    bool first = true;
    for (const Span& sp : m.spans) {
        SDL_Color k{channel(sp.color.r), channel(sp.color.g), channel(sp.color.b), channel(sp.color.a)};
        if (first || k.r != last.r || k.g != last.g || k.b != last.b || k.a != last.a) {
            opaque = SDL_MapRGBA(s->format, k.r, k.g, k.b, 255);  // a padding byte blends harmlessly
            last = k;
            first = false;
        }
        if (k.a == 0 || sp.y < 0 || sp.y >= s->h) continue;
        int x0 = std::max(sp.x, 0), x1 = std::min(sp.x + sp.w, s->w);
        if (x1 <= x0) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(sp.y) * s->pitch) + x0;
        if (k.a == 255) fillRow(row, x1 - x0, opaque);
        else blendRow(row, x1 - x0, opaque, k.a);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void SdlRenderer::setBlend(int mode) {
    if (mode == impl_->blend) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BlendMode(mode));
    impl_->blend = mode;
}

void SdlRenderer::geometry(std::span<const Vertex> in) {
    if (in.empty()) return;
    impl_->clipped.clear();
    clipTriangles(in, impl_->clip, impl_->clipped);
    std::span<const Vertex> v = impl_->clipped;
    size_t n = v.size() - v.size() % 3;
    if (n == 0) return;
    auto& out = impl_->verts;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Color& c = v[i].color;
        out[i] = {{v[i].pos.x, v[i].pos.y}, {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}, {0, 0}};
    }
    // The software renderer blends a triangle through a scratch surface the size of its box; an opaque
    // one looks the same written straight, so runs of opaque triangles are drawn without blending.
    auto opaqueAt = [&](size_t i) { return out[i].color.a == 255 && out[i + 1].color.a == 255 && out[i + 2].color.a == 255; };
    size_t start = 0;
    while (start < n) {
        bool opaque = opaqueAt(start);
        size_t end = start + 3;
        while (end < n && opaqueAt(end) == opaque) end += 3;
        setBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r_, nullptr, out.data() + start, int(end - start), nullptr, 0);
        start = end;
    }
}

void SdlRenderer::text(std::string_view s, Vec2 pos, float pixelHeight, Color c, TextAlign align) {
    if (s.empty() || !(pixelHeight >= 0.5f) || c.a <= 0) return;
    int size = fontSize(pixelHeight);
    Impl& m = *impl_;
    m.key.assign(s);
    m.key += '\x1f';
    m.key += std::to_string(size);
    auto it = m.texts.find(m.key);
    if (it == m.texts.end()) {
        TTF_Font* f = m.font(size);
        if (!f) return;
        if (m.texts.size() >= kMaxTextEntries) m.freeTexts();
        Impl::TextEntry e;
        m.line.assign(s);
        // Drawn white once; the colour is applied as a modulation at each draw.
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, m.line.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.texture = SDL_CreateTextureFromSurface(r_, surf);
            e.w = surf->w;
            e.h = surf->h;
            SDL_FreeSurface(surf);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        it = m.texts.emplace(m.key, e).first;
    }
    Impl::TextEntry& e = it->second;
    e.lastUsed = m.frame;
    if (!e.texture) return;
    SDL_SetTextureColorMod(e.texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(e.texture, channel(c.a));
    float x = pos.x;
    if (align == TextAlign::Center) x -= e.w * 0.5f;
    else if (align == TextAlign::Right) x -= float(e.w);
    SDL_FRect dst{std::round(x), std::round(pos.y), float(e.w), float(e.h)};
    SDL_RenderCopyF(r_, e.texture, nullptr, &dst);
}

Vec2 SdlRenderer::measureText(std::string_view s, float pixelHeight) {
    int size = fontSize(pixelHeight);
    TTF_Font* f = impl_->font(size);
    if (!f) return {float(s.size()) * size * 0.55f, float(size)};
    int w = 0, h = TTF_FontHeight(f);
    if (!s.empty()) {
        impl_->line.assign(s);
        TTF_SizeUTF8(f, impl_->line.c_str(), &w, &h);
    }
    return {float(w), float(h)};
}

void SdlRenderer::setClip(int x, int y, int w, int h) {
    SDL_Rect r{x, y, w, h};
    SDL_RenderSetClipRect(r_, &r);
    impl_->clip = {float(x), float(y), float(x + w), float(y + h)};
}

bool SdlRenderer::readPixels(Image& out) {
    out = Image(width(), height());
    if (out.width == 0 || out.height == 0) return false;
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        log::error("cannot read the frame's pixels: ", SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

void SdlRenderer::present() {
    SDL_RenderPresent(r_);
    Impl& m = *impl_;
    ++m.frame;
    if (m.frame % 30 != 0) return;
    for (auto it = m.texts.begin(); it != m.texts.end();) {
        if (m.frame - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m.texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
