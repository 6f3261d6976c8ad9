// Drawing with SDL_Renderer, SDL2_image and SDL2_ttf.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/PictureSize.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/PictureCache.h"

namespace platform {

namespace {

// Largest side of a picture we rasterise; beyond it the scale is lowered.
constexpr int kMaxPictureSide = 8192;

Uint8 Channel(float v)
{
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const ColorF& c)
{
    return SDL_Color { Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a) };
}

// Whether the file's text has an <svg element near its top. SDL_image keeps (leaks) what it parsed of a
// file that holds no picture, so such a file is refused before it gets there.
bool HasSvgRoot(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head.find("<svg") != std::string::npos;
}

} // namespace

int SdlRenderer::FontPixels(float size)
{
    if (!(size > 0)) return 1;
    const float clamped = std::min(size, 1000.0f);
    if (clamped <= 24) return std::max(1, static_cast<int>(std::lround(clamped)));
    if (clamped <= 64) return 2 * static_cast<int>(std::lround(clamped / 2));
    return 4 * static_cast<int>(std::lround(clamped / 4));
}

SdlRenderer::SdlRenderer(SdlWindow& window, const SdlRendererOptions& options)
    : window_(window)
    , renderer_(window.NativeRenderer())
    , options_(options)
{
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        spdlog::warn("SDL_image has no PNG support: {}", IMG_GetError());
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) spdlog::error("Cannot start SDL_ttf, no text will be drawn: {}", TTF_GetError());
    fontPath_ = options_.fontPath.empty() ? FontFinder::Find() : options_.fontPath;
    if (fontPath_.empty())
        spdlog::error("No font found through fontconfig, no text will be drawn");
    else
        spdlog::info("UI font {}", fontPath_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    preparer_ = std::make_unique<PicturePreparer>(
        [this](const std::string& path, float pixelScale) {
            int w = 0, h = 0;
            SDL_Surface* surface = LoadSurface(path, pixelScale, w, h);
            ++picturesMade_;
            return surface;
        },
        options_.prepareInBackground);
}

SdlRenderer::~SdlRenderer()
{
    preparer_.reset(); // the thread stops before anything it uses goes
    for (auto& line : textLru_) SDL_DestroyTexture(line.texture);
    for (auto& [id, texture] : textures_)
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (ttfReady_) TTF_Quit();
    IMG_Quit();
}

SDL_Surface* SdlRenderer::LoadSurface(const std::string& path, float pixelScale, int& width, int& height)
{
    if (!IsSvgPath(path)) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (surface) {
            width = surface->w;
            height = surface->h;
        }
        return surface;
    }

    auto own = ReadPictureSize(path);
    PictureCache* cache = PictureCache::Current();
    auto rasterise = [&](int w, int h) -> SDL_Surface* {
        // A size the file must tell first (0 × 0) is not kept between runs.
        const bool sized = w > 0 && h > 0;
        if (cache && sized)
            if (SDL_Surface* kept = cache->Read(path, w, h)) return kept;
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return nullptr;
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, w, h);
        SDL_RWclose(file);
        if (cache && sized && surface) cache->Write(path, surface);
        return surface;
    };
    if (!own) {
        if (!HasSvgRoot(path)) {
            SDL_SetError("not an SVG picture");
            return nullptr;
        }
        // No readable width and height: let the rasteriser find the size, then redo it scaled.
        SDL_Surface* natural = rasterise(0, 0);
        if (!natural) return nullptr;
        own = Resolution { natural->w, natural->h };
        if (pixelScale == 1.0f) {
            width = natural->w;
            height = natural->h;
            return natural;
        }
        SDL_FreeSurface(natural);
    }
    width = own->width;
    height = own->height;
    const float longest = static_cast<float>(std::max(own->width, own->height));
    const float scale = std::min(pixelScale, kMaxPictureSide / std::max(1.0f, longest));
    return rasterise(std::max(1, static_cast<int>(std::ceil(own->width * scale))),
        std::max(1, static_cast<int>(std::ceil(own->height * scale))));
}

SDL_Texture* SdlRenderer::MakeTexture(SDL_Surface* surface, const std::string& path)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        spdlog::error("Cannot make a texture of {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

TextureId SdlRenderer::LoadTexture(const std::string& path, float pixelScale, int& width, int& height)
{
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1;
    const auto key = std::make_pair(path, pixelScale);
    auto it = loaded_.find(key);
    if (it == loaded_.end()) {
        Loaded entry { 0, 0, 0 };
        if (auto own = ReadPictureSize(path); own && own->width > 0 && own->height > 0) {
            // Registered now, made ahead or when first drawn.
            entry = { nextId_++, own->width, own->height };
            textures_[entry.id] = Texture { nullptr, path, pixelScale };
            const double scale = IsSvgPath(path) ? pixelScale : 1.0;
            if (static_cast<double>(own->width) * own->height * scale * scale <= options_.prepareAheadPixels)
                preparer_->Queue(entry.id, path, pixelScale);
        } else {
            int w = 0, h = 0;
            SDL_Surface* surface = LoadSurface(path, pixelScale, w, h);
            ++picturesMade_;
            if (!surface) {
                spdlog::error("Cannot load the picture {}: {}", path, IMG_GetError());
            } else {
                if (SDL_Texture* texture = MakeTexture(surface, path)) {
                    entry = { nextId_++, w, h };
                    textures_[entry.id] = Texture { texture, path, pixelScale };
                }
                SDL_FreeSurface(surface);
            }
        }
        it = loaded_.emplace(key, entry).first;
    }
    width = it->second.width;
    height = it->second.height;
    return it->second.id;
}

SDL_Texture* SdlRenderer::Made(TextureId id, Texture& texture)
{
    if (texture.texture || texture.failed) return texture.texture;
    bool made = false;
    SDL_Surface* surface = preparer_->Take(id, made);
    if (!made) {
        int w = 0, h = 0;
        surface = LoadSurface(texture.path, texture.pixelScale, w, h);
        ++picturesMade_;
    }
    if (surface) {
        texture.texture = MakeTexture(surface, texture.path);
        SDL_FreeSurface(surface);
    } else {
        spdlog::error("Cannot load the picture {}", texture.path);
    }
    texture.failed = texture.texture == nullptr;
    return texture.texture;
}

void SdlRenderer::BeginFrame(ColorF clear)
{
    if (inFrame_) EndFrame(); // an unfinished frame is shown rather than mixed into the next
    inFrame_ = true;
    frame_.clear();
    clear_ = clear;
}

void SdlRenderer::DrawQuad(const Quad& quad)
{
    if (!inFrame_ || !(quad.width > 0) || !(quad.height > 0)) return;
    frame_.push_back(Command { false, quad, {} });
}

void SdlRenderer::DrawText(const TextRun& run)
{
    if (!inFrame_ || run.text.empty() || !(run.size > 0)) return;
    frame_.push_back(Command { true, {}, run });
}

void SdlRenderer::Replay(const std::vector<Command>& commands, ColorF clear, int width, int height)
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    const SDL_Color c = ToSdl(clear);
    const SDL_Rect whole { 0, 0, width, height };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Command& command : commands) {
        if (command.text)
            RenderText(command.run);
        else
            RenderQuad(command.quad);
    }
    ClearClip();
}

bool SdlRenderer::ApplyClip(bool clip, const RectF& rect)
{
    if (!clip) {
        ClearClip();
        return true;
    }
    const long x0 = std::lround(rect.x), y0 = std::lround(rect.y);
    const long x1 = std::lround(rect.x + rect.w), y1 = std::lround(rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect r { static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
        static_cast<int>(y1 - y0) };
    // Runs of draws under one clip (a scrolled list) keep it without a state change each.
    if (clipping_ && SDL_RectEquals(&r, &clipRect_)) return true;
    SDL_RenderSetClipRect(renderer_, &r);
    clipping_ = true;
    clipRect_ = r;
    return true;
}

void SdlRenderer::ClearClip()
{
    if (!clipping_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
}

void SdlRenderer::RenderQuad(const Quad& quad)
{
    SDL_Texture* texture = nullptr;
    if (quad.texture != 0) {
        auto it = textures_.find(quad.texture);
        if (it == textures_.end()) return;
        texture = Made(it->first, it->second);
        if (!texture) return;
    }
    if (!ApplyClip(quad.clip, quad.clipRect)) return;

    // Corners about the centre, turned counter-clockwise as seen on screen (y grows downwards).
    const float radians = quad.rotation * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float hw = quad.width / 2, hh = quad.height / 2;
    const float local[4][2] = { { -hw, -hh }, { hw, -hh }, { hw, hh }, { -hw, hh } };
    const float u0 = quad.source.x, v0 = quad.source.y;
    const float u1 = quad.source.x + quad.source.w, v1 = quad.source.y + quad.source.h;
    const float uv[4][2] = { { u0, v0 }, { u1, v0 }, { u1, v1 }, { u0, v1 } };
    const SDL_Color color = ToSdl(quad.color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float x = local[i][0], y = local[i][1];
        vertices[i].position = SDL_FPoint { quad.centerX + x * cs + y * sn, quad.centerY - x * sn + y * cs };
        vertices[i].color = color;
        vertices[i].tex_coord = SDL_FPoint { uv[i][0], uv[i][1] };
    }
    static const int indices[6] = { 0, 1, 2, 0, 2, 3 };
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

TTF_Font* SdlRenderer::Font(int pixels, int outline)
{
    if (!ttfReady_ || fontPath_.empty()) return nullptr;
    const auto key = std::make_pair(pixels, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = ++fontClock_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
    if (!font) {
        if (!fontMissingLogged_) spdlog::error("Cannot open the font {}: {}", fontPath_, TTF_GetError());
        fontMissingLogged_ = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_.emplace(key, OpenFont { font, ++fontClock_ });
    return font;
}

const SdlRenderer::Line* SdlRenderer::RenderedLine(const std::string& text, int pixels, int outline)
{
    std::string key = std::to_string(pixels) + '/' + std::to_string(outline) + '/' + text;
    auto found = textIndex_.find(key);
    if (found != textIndex_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, found->second);
        return &*found->second;
    }
    TTF_Font* font = Font(pixels, outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    textLru_.push_front(Line { key, texture, w, h, bytes });
    textIndex_[std::move(key)] = textLru_.begin();
    textBytes_ += bytes;
    // Evict from the cold end, always keeping the line just made.
    while (textLru_.size() > 1
        && (textLru_.size() > options_.textCacheEntries || textBytes_ > options_.textCacheBytes)) {
        Line& cold = textLru_.back();
        SDL_DestroyTexture(cold.texture);
        textBytes_ -= cold.bytes;
        textIndex_.erase(cold.key);
        textLru_.pop_back();
    }
    return &textLru_.front();
}

float SdlRenderer::MeasureText(const std::string& utf8, float size)
{
    if (utf8.empty()) return 0;
    const int pixels = FontPixels(size);
    TTF_Font* font = Font(pixels, 0);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        // Without a font, half an em per character keeps layouts from collapsing.
        size_t characters = 0;
        for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
        return 0.5f * size * static_cast<float>(characters);
    }
    return static_cast<float>(w) * size / static_cast<float>(pixels);
}

void SdlRenderer::RenderText(const TextRun& run)
{
    const int pixels = FontPixels(run.size);
    const float stretch = run.size / static_cast<float>(pixels);
    const Line* fill = RenderedLine(run.text, pixels, 0);
    if (!fill) return;
    // Copy what is needed before the outline's line may push this one out of the cache.
    SDL_Texture* fillTexture = fill->texture;
    const float fillW = fill->width * stretch, fillH = fill->height * stretch;
    if (!ApplyClip(run.clip, run.clipRect)) return;

    if (run.outline) {
        const int outline = std::clamp(static_cast<int>(std::lround(run.outlineWidth / stretch)), 1, 16);
        if (const Line* ring = RenderedLine(run.text, pixels, outline)) {
            // The outlined glyphs sit `outline` pixels in from the corner of their larger picture.
            const SDL_Color c = ToSdl(run.outlineColor);
            SDL_SetTextureColorMod(ring->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(ring->texture, c.a);
            const float o = outline * stretch;
            const SDL_FRect at { run.x - o, run.baselineY - o, ring->width * stretch,
                ring->height * stretch };
            SDL_RenderCopyF(renderer_, ring->texture, nullptr, &at);
            // The fill's texture may have been evicted by the ring in a tiny cache; fetch it again.
            fill = RenderedLine(run.text, pixels, 0);
            if (!fill) return;
            fillTexture = fill->texture;
        }
    }
    const SDL_Color c = ToSdl(run.color);
    SDL_SetTextureColorMod(fillTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(fillTexture, c.a);
    const SDL_FRect at { run.x, run.baselineY, fillW, fillH };
    SDL_RenderCopyF(renderer_, fillTexture, nullptr, &at);
}

void SdlRenderer::EndFrame()
{
    if (!inFrame_) return;
    inFrame_ = false;
    const SDL_Rect area = window_.Letterbox();
    // Anything the window lost (uncovered, resized) is drawn again even when the picture is the same.
    const bool lost = window_.TakeRedrawRequest();
    if (haveFrame_ && !lost && SDL_RectEquals(&area, &shownArea_) && clear_ == shownClear_
        && frame_ == shown_) {
        // Nothing to draw: time to make a picture ahead where there is no thread for it.
        if (!preparer_->Background()) preparer_->Step();
        return;
    }

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    // The bars around the phone area are black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (area.w > 0 && area.h > 0) {
        SDL_RenderSetViewport(renderer_, &area);
        Replay(frame_, clear_, area.w, area.h);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    SDL_RenderPresent(renderer_);
    ++presented_;
    shown_.swap(frame_);
    shownClear_ = clear_;
    shownArea_ = area;
    haveFrame_ = true;
}

bool SdlRenderer::SaveScreenshot(const std::string& path)
{
    if (inFrame_) {
        spdlog::warn("A screenshot was asked for in the middle of a frame; none written");
        return false;
    }
    if (!haveFrame_ || shownArea_.w <= 0 || shownArea_.h <= 0) {
        spdlog::warn("No frame has been drawn yet; no screenshot written");
        return false;
    }
    const int w = shownArea_.w, h = shownArea_.h;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        spdlog::error("No picture of the last frame: {}", SDL_GetError());
        return false;
    }
    // The frame on screen is drawn again into a texture of its own size, or, where the renderer
    // cannot draw into textures, into the window's back buffer, which the next presented frame
    // overwrites whole.
    SDL_Texture* target = SDL_RenderTargetSupported(renderer_)
        ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
        : nullptr;
    int read = -1;
    if (target) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetViewport(renderer_, nullptr);
        Replay(shown_, shownClear_, w, h);
        read = SDL_RenderReadPixels(
            renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, &shownArea_);
        Replay(shown_, shownClear_, w, h);
        // No rectangle reads the viewport, which is the area.
        read = SDL_RenderReadPixels(
            renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    if (read != 0) {
        spdlog::error("Cannot read the frame back: {}", SDL_GetError());
        SDL_FreeSurface(picture);
        return false;
    }
    // A BMP is written as it is, without compressing: the tests that look at many frames ask for it.
    const bool bmp = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".bmp") == 0;
    const bool saved = (bmp ? SDL_SaveBMP(picture, path.c_str()) : IMG_SavePNG(picture, path.c_str())) == 0;
    if (!saved) spdlog::error("Cannot write the screenshot {}: {}", path, SDL_GetError());
    SDL_FreeSurface(picture);
    return saved;
}

} // namespace platform
