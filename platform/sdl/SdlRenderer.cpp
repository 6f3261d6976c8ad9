// Drawing with SDL_Renderer, SDL2_image and SDL2_ttf.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/PictureSize.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/StretchedCopy.h"

namespace platform {

namespace {

// Pictures of at least this many pixels drawn at their own size are sampled without smoothing.
constexpr int kNearestPixels = 256 * 256;

// A picture drawn stretched or tinted over at least this many pixels where it first appears waits
// for its copy: drawn without it, a faded panel of the whole screen costs the software renderer 15 ms.
constexpr long kWaitForCopyPixels = 512 * 512;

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

// Smoothed sampling of a picture drawn upright at its own pixel size on whole pixels gives the very
// pixels nearest sampling does, at about half the cost in a software GPU (llvmpipe); anything
// stretched, turned or between pixels keeps it.
void ChooseSampling(SDL_Texture* texture, float x, float y, float w, float h, float texW, float texH)
{
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.001f; };
    const bool exact = std::abs(w - texW) < 0.001f && std::abs(h - texH) < 0.001f && whole(x) && whole(y);
    SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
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
    // The software renderer shifts where a scaled picture is sampled when a clip cuts it, so its parts
    // are widened until no such draw crosses their edges; GPU renderers clip pixel for pixel.
    SDL_RendererInfo info {};
    const bool software
        = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
    clipsExactly_ = !software && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (software && CanvasFormat() == SDL_GetWindowPixelFormat(window_.NativeWindow()))
        fills_ = std::make_unique<SolidFills>(renderer_, CanvasFormat());
    preparer_ = std::make_unique<PicturePreparer>(
        [this](const std::string& path, float pixelScale) {
            int w = 0, h = 0;
            SDL_Surface* surface = LoadSurface(path, pixelScale, w, h);
            ++picturesMade_;
            return surface;
        },
        options_.prepareInBackground ? std::max(1, options_.prepareThreads) : 0);
    if (!clipsExactly_ && options_.prepareInBackground) {
        copier_ = std::make_unique<PicturePreparer>(
            [](const std::string&, float) -> SDL_Surface* { return nullptr; }, 1);
        if (!copier_->Background()) copier_.reset();
    }
}

SdlRenderer::~SdlRenderer()
{
    preparer_.reset(); // the threads stop before anything they use goes
    copier_.reset();
    for (auto& line : textLru_) SDL_DestroyTexture(line.texture);
    for (auto& [id, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
        if (texture.stretched) SDL_DestroyTexture(texture.stretched);
    }
    for (auto& [id, layer] : layers_) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        if (layer.partial) SDL_DestroyTexture(layer.partial);
    }
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (ttfReady_) TTF_Quit();
    IMG_Quit();
}

namespace {

// Marks a picture with no transparent pixel by taking blending off it, so its draws at full opacity copy
// it instead of blending it (the software renderer copies a full-window picture in less than half the
// time it blends one).
void MarkOpaque(SDL_Surface* surface)
{
    if (!surface || !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->BytesPerPixel != 4)
        return;
    const Uint32 alpha = surface->format->Amask;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels)
            + static_cast<size_t>(surface->pitch) * static_cast<size_t>(y));
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & alpha) != alpha) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (opaque) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
}

bool IsOpaque(SDL_Surface* surface)
{
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return surface && SDL_GetSurfaceBlendMode(surface, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

} // namespace

SDL_Surface* SdlRenderer::LoadSurface(const std::string& path, float pixelScale, int& width, int& height)
{
    SDL_Surface* surface = LoadPicture(path, pixelScale, width, height);
    MarkOpaque(surface);
    return surface;
}

SDL_Surface* SdlRenderer::LoadPicture(const std::string& path, float pixelScale, int& width, int& height)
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
            Texture& registered = textures_[entry.id] = Texture { nullptr, path, pixelScale };
            const double scale = IsSvgPath(path) ? pixelScale : 1.0;
            registered.pixels = static_cast<double>(own->width) * own->height * scale * scale;
            if (registered.pixels <= options_.prepareAheadPixels) {
                preparer_->Queue(entry.id, path, pixelScale, true);
                textures_[entry.id].asked = true;
            }
        } else {
            int w = 0, h = 0;
            SDL_Surface* surface = LoadSurface(path, pixelScale, w, h);
            ++picturesMade_;
            if (!surface) {
                spdlog::error("Cannot load the picture {}: {}", path, IMG_GetError());
            } else {
                if (SDL_Texture* texture = MakeTexture(surface, path)) {
                    entry = { nextId_++, w, h };
                    Texture& made = textures_[entry.id] = Texture { texture, path, pixelScale };
                    made.width = surface->w;
                    made.height = surface->h;
                    made.opaque = IsOpaque(surface);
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

void SdlRenderer::Upload(Texture& texture, SDL_Surface* surface)
{
    if (texture.texture) {
        // Made meanwhile another way (for a screenshot): the one made twice goes.
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    if (surface) {
        MakeRoom(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
        texture.width = surface->w;
        texture.height = surface->h;
        texture.opaque = IsOpaque(surface);
        texture.texture = MakeTexture(surface, texture.path);
        if (texture.texture) {
            texture.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
            texture.shown = framesEnded_;
            texture.drawnItself = framesEnded_;
            textureBytes_ += texture.bytes;
        }
        SDL_FreeSurface(surface);
    } else {
        spdlog::error("Cannot load the picture {}", texture.path);
    }
    texture.failed = texture.texture == nullptr;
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
        if (!forcing_) ++madeInFrames_;
    }
    Upload(texture, surface);
    return texture.texture;
}

bool SdlRenderer::Ready(const std::vector<Command>& commands, bool force, std::vector<int>& missing,
    bool leaveLarge, size_t ownDraws)
{
    missing.clear();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 deadline = start
        + static_cast<Uint64>(
            options_.frameWorkMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
    bool uploaded = false, rendered = false, copying = false;
    // Room made for a picture never takes one of these (a layer's draws among them).
    readying_ = &commands;
    struct Done {
        const std::vector<Command>*& readying;
        ~Done() { readying = nullptr; }
    } done { readying_ };
    if (!force) ReceiveCopies(receivedCopies_);
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        // A layer's draws are made once into its picture: no frame waits for their copies.
        const bool mayWait = !force && i < ownDraws;
        if (command.text) {
            const TextRun& run = command.run;
            const int pixels = command.linePixels;
            const std::string key = LineKey(pixels, 0, run.text);
            if (auto found = textIndex_.find(key); found != textIndex_.end()) {
                textLru_.splice(textLru_.begin(), textLru_, found->second);
                found->second->frame = framesEnded_;
                continue;
            }
            // At least one new line a frame, then as long as the frame's time lasts.
            if (!force && rendered && SDL_GetPerformanceCounter() > deadline) {
                missing.clear(); // whatever pictures wait, the frame waits for its text
                return false;
            }
            // A line that cannot be made (no font) draws nothing and costs no time.
            if (!RenderedLine(run.text, pixels, 0)) continue;
            if (run.outline) RenderedLine(run.text, pixels, command.outlinePixels);
            rendered = true;
            continue;
        }
        if (command.quad.texture == 0) continue;
        if (!missing.empty() && missing.back() == command.quad.texture) continue; // a run of one picture
        auto it = textures_.find(command.quad.texture);
        if (it == textures_.end()) continue;
        Texture& texture = it->second;
        if (texture.texture || texture.failed || UsesCopy(command.quad, texture)) {
            if (mayWait && WaitsForCopy(it->first, command.quad, texture)) copying = true;
            if (!force && i >= ownDraws) AskLayerCopy(it->first, command.quad, texture);
            continue;
        }
        if (!force && uploaded && SDL_GetPerformanceCounter() > deadline) {
            missing.push_back(it->first);
            continue;
        }
        SDL_Surface* surface = nullptr;
        if (preparer_->TakeReady(it->first, surface)) {
            Upload(texture, surface);
            uploaded = true;
            if (mayWait && WaitsForCopy(it->first, command.quad, texture)) copying = true;
            if (!force && i >= ownDraws) AskLayerCopy(it->first, command.quad, texture);
            continue;
        }
        if (!texture.asked) {
            MakeRoom(static_cast<size_t>(texture.pixels) * 4);
            preparer_->Queue(it->first, texture.path, texture.pixelScale);
            texture.asked = true;
        }
        missing.push_back(it->first);
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    // Pictures made for frames that no longer draw them wait packed.
    if (!forcing_) preparer_->Want(missing);
    if (missing.empty()) return !copying;
    preparer_->Hurry(missing);
    if (force) {
        // The preparing threads make them from the front while this thread makes them from the back.
        std::vector<int> left;
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            Texture& texture = textures_[*it];
            if (leaveLarge && texture.pixels > static_cast<double>(options_.prepareAheadPixels))
                left.push_back(*it);
            else
                Made(*it, texture);
        }
        std::sort(left.begin(), left.end());
        missing.swap(left);
        return true;
    }
    // Without threads nothing makes them unless this frame does: one picture a frame.
    if (!preparer_->Background()) preparer_->Step();
    return false;
}

void SdlRenderer::UploadReady(Uint64 deadline)
{
    // Those kept packed stay so until a frame draws them, but for those the frame on screen lacks.
    std::vector<int> ready = preparer_->ReadyKeys(false);
    for (int id : shownMissing_) ready.push_back(id);
    for (int id : ready) {
        if (SDL_GetPerformanceCounter() > deadline) return;
        auto it = textures_.find(id);
        SDL_Surface* surface = nullptr;
        if (it == textures_.end() || !preparer_->TakeReady(id, surface)) continue;
        Upload(it->second, surface);
    }
}

void SdlRenderer::BeginFrame(ColorF clear)
{
    if (inFrame_) EndFrame(); // an unfinished frame is shown rather than mixed into the next
    inFrame_ = true;
    inLayer_ = false;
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

namespace {

// A rectangle scaled about a pivot, as the object's scale moves what is inside it.
RectF ScaledRect(const RectF& r, float px, float py, float sx, float sy)
{
    return RectF { px + (r.x - px) * sx, py + (r.y - py) * sy, r.w * sx, r.h * sy };
}

// SDL blends into a picture that starts transparent so that its colours come out multiplied by
// their coverage; drawn blended again they would be darkened twice at soft edges. Divided back. And a
// stretch blends a pixel with its clear neighbours' colours, not only their transparency: those take
// the colour of a neighbour that shows, so the edge does not darken towards black.
void Unpremultiply(SDL_Surface* surface)
{
    const int w = surface->w, h = surface->h;
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    };
    for (int y = 0; y < h; ++y) {
        Uint32* pixels = row(y);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = pixels[x];
            const Uint32 a = p >> 24;
            if (a == 255 || a == 0) continue;
            auto channel = [&](int shift) {
                const Uint32 c = (p >> shift) & 0xff;
                return std::min<Uint32>(255, (c * 255 + a / 2) / a) << shift;
            };
            pixels[x] = a << 24 | channel(16) | channel(8) | channel(0);
        }
    }
    for (int y = 0; y < h; ++y) {
        Uint32* pixels = row(y);
        for (int x = 0; x < w; ++x) {
            if (pixels[x] >> 24 != 0) continue;
            Uint32 best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (y + dy < 0 || y + dy >= h || x + dx < 0 || x + dx >= w) continue;
                    const Uint32 n = row(y + dy)[x + dx];
                    if (n >> 24 > best >> 24) best = n;
                }
            pixels[x] = best & 0x00ffffffu;
        }
    }
}

} // namespace

bool SdlRenderer::BeginLayer(
    std::uintptr_t key, float pivotX, float pivotY, float scaleX, float scaleY, float alpha)
{
    // Only the software renderer pays for stretching each picture; one layer at a time.
    if (!inFrame_ || inLayer_ || clipsExactly_ || canvasFailed_ || !SDL_RenderTargetSupported(renderer_)
        || !(scaleX > 0) || !(scaleY > 0) || !std::isfinite(pivotX + pivotY + scaleX + scaleY + alpha))
        return false;
    inLayer_ = true;
    layerStart_ = frame_.size();
    layerKey_ = key;
    layerPivotX_ = pivotX;
    layerPivotY_ = pivotY;
    layerScaleX_ = scaleX;
    layerScaleY_ = scaleY;
    layerAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    return true;
}

void SdlRenderer::EndLayer()
{
    if (!inLayer_) return;
    inLayer_ = false;
    std::vector<Command> commands(frame_.begin() + static_cast<std::ptrdiff_t>(layerStart_), frame_.end());
    frame_.resize(layerStart_);
    if (commands.empty()) return;
    // At rest a text keeps its size: each is drawn from its own line.
    for (Command& command : commands)
        if (command.text) {
            command.linePixels = FontPixels(command.run.size);
            command.outlinePixels = command.run.outline ? OutlinePixels(command.run, command.linePixels) : 0;
        }
    const float px = layerPivotX_, py = layerPivotY_, sx = layerScaleX_, sy = layerScaleY_;
    const unsigned long frame = framesEnded_ + 1; // the number this frame gets when it ends
    LayerDraws& last = layerDraws_[layerKey_];
    bool changing = false;
    if (last.asked == 0 || !(last.commands == commands)) {
        // Draws that change frame after frame (a number counting in a growing dialog) would make a
        // new picture each frame, dearer than drawing them stretched.
        changing = last.asked != 0 && last.changed + 1 >= frame;
        last.commands = commands;
        last.changed = frame;
    }
    last.asked = frame;
    int id = 0;
    SDL_Rect box { 0, 0, 0, 0 };
    if (!changing) {
        for (auto& [layerId, layer] : layers_)
            if (layer.key == layerKey_ && layer.commands == commands) {
                id = layerId;
                break;
            }
        // Its pictures not made yet are waited for as the frame's own are; once the frame has waited
        // long enough, it is drawn as it is, without them. So are draws too large for one picture.
        const bool waitedLong = heldSince_ != 0
            && static_cast<double>(SDL_GetPerformanceCounter() - heldSince_) * 1000.0
                    / static_cast<double>(SDL_GetPerformanceFrequency())
                >= options_.maxHoldMs;
        if (id == 0 && (!waitedLong || PicturesMade(commands)) && LayerBox(commands, box)) {
            id = nextLayerId_--;
            Layer& layer = layers_[id];
            layer.key = layerKey_;
            layer.commands = std::move(commands);
            layer.box = box;
        }
    }
    if (id == 0) {
        // Drawn scaled and faded as the object's own scale and fading would have drawn them.
        for (Command command : commands) {
            if (command.text) {
                TextRun& run = command.run;
                run.color.a *= layerAlpha_;
                run.outlineColor.a *= layerAlpha_;
                run.x = px + (run.x - px) * sx;
                run.baselineY = py + (run.baselineY - py) * sy;
                run.size *= sy;
                run.clipRect = ScaledRect(run.clipRect, px, py, sx, sy);
            } else {
                Quad& quad = command.quad;
                quad.color.a *= layerAlpha_;
                quad.centerX = px + (quad.centerX - px) * sx;
                quad.centerY = py + (quad.centerY - py) * sy;
                quad.width *= sx;
                quad.height *= sy;
                quad.clipRect = ScaledRect(quad.clipRect, px, py, sx, sy);
            }
            frame_.push_back(std::move(command));
        }
        return;
    }
    const Layer& layer = layers_[id];
    Quad quad;
    quad.texture = id;
    const float w = static_cast<float>(layer.box.w), h = static_cast<float>(layer.box.h);
    quad.centerX = px + (static_cast<float>(layer.box.x) + w / 2 - px) * sx;
    quad.centerY = py + (static_cast<float>(layer.box.y) + h / 2 - py) * sy;
    quad.width = w * sx;
    quad.height = h * sy;
    quad.color.a = layerAlpha_;
    frame_.push_back(Command { false, quad, {} });
}

bool SdlRenderer::LayerBox(const std::vector<Command>& commands, SDL_Rect& box)
{
    bool any = false;
    for (const Command& command : commands) {
        SDL_Rect r { 0, 0, 0, 0 };
        if (command.text) {
            // Measured, not rendered: the line is rendered when the layer is made, in the frame's time.
            const TextRun& run = command.run;
            TTF_Font* font = Font(command.linePixels, 0);
            int w = 0, h = 0;
            if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) continue;
            const float stretch = run.size / static_cast<float>(command.linePixels);
            const float o = static_cast<float>(command.outlinePixels) * stretch + 2;
            RectF at { run.x - o, run.baselineY - o, static_cast<float>(w) * stretch + 2 * o,
                static_cast<float>(h) * stretch + 2 * o };
            Command measured;
            measured.quad.centerX = at.x + at.w / 2;
            measured.quad.centerY = at.y + at.h / 2;
            measured.quad.width = at.w;
            measured.quad.height = at.h;
            measured.quad.clip = run.clip;
            measured.quad.clipRect = run.clipRect;
            r = Bounds(measured);
        } else {
            r = Bounds(command);
        }
        if (r.w <= 0 || r.h <= 0) continue;
        if (!any) box = r;
        SDL_UnionRect(&box, &r, &box);
        any = true;
    }
    // A layer larger than the phone area half again costs more than it saves.
    const long long phone = static_cast<long long>(window_.Letterbox().w) * window_.Letterbox().h;
    return any && box.w <= kMaxPictureSide && box.h <= kMaxPictureSide
        && static_cast<long long>(box.w) * box.h <= phone * 3 / 2;
}

bool SdlRenderer::PicturesMade(const std::vector<Command>& commands) const
{
    for (const Command& command : commands) {
        if (command.text || command.quad.texture == 0) continue;
        auto it = textures_.find(command.quad.texture);
        if (it == textures_.end()) continue;
        const Texture& texture = it->second;
        if (!texture.texture && !texture.failed && !UsesCopy(command.quad, texture)) return false;
    }
    return true;
}

std::unique_ptr<std::vector<SdlRenderer::Command>> SdlRenderer::WithUnmadeLayers(
    const std::vector<Command>& commands) const
{
    std::unique_ptr<std::vector<Command>> all;
    for (const Command& command : commands) {
        if (command.text || command.quad.texture >= 0) continue;
        auto it = layers_.find(command.quad.texture);
        if (it == layers_.end() || it->second.texture) continue;
        if (!all) all = std::make_unique<std::vector<Command>>(commands);
        all->insert(all->end(), it->second.commands.begin(), it->second.commands.end());
    }
    return all;
}

void SdlRenderer::MakeLayers(const std::vector<Command>& commands, Uint64 deadline)
{
    for (const Command& command : commands) {
        if (command.text || command.quad.texture >= 0) continue;
        auto it = layers_.find(command.quad.texture);
        // One whose pictures are still missing is made when they are.
        if (it != layers_.end() && !it->second.texture && PicturesMade(it->second.commands))
            MakeLayer(it->second, deadline);
    }
}

void SdlRenderer::MakeLayer(Layer& layer, Uint64 deadline)
{
    const SDL_Rect box = layer.box;
    const bool begun = layer.partial != nullptr;
    if (!begun) {
        layer.partial
            = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        layer.drawn = 0;
    }
    SDL_Texture* picture = layer.partial;
    if (!picture || SDL_SetRenderTarget(renderer_, picture) != 0) {
        spdlog::warn("A layer could not be made, drawn without it: {}", SDL_GetError());
        if (picture) SDL_DestroyTexture(picture);
        layer.partial = nullptr;
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    if (!begun) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int targetW = targetW_, targetH = targetH_;
    const bool drawing = drawing_;
    targetW_ = box.w;
    targetH_ = box.h;
    drawing_ = true;
    inLayerPicture_ = true;
    const float dx = static_cast<float>(-box.x), dy = static_cast<float>(-box.y);
    // With a deadline, at least one draw, then the others while its time lasts: the rest in the next
    // frames (a large stretched picture alone takes most of a frame).
    const size_t from = layer.drawn;
    for (; layer.drawn < layer.commands.size(); ++layer.drawn) {
        if (deadline != 0 && layer.drawn > from && SDL_GetPerformanceCounter() > deadline) break;
        Command command = layer.commands[layer.drawn];
        if (command.text) {
            command.run.x += dx;
            command.run.baselineY += dy;
            command.run.clipRect.x += dx;
            command.run.clipRect.y += dy;
            RenderText(command);
        } else {
            command.quad.centerX += dx;
            command.quad.centerY += dy;
            command.quad.clipRect.x += dx;
            command.quad.clipRect.y += dy;
            RenderQuad(command.quad);
        }
    }
    ClearClip();
    inLayerPicture_ = false;
    drawing_ = drawing;
    targetW_ = targetW;
    targetH_ = targetH;
    if (layer.drawn < layer.commands.size()) {
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    layer.partial = nullptr;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool read = pixels
        && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch)
            == 0;
    if (read) {
        Unpremultiply(pixels);
        SDL_UpdateTexture(picture, nullptr, pixels->pixels, pixels->pitch);
    }
    if (pixels) SDL_FreeSurface(pixels);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) {
        spdlog::warn("A layer could not be read back, drawn without it: {}", SDL_GetError());
        SDL_DestroyTexture(picture);
        return;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    layer.texture = picture;
    ++layersMade_;
}

void SdlRenderer::DropUnusedLayers()
{
    std::vector<int> used;
    for (const auto* frame : { &shown_, &held_ })
        for (const Command& command : *frame)
            if (!command.text && command.quad.texture < 0) used.push_back(command.quad.texture);
    std::sort(used.begin(), used.end());
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (std::binary_search(used.begin(), used.end(), it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.partial) SDL_DestroyTexture(it->second.partial);
        it = layers_.erase(it);
    }
    // An object drawn as one in this frame or the last one may be again in the next.
    std::erase_if(layerDraws_, [&](const auto& entry) { return entry.second.asked + 1 < framesEnded_; });
}

void SdlRenderer::Replay(const std::vector<Command>& commands, ColorF clear, int width, int height)
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    targetW_ = width;
    targetH_ = height;
    const SDL_Color c = ToSdl(clear);
    const SDL_Rect whole { 0, 0, width, height };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Command& command : commands) {
        if (command.text)
            RenderText(command);
        else
            RenderQuad(command.quad);
    }
    ClearClip();
}

bool SdlRenderer::ApplyClip(bool clip, const RectF& rect)
{
    if (!clip && !limited_) {
        ClearClip();
        return true;
    }
    SDL_Rect r = limit_;
    if (clip) {
        const long x0 = std::lround(rect.x), y0 = std::lround(rect.y);
        const long x1 = std::lround(rect.x + rect.w), y1 = std::lround(rect.y + rect.h);
        if (x1 <= x0 || y1 <= y0) return false;
        r = SDL_Rect { static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0) };
        if (limited_ && !SDL_IntersectRect(&r, &limit_, &r)) return false;
    }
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
    // Fully faded out (the end of a fade): it would blend the whole of its place for nothing.
    if (Channel(quad.color.a) == 0) return;
    SDL_Texture* texture = nullptr;
    bool fromCopy = false; // the copy holds the draw's size, colour and fading already
    if (quad.texture < 0) {
        // A layer: its picture drawn as a picture is, stretched.
        auto it = layers_.find(quad.texture);
        if (it == layers_.end() || !it->second.texture) return;
        texture = it->second.texture;
        ChooseSampling(texture, quad.centerX - quad.width / 2, quad.centerY - quad.height / 2, quad.width,
            quad.height, static_cast<float>(it->second.box.w), static_cast<float>(it->second.box.h));
    } else if (quad.texture != 0) {
        auto it = textures_.find(quad.texture);
        if (it == textures_.end()) return;
        fromCopy = UsesCopy(quad, it->second);
        if (fromCopy) {
            texture = it->second.stretched; // the picture's own pixels may have gone
        } else {
            // In a frame, a picture still being made is drawn in when it arrives.
            if (drawing_ && !it->second.texture) return;
            texture = Made(it->first, it->second);
            if (!texture) return;
        }
        // Parts of a picture (nine slices, fills) keep smoothing: it reaches past the part's edge.
        // Small pictures keep it too: the time is in the large ones.
        SDL_SetTextureBlendMode(texture,
            it->second.opaque && Channel(quad.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (fromCopy)
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest); // drawn pixel for pixel
        else if (std::fmod(quad.rotation, 360.0f) == 0 && quad.source == RectF { 0, 0, 1, 1 }
            && it->second.width * it->second.height >= kNearestPixels)
            ChooseSampling(texture, quad.centerX - quad.width / 2, quad.centerY - quad.height / 2, quad.width,
                quad.height, quad.source.w * static_cast<float>(it->second.width),
                quad.source.h * static_cast<float>(it->second.height));
        else
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (!ApplyClip(quad.clip, quad.clipRect)) return;

    // Corners about the centre, turned counter-clockwise as seen on screen (y grows downwards).
    const float radians = quad.rotation * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    float centerX = quad.centerX, centerY = quad.centerY;
    float hw = quad.width / 2, hh = quad.height / 2;
    // The parts of a nine-slice picture meet on whole pixels: on fractional edges the software
    // rasteriser can leave a pixel between two parts uncovered, a thin line of what is behind.
    if (std::fmod(quad.rotation, 360.0f) == 0 && !(quad.source == RectF { 0, 0, 1, 1 })) {
        const float left = std::round(centerX - hw), right = std::round(centerX + hw);
        const float top = std::round(centerY - hh), bottom = std::round(centerY + hh);
        centerX = (left + right) / 2, centerY = (top + bottom) / 2;
        hw = (right - left) / 2, hh = (bottom - top) / 2;
    }
    if (quad.texture == 0 && std::fmod(quad.rotation, 360.0f) == 0
        && FillSolid(SDL_FRect { centerX - hw, centerY - hh, 2 * hw, 2 * hh }, ToSdl(quad.color)))
        return;
    const float local[4][2] = { { -hw, -hh }, { hw, -hh }, { hw, hh }, { -hw, hh } };
    const float u0 = quad.source.x, v0 = quad.source.y;
    const float u1 = quad.source.x + quad.source.w, v1 = quad.source.y + quad.source.h;
    const float uv[4][2] = { { u0, v0 }, { u1, v0 }, { u1, v1 }, { u0, v1 } };
    const SDL_Color color = fromCopy ? SDL_Color { 255, 255, 255, 255 } : ToSdl(quad.color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float x = local[i][0], y = local[i][1];
        vertices[i].position = SDL_FPoint { centerX + x * cs + y * sn, centerY - x * sn + y * cs };
        vertices[i].color = color;
        vertices[i].tex_coord = SDL_FPoint { uv[i][0], uv[i][1] };
    }
    static const int indices[6] = { 0, 1, 2, 0, 2, 3 };
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

bool SdlRenderer::FillSolid(const SDL_FRect& at, SDL_Color color)
{
    if (!fills_ || inLayerPicture_) return false;
    if (color.a == 255) {
        // Nothing shows through: a plain fill, without blending, at a twentieth of the cost.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
        SDL_RenderFillRectF(renderer_, &at);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    // The pixels the software renderer fills for the rectangle: its corner and size cut to whole pixels.
    const SDL_Rect rect { static_cast<int>(at.x), static_cast<int>(at.y), std::max(static_cast<int>(at.w), 1),
        std::max(static_cast<int>(at.h), 1) };
    const SDL_Rect visible = clipping_ ? clipRect_ : SDL_Rect { 0, 0, targetW_, targetH_ };
    return fills_->Fill(rect, color, visible);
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
    std::string key = LineKey(pixels, outline, text);
    auto found = textIndex_.find(key);
    if (found != textIndex_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, found->second);
        found->second->frame = framesEnded_;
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
    textLru_.push_front(Line { key, texture, w, h, bytes, framesEnded_ });
    textIndex_[std::move(key)] = textLru_.begin();
    textBytes_ += bytes;
    ++linesRendered_;
    // Evict from the cold end, always keeping the line just made. Over the byte budget only lines the
    // frame being finished does not use go: a screen with more text than the budget is drawn from the
    // cache frame after frame instead of rendering its lines again each time.
    while (textLru_.size() > 1
        && (textLru_.size() > options_.textCacheEntries
            || (textBytes_ > options_.textCacheBytes && textLru_.back().frame != framesEnded_))) {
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

std::string SdlRenderer::LineKey(int pixels, int outline, const std::string& text)
{
    return std::to_string(pixels) + '/' + std::to_string(outline) + '/' + text;
}

int SdlRenderer::OutlinePixels(const TextRun& run, int pixels)
{
    const float stretch = run.size / static_cast<float>(pixels);
    return std::clamp(static_cast<int>(std::lround(run.outlineWidth / stretch)), 1, 16);
}

bool SdlRenderer::HasLines(const TextRun& run, int pixels, int& outline) const
{
    if (textIndex_.count(LineKey(pixels, 0, run.text)) == 0) return false;
    if (!run.outline) return true;
    // Stretched from another size, an outline a pixel wider or narrower looks the same.
    const int own = OutlinePixels(run, pixels);
    for (int width : { own, own - 1, own + 1 })
        if (width >= 1 && textIndex_.count(LineKey(pixels, width, run.text)) != 0) {
            outline = width;
            return true;
        }
    return false;
}

void SdlRenderer::ChooseLineSizes()
{
    // Rendering a line costs about a millisecond: a dialog of a dozen lines growing in would render
    // them all again each frame. A text the last frame drew, but at none of the size asked for now, is
    // moving; it is drawn from a line of a size near its own, stretched (as a picture is), when one is
    // rendered already. Once its size holds for a frame, its own line is rendered.
    std::vector<std::pair<size_t, float>> sizes;
    for (Command& command : frame_) {
        if (!command.text) continue;
        const TextRun& run = command.run;
        const int own = FontPixels(run.size);
        command.linePixels = own;
        command.outlinePixels = run.outline ? OutlinePixels(run, own) : 0;
        const size_t text = std::hash<std::string> {}(run.text);
        // The size asked for, not the font size it rounds to: a line growing slowly keeps one font
        // size for a few frames, and is still moving.
        const std::pair<size_t, float> asked { text, run.size };
        sizes.push_back(asked);
        const auto last = std::lower_bound(lastLineSizes_.begin(), lastLineSizes_.end(),
            std::make_pair(text, -std::numeric_limits<float>::infinity()));
        const bool moving = last != lastLineSizes_.end() && last->first == text
            && !std::binary_search(lastLineSizes_.begin(), lastLineSizes_.end(), asked);
        int outline = 0;
        if (!moving || HasLines(run, own, outline)) continue;
        // The nearest size (of those FontPixels gives) within a quarter either way.
        const int low = std::max(own * 4 / 5, 1), high = own * 5 / 4;
        auto rendered = [&](int near) {
            return near >= low && near <= high && FontPixels(static_cast<float>(near)) == near
                && HasLines(run, near, outline);
        };
        for (int d = 1; own - d >= low || own + d <= high; ++d) {
            const int near = rendered(own - d) ? own - d : rendered(own + d) ? own + d : 0;
            if (near == 0) continue;
            command.linePixels = near;
            command.outlinePixels = run.outline ? outline : 0;
            break;
        }
    }
    std::sort(sizes.begin(), sizes.end());
    lastLineSizes_.swap(sizes);
}

void SdlRenderer::RenderText(const Command& command)
{
    const TextRun& run = command.run;
    const int pixels = command.linePixels;
    const float stretch = run.size / static_cast<float>(pixels);
    const Line* fill = RenderedLine(run.text, pixels, 0);
    if (!fill) return;
    // Copy what is needed before the outline's line may push this one out of the cache.
    SDL_Texture* fillTexture = fill->texture;
    const float fillW = fill->width * stretch, fillH = fill->height * stretch;
    if (!ApplyClip(run.clip, run.clipRect)) return;

    if (run.outline) {
        const int outline = command.outlinePixels;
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

SDL_Rect SdlRenderer::Bounds(const Command& command)
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool clip = false;
    RectF clipRect;
    if (command.text) {
        const TextRun& run = command.run;
        clip = run.clip;
        clipRect = run.clipRect;
        const int pixels = command.linePixels;
        const float stretch = run.size / static_cast<float>(pixels);
        const Line* fill = RenderedLine(run.text, pixels, 0);
        if (!fill) return SDL_Rect { 0, 0, 0, 0 };
        x0 = run.x;
        y0 = run.baselineY;
        x1 = run.x + fill->width * stretch;
        y1 = run.baselineY + fill->height * stretch;
        if (run.outline) {
            const int outline = command.outlinePixels;
            if (const Line* ring = RenderedLine(run.text, pixels, outline)) {
                const float o = outline * stretch;
                x0 = std::min(x0, run.x - o);
                y0 = std::min(y0, run.baselineY - o);
                x1 = std::max(x1, run.x - o + ring->width * stretch);
                y1 = std::max(y1, run.baselineY - o + ring->height * stretch);
            }
        }
    } else {
        const Quad& quad = command.quad;
        clip = quad.clip;
        clipRect = quad.clipRect;
        // The corners as RenderQuad turns them; their box holds every pixel the quad covers.
        const float radians = quad.rotation * static_cast<float>(M_PI) / 180.0f;
        const float cs = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
        const float hw = (quad.width * cs + quad.height * sn) / 2,
                    hh = (quad.width * sn + quad.height * cs) / 2;
        x0 = quad.centerX - hw;
        x1 = quad.centerX + hw;
        y0 = quad.centerY - hh;
        y1 = quad.centerY + hh;
    }
    if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0 + x1 + y0 + y1)) return SDL_Rect { 0, 0, 0, 0 };
    // A pixel of margin: smoothed edges and rounding.
    constexpr float kLimit = 1 << 20;
    auto low = [&](float v) { return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit))) - 1; };
    auto high = [&](float v) { return static_cast<int>(std::ceil(std::clamp(v, -kLimit, kLimit))) + 1; };
    SDL_Rect r { low(x0), low(y0), 0, 0 };
    r.w = high(x1) - r.x;
    r.h = high(y1) - r.y;
    if (clip) {
        const long cx0 = std::lround(clipRect.x), cy0 = std::lround(clipRect.y);
        const long cx1 = std::lround(clipRect.x + clipRect.w), cy1 = std::lround(clipRect.y + clipRect.h);
        if (cx1 <= cx0 || cy1 <= cy0) return SDL_Rect { 0, 0, 0, 0 };
        const SDL_Rect c { static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0),
            static_cast<int>(cy1 - cy0) };
        if (!SDL_IntersectRect(&r, &c, &r)) return SDL_Rect { 0, 0, 0, 0 };
    }
    return r;
}

namespace {

long long Area(const SDL_Rect& r)
{
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Adds a part to draw again, joined with the parts it overlaps or nearly fills a box with, so a few
// boxes cover many small changes without drawing much that did not change.
void AddPart(std::vector<SDL_Rect>& parts, SDL_Rect r)
{
    if (r.w <= 0 || r.h <= 0) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            const SDL_Rect u = Union(parts[i], r);
            if (SDL_HasIntersection(&parts[i], &r) || Area(u) <= (Area(parts[i]) + Area(r)) * 5 / 4 + 1024) {
                r = u;
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    parts.push_back(r);
    // Many separate parts cost more in draws than they save in pixels.
    if (parts.size() > 12) {
        SDL_Rect all = parts[0];
        for (const SDL_Rect& p : parts) all = Union(all, p);
        parts.assign(1, all);
    }
}

} // namespace

std::vector<SDL_Rect> SdlRenderer::Changed(
    const std::vector<SDL_Rect>& bounds, const std::vector<int>& arrived) const
{
    // A pixel outside every changed draw (as it was and as it is) is covered by the same draws in the
    // same order in both frames, so it keeps its colour. The draws before the first change and after
    // the last are the same; between them, lists of one length are compared draw by draw.
    const size_t n = shown_.size(), m = frame_.size();
    size_t before = 0;
    while (before < n && before < m && shown_[before] == frame_[before]) ++before;
    size_t after = 0;
    while (after < n - before && after < m - before && shown_[n - 1 - after] == frame_[m - 1 - after])
        ++after;
    std::vector<SDL_Rect> parts;
    if (n == m) {
        for (size_t i = before; i < n - after; ++i)
            if (!(shown_[i] == frame_[i])) {
                AddPart(parts, shownBounds_[i]);
                AddPart(parts, bounds[i]);
            }
    } else {
        for (size_t i = before; i < n - after; ++i) AddPart(parts, shownBounds_[i]);
        for (size_t i = before; i < m - after; ++i) AddPart(parts, bounds[i]);
    }
    if (!arrived.empty())
        for (size_t i = 0; i < m; ++i)
            if (!frame_[i].text && std::binary_search(arrived.begin(), arrived.end(), frame_[i].quad.texture))
                AddPart(parts, bounds[i]);
    return parts;
}

void SdlRenderer::ReplayPart(const SDL_Rect& part, const std::vector<SDL_Rect>& bounds)
{
    limited_ = true;
    limit_ = part;
    SDL_RenderSetClipRect(renderer_, &part);
    clipping_ = true;
    clipRect_ = part;
    const SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < frame_.size(); ++i) {
        if (!SDL_HasIntersection(&bounds[i], &part)) continue;
        if (frame_[i].text)
            RenderText(frame_[i]);
        else
            RenderQuad(frame_[i].quad);
    }
    limited_ = false;
    ClearClip();
}

bool SdlRenderer::CopyLook(
    const Quad& quad, const Texture& texture, int& width, int& height, Uint32& tint) const
{
    if (clipsExactly_ || (!texture.texture && !texture.stretched) || std::fmod(quad.rotation, 360.0f) != 0
        || !(quad.source == RectF { 0, 0, 1, 1 }))
        return false;
    if (quad.width != std::round(quad.width) || quad.height != std::round(quad.height)) return false;
    width = static_cast<int>(quad.width);
    height = static_cast<int>(quad.height);
    const SDL_Color c = ToSdl(quad.color);
    tint = Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a;
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && (width != texture.width || height != texture.height || tint != 0xffffffffu);
}

bool SdlRenderer::UsesCopy(const Quad& quad, const Texture& texture) const
{
    int w = 0, h = 0;
    Uint32 tint = 0;
    return texture.stretched && CopyLook(quad, texture, w, h, tint) && w == texture.stretchedW
        && h == texture.stretchedH && tint == texture.stretchedTint;
}

void SdlRenderer::DropStretched(Texture& texture)
{
    if (!texture.stretched) return;
    SDL_DestroyTexture(texture.stretched);
    texture.stretched = nullptr;
    textureBytes_ -= static_cast<size_t>(texture.stretchedW) * static_cast<size_t>(texture.stretchedH) * 4;
    texture.stretchedW = texture.stretchedH = 0;
}

void SdlRenderer::SetCopy(Texture& texture, SDL_Texture* copy, int width, int height, Uint32 tint)
{
    DropStretched(texture);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    texture.stretched = copy;
    texture.stretchedW = width;
    texture.stretchedH = height;
    texture.stretchedTint = tint;
    textureBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

SDL_Texture* SdlRenderer::CopyHere(Texture& texture, int width, int height, Uint32 tint)
{
    SDL_Texture* copy
        = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // The picture's own pixels stretched, transparency and all, in the draw's colour and fading:
    // a tinted or faded copy costs the software renderer three times a plain one.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture.texture, Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8));
    SDL_SetTextureAlphaMod(texture.texture, Uint8(tint));
    SDL_SetTextureScaleMode(texture.texture, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, texture.texture, nullptr, nullptr);
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    return copy;
}

bool SdlRenderer::WaitsForCopy(TextureId id, const Quad& quad, Texture& texture)
{
    int w = 0, h = 0;
    Uint32 tint = 0;
    if (!copier_ || !texture.texture || !CopyLook(quad, texture, w, h, tint)
        || static_cast<long>(w) * h < kWaitForCopyPixels || UsesCopy(quad, texture))
        return false;
    // On screen in a look near this one, it is moving (its copy comes once it holds a look); a picture
    // on screen elsewhere at a size of its own (one panel picture for many panels) is appearing here.
    const bool near = std::abs(w - texture.seenW) * 5 <= texture.seenW
        && std::abs(h - texture.seenH) * 5 <= texture.seenH;
    if (haveFrame_ && texture.shown == lastShown_ && near) return false;
    if (texture.copyAsked)
        return texture.waitingForCopy && texture.copyW == w && texture.copyH == h && texture.copyTint == tint;
    if (texture.waitingForCopy) return false; // waited once already: it is moving
    AskCopyOfItsLook(id, texture, w, h, tint);
    texture.waitingForCopy = true;
    return true;
}

void SdlRenderer::AskLayerCopy(TextureId id, const Quad& quad, Texture& texture)
{
    int w = 0, h = 0;
    Uint32 tint = 0;
    if (!copier_ || !texture.texture || texture.copyAsked || !CopyLook(quad, texture, w, h, tint)
        || static_cast<long>(w) * h < kWaitForCopyPixels || UsesCopy(quad, texture))
        return;
    AskCopyOfItsLook(id, texture, w, h, tint);
    texture.copyForLayer = true;
}

void SdlRenderer::AskCopyOfItsLook(TextureId id, Texture& texture, int w, int h, Uint32 tint)
{
    AskCopy(id, texture, w, h, tint);
    // Its arrival is taken as the copy of the look it is drawn in.
    texture.seenW = w;
    texture.seenH = h;
    texture.seenTint = tint;
    texture.seenFrames = 1;
}

void SdlRenderer::AskCopy(TextureId id, Texture& texture, int width, int height, Uint32 tint)
{
    texture.copyAsked = true;
    texture.copyW = width;
    texture.copyH = height;
    texture.copyTint = tint;
    copier_->Queue(id, [path = texture.path, scale = texture.pixelScale, width, height, tint] {
        int ownW = 0, ownH = 0;
        SDL_Surface* own = LoadSurface(path, scale, ownW, ownH);
        SDL_Surface* copy = MakeStretchedCopy(own, width, height, tint);
        if (own) SDL_FreeSurface(own);
        return copy;
    });
}

void SdlRenderer::DropOriginal(Texture& texture)
{
    if (!texture.texture) return;
    SDL_DestroyTexture(texture.texture);
    texture.texture = nullptr;
    texture.asked = false; // asked for again by the frame that draws it itself
    textureBytes_ -= texture.bytes;
    texture.bytes = 0;
}

bool SdlRenderer::DrawnOtherwise(TextureId id, int width, int height, Uint32 tint) const
{
    auto it = textures_.find(id);
    if (it == textures_.end()) return false;
    for (const Command& command : frame_) {
        if (command.text || command.quad.texture != id) continue;
        int w = 0, h = 0;
        Uint32 t = 0;
        if (!CopyLook(command.quad, it->second, w, h, t) || w != width || h != height || t != tint)
            return true;
    }
    return false;
}

void SdlRenderer::ReceiveCopies(std::vector<int>& made)
{
    if (!copier_) return;
    for (int id : copier_->ReadyKeys()) {
        SDL_Surface* surface = nullptr;
        if (!copier_->TakeReady(id, surface)) continue;
        auto it = textures_.find(id);
        if (it != textures_.end()) {
            Texture& texture = it->second;
            texture.copyAsked = false;
            // Still in the look it was asked in (not drawn another way since), or asked for a layer.
            const bool wanted = texture.copyForLayer
                || (texture.seenW == texture.copyW && texture.seenH == texture.copyH
                    && texture.seenTint == texture.copyTint);
            texture.copyForLayer = false;
            SDL_Texture* copy = nullptr;
            if (wanted && surface) {
                // A large picture drawn only in this look gives its own pixels up first: the copy's
                // picture, its texture and the original would hold its pixels three times at once.
                if (texture.width * texture.height >= kNearestPixels
                    && !DrawnOtherwise(id, texture.copyW, texture.copyH, texture.copyTint))
                    DropOriginal(texture);
                copy = SDL_CreateTextureFromSurface(renderer_, surface);
            } else if (wanted && texture.texture)
                copy = CopyHere(texture, texture.copyW, texture.copyH, texture.copyTint); // not made there
            if (copy) {
                SetCopy(texture, copy, texture.copyW, texture.copyH, texture.copyTint);
                made.push_back(id);
            }
        }
        if (surface) SDL_FreeSurface(surface);
    }
}

void SdlRenderer::KeepStretched(std::vector<int>& made)
{
    const size_t before = made.size();
    ReceiveCopies(made);
    // Without the copying thread, copies of large pictures take milliseconds each in the frame: past
    // the frame's share, the rest are made in the next frames (drawn stretched meanwhile, as they were).
    const Uint64 deadline = SDL_GetPerformanceCounter()
        + static_cast<Uint64>(
            options_.copyWorkMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
    for (const Command& command : frame_) {
        if (command.text || command.quad.texture == 0) continue;
        auto it = textures_.find(command.quad.texture);
        int w = 0, h = 0;
        Uint32 tint = 0;
        if (it == textures_.end() || !CopyLook(command.quad, it->second, w, h, tint)) continue;
        Texture& texture = it->second;
        // The first draw of a picture in a frame tells its look; one that changes every frame (a
        // picture growing in, fading out) is drawn as it is.
        if (texture.seenFrame == framesEnded_) continue;
        texture.seenFrame = framesEnded_;
        if (texture.seenW == w && texture.seenH == h && texture.seenTint == tint) {
            ++texture.seenFrames;
        } else {
            texture.seenW = w;
            texture.seenH = h;
            texture.seenTint = tint;
            texture.seenFrames = 1;
        }
        // A copy is made from the picture's own pixels: without them the frame waited for them, or is
        // shown without the picture until they arrive.
        if (texture.seenFrames < 2 || !texture.texture
            || (texture.stretched && texture.stretchedW == w && texture.stretchedH == h
                && texture.stretchedTint == tint))
            continue;
        if (copier_) {
            // One asked at a time; a copy in a look no longer drawn goes when it arrives.
            if (!texture.copyAsked) AskCopy(it->first, texture, w, h, tint);
            continue;
        }
        if (made.size() > before && SDL_GetPerformanceCounter() > deadline) continue;
        if (SDL_Texture* copy = CopyHere(texture, w, h, tint)) {
            SetCopy(texture, copy, w, h, tint);
            made.push_back(it->first);
        }
    }
    if (made.size() == before) return;
    std::sort(made.begin(), made.end());
    made.erase(std::unique(made.begin(), made.end()), made.end());
}

Uint32 SdlRenderer::CanvasFormat() const
{
    // The window's own format where the renderer takes it: the software renderer blends into a picture
    // without alpha about a third faster, and copies it to the window without converting.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_.NativeWindow());
    SDL_RendererInfo info {};
    if (windowFormat != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(windowFormat) == 4
        && !SDL_ISPIXELFORMAT_INDEXED(windowFormat) && SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == windowFormat) return windowFormat;
    return SDL_PIXELFORMAT_ARGB8888;
}

bool SdlRenderer::CutsExactly(const Command& command) const
{
    // Whole pixels at the picture's own size: the part of it inside a clip is copied as it is.
    auto whole = [](float v) { return v == std::round(v); };
    if (command.text) {
        const TextRun& run = command.run;
        return static_cast<float>(command.linePixels) == run.size && whole(run.x) && whole(run.baselineY);
    }
    const Quad& quad = command.quad;
    if (std::fmod(quad.rotation, 360.0f) != 0) return false;
    if (quad.texture == 0) return true; // a plain fill is cut on whole pixels at any size
    if (quad.texture < 0) {
        auto layer = layers_.find(quad.texture);
        return layer == layers_.end()
            || (whole(quad.centerX - quad.width / 2) && whole(quad.centerY - quad.height / 2)
                && quad.width == static_cast<float>(layer->second.box.w)
                && quad.height == static_cast<float>(layer->second.box.h));
    }
    auto it = textures_.find(quad.texture);
    if (it == textures_.end()) return true;
    const Texture& texture = it->second;
    const float left = quad.centerX - quad.width / 2, top = quad.centerY - quad.height / 2;
    if (UsesCopy(quad, texture)) return whole(left) && whole(top);
    if (!texture.texture) return true; // drawn without it: nothing to cut
    const float width = quad.source.w * static_cast<float>(texture.width);
    const float height = quad.source.h * static_cast<float>(texture.height);
    return whole(left) && whole(top) && whole(width) && whole(height) && width == quad.width
        && height == quad.height && whole(quad.source.x * static_cast<float>(texture.width))
        && whole(quad.source.y * static_cast<float>(texture.height));
}

void SdlRenderer::WidenOverCutDraws(
    std::vector<SDL_Rect>& parts, const std::vector<SDL_Rect>& bounds, const SDL_Rect& all) const
{
    // A widened part can reach draws it did not cut before: again until none is cut.
    std::vector<signed char> exact(frame_.size(), -1); // -1: not asked yet
    for (bool widened = true; widened;) {
        widened = false;
        std::vector<SDL_Rect> next;
        for (SDL_Rect part : parts) {
            for (size_t i = 0; i < frame_.size(); ++i) {
                SDL_Rect drawn, cut;
                if (!SDL_IntersectRect(&bounds[i], &all, &drawn) || !SDL_IntersectRect(&drawn, &part, &cut)
                    || SDL_RectEquals(&cut, &drawn))
                    continue;
                if (exact[i] < 0) exact[i] = CutsExactly(frame_[i]) ? 1 : 0;
                if (exact[i]) continue;
                part = Union(part, drawn);
                widened = true;
            }
            AddPart(next, part);
        }
        parts.swap(next);
    }
}

bool SdlRenderer::DrawChanged(
    const SDL_Rect& area, bool whole, std::vector<SDL_Rect>& bounds, const std::vector<int>& arrived)
{
    // A frame that changed all over is drawn straight into the window: no copy to pay for.
    if (canvasFailed_ || whole) return false;
    const SDL_Rect all { 0, 0, area.w, area.h };
    std::vector<SDL_Rect> parts;
    for (SDL_Rect& part : Changed(bounds, arrived))
        if (SDL_IntersectRect(&part, &all, &part)) parts.push_back(part);
    if (!clipsExactly_) WidenOverCutDraws(parts, bounds, all);
    long long changed = 0;
    for (const SDL_Rect& part : parts) changed += Area(part);
    // Changed nearly all over (a fade): straight into the window, also when the picture does not hold
    // the frame on screen (it would be drawn whole into it and copied, for nothing).
    if (changed > Area(all) * 3 / 4) return false;
    // Made when first needed (it is as large as the window: a fade never makes it).
    if (!canvas_ || canvasW_ != area.w || canvasH_ != area.h) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_RenderTargetSupported(renderer_)
            ? SDL_CreateTexture(renderer_, CanvasFormat(), SDL_TEXTUREACCESS_TARGET, area.w, area.h)
            : nullptr;
        canvasValid_ = false;
        if (!canvas_) {
            spdlog::info(
                "Frames are drawn whole: the renderer cannot draw into a picture ({})", SDL_GetError());
            canvasFailed_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        canvasW_ = area.w;
        canvasH_ = area.h;
    }
    if (!canvasValid_) parts.assign(1, all);

    if (SDL_SetRenderTarget(renderer_, canvas_) != 0) {
        spdlog::info("Frames are drawn whole: {}", SDL_GetError());
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        canvasFailed_ = true;
        return false;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    drawing_ = true;
    targetW_ = area.w;
    targetH_ = area.h;
    for (const SDL_Rect& part : parts) {
        ReplayPart(part, bounds);
        pixelsDrawn_ += static_cast<unsigned long long>(Area(part));
    }
    drawing_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    // The bars around the phone area are black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, canvas_, nullptr, &area);
    SDL_RenderPresent(renderer_);
    canvasValid_ = true;
    return true;
}

void SdlRenderer::EndFrame()
{
    if (!inFrame_) return;
    inFrame_ = false;
    ++framesEnded_;
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 deadline = start
        + static_cast<Uint64>(
            options_.frameWorkMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
    const SDL_Rect area = window_.Letterbox();
    ChooseLineSizes();
    // Anything the window lost (uncovered, resized) is drawn again even when the picture is the same.
    lost_ = window_.TakeRedrawRequest() || lost_;
    if (haveFrame_ && !lost_ && SDL_RectEquals(&area, &shownArea_) && clear_ == shownClear_
        && frame_ == shown_) {
        held_.clear();
        heldSince_ = 0;
        // Nothing new to draw: time to get pictures made ahead ready, and to draw in those the frame
        // on screen was shown without.
        UploadReady(deadline);
        if (!preparer_->Background()) preparer_->Step();
        if (!shownMissing_.empty()) {
            std::vector<int> missing;
            for (int id : shownMissing_)
                if (auto it = textures_.find(id);
                    it != textures_.end() && !it->second.texture && !it->second.failed)
                    missing.push_back(id);
            if (missing.size() < shownMissing_.size()) Show(area, std::move(missing));
        }
        return;
    }

    // A new picture waits (the frame on screen stays) while its pictures are being made; the first
    // frame has them made now (but for the large ones, behind the fade from black: they are drawn in
    // when made), one that has waited long enough is shown without them.
    const double heldMs = heldSince_ == 0 ? 0
                                          : static_cast<double>(start - heldSince_) * 1000.0
            / static_cast<double>(SDL_GetPerformanceFrequency());
    std::vector<int> missing;
    // The draws of layers not made yet get their pictures and lines with the frame's.
    const auto withLayers = WithUnmadeLayers(frame_);
    bool ready = Ready(withLayers ? *withLayers : frame_, !haveFrame_, missing, true, frame_.size());
    // New layers are made in a frame that keeps the one on screen a frame longer: their draws at rest
    // and then the whole frame with them would add up past a frame's time.
    if (ready && withLayers && haveFrame_ && heldMs < options_.maxHoldMs) {
        // Not in a frame that has made lines or pictures already: in the next one.
        const double readyMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0
            / static_cast<double>(SDL_GetPerformanceFrequency());
        if (readyMs < 1) MakeLayers(frame_, start + (deadline - start) * 2);
        ready = false;
    }
    if (!ready && heldMs < options_.maxHoldMs) {
        // Its looks count as frames seen: copies of pictures that hold their look are asked for now,
        // and are ready when it is shown.
        KeepStretched(receivedCopies_);
        held_ = frame_;
        heldClear_ = clear_;
        if (heldSince_ == 0) heldSince_ = start;
        ++heldTotal_;
        return;
    }
    held_.clear();
    heldSince_ = 0;
    longestWaitMs_ = std::max(longestWaitMs_, heldMs);
    Show(area, std::move(missing));
}

void SdlRenderer::Show(const SDL_Rect& area, std::vector<int> missing)
{
    std::sort(missing.begin(), missing.end());
    std::vector<int> arrived;
    for (int id : shownMissing_)
        if (!std::binary_search(missing.begin(), missing.end(), id)) arrived.push_back(id);
    // Copies taken while the frame waited: drawn in where they are on screen.
    arrived.insert(arrived.end(), receivedCopies_.begin(), receivedCopies_.end());
    receivedCopies_.clear();
    KeepStretched(arrived);
    MakeLayers(frame_);
    std::vector<SDL_Rect> bounds;
    bounds.reserve(frame_.size());
    for (const Command& command : frame_) bounds.push_back(Bounds(command));
    const bool whole
        = lost_ || !haveFrame_ || !SDL_RectEquals(&area, &shownArea_) || !(clear_ == shownClear_);
    if (area.w <= 0 || area.h <= 0 || !DrawChanged(area, whole, bounds, arrived)) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (area.w > 0 && area.h > 0) {
            SDL_RenderSetViewport(renderer_, &area);
            drawing_ = true;
            Replay(frame_, clear_, area.w, area.h);
            drawing_ = false;
            SDL_RenderSetViewport(renderer_, nullptr);
            pixelsDrawn_ += static_cast<unsigned long long>(Area(SDL_Rect { 0, 0, area.w, area.h }));
        }
        SDL_RenderPresent(renderer_);
        canvasValid_ = false;
    }
    lost_ = false;
    ++presented_;
    EvictIdlePictures();
    shown_.swap(frame_);
    shownClear_ = clear_;
    shownBounds_.swap(bounds);
    shownMissing_ = std::move(missing);
    shownArea_ = area;
    haveFrame_ = true;
    DropUnusedLayers();
}

void SdlRenderer::EvictIdlePictures()
{
    const unsigned long now = framesEnded_;
    lastShown_ = now;
    for (const Command& command : frame_)
        if (!command.text && command.quad.texture != 0)
            if (auto it = textures_.find(command.quad.texture); it != textures_.end()) {
                it->second.shown = now;
                it->second.waitingForCopy = false; // it has appeared
                if (!UsesCopy(command.quad, it->second)) it->second.drawnItself = now;
            }
    // A large picture settled in one look on screen (a background stretched to the window) is drawn
    // from its copy alone: holding both would count its pixels twice. Looked for once a second.
    if (now - lastCopiesLook_ >= 60) {
        lastCopiesLook_ = now;
        for (auto& [id, texture] : textures_) {
            if (!texture.texture || !texture.stretched || texture.width * texture.height < kNearestPixels
                || now - texture.drawnItself < options_.originalIdleFrames)
                continue;
            DropOriginal(texture);
        }
    }
    // Looked for once a second at most: most frames are well within the budget.
    if (textureBytes_ <= options_.textureBudgetBytes || now - lastEviction_ < 60) return;
    lastEviction_ = now;
    LetIdleGo(options_.textureBudgetBytes);
}

void SdlRenderer::MakeRoom(size_t bytes)
{
    // Before the picture is made, not once it is: the last screen's pictures would otherwise still be
    // held while the next screen's large ones arrive (the peak of a session's memory).
    if (textureBytes_ + bytes <= options_.textureBudgetBytes) return;
    LetIdleGo(options_.textureBudgetBytes - std::min(bytes, options_.textureBudgetBytes));
}

void SdlRenderer::LetIdleGo(size_t within)
{
    const unsigned long now = framesEnded_;
    // The pictures of the frame on screen (still for long, maybe), of the frame being finished and of the
    // draws being readied stay.
    std::vector<TextureId> kept;
    const std::vector<Command>* lists[] = { &shown_, &frame_, readying_ };
    for (const std::vector<Command>* frame : lists)
        if (frame)
            for (const Command& command : *frame)
                if (!command.text && command.quad.texture != 0) kept.push_back(command.quad.texture);
    std::sort(kept.begin(), kept.end());
    std::vector<std::pair<unsigned long, TextureId>> cold;
    for (auto& [id, texture] : textures_)
        if ((texture.texture || texture.stretched) && now - texture.shown >= options_.textureIdleFrames
            && !std::binary_search(kept.begin(), kept.end(), id))
            cold.emplace_back(texture.shown, id);
    std::sort(cold.begin(), cold.end());
    for (const auto& [shown, id] : cold) {
        if (textureBytes_ <= within) break;
        Texture& texture = textures_[id];
        DropStretched(texture);
        if (texture.texture) SDL_DestroyTexture(texture.texture);
        texture.texture = nullptr;
        texture.asked = false; // asked for again by the frame that needs it
        textureBytes_ -= texture.bytes;
        texture.bytes = 0;
    }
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
    // The newest frame, also while it waits for its pictures, which are made now.
    const bool held = !held_.empty();
    const std::vector<Command>& frame = held ? held_ : shown_;
    const ColorF clear = held ? heldClear_ : shownClear_;
    forcing_ = true;
    std::vector<int> missing;
    const auto withLayers = WithUnmadeLayers(frame);
    Ready(withLayers ? *withLayers : frame, true, missing);
    MakeLayers(frame);
    forcing_ = false;
    const int w = shownArea_.w, h = shownArea_.h;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        spdlog::error("No picture of the last frame: {}", SDL_GetError());
        return false;
    }
    int read = -1;
    const bool onCanvas = !held && shownMissing_.empty() && canvasValid_ && canvasW_ == w && canvasH_ == h;
    // Otherwise the frame is drawn again into a texture of its own size, or, where the renderer
    // cannot draw into textures, into the window's back buffer, which the next presented frame
    // overwrites whole.
    SDL_Texture* target = !onCanvas && SDL_RenderTargetSupported(renderer_)
        ? SDL_CreateTexture(renderer_, CanvasFormat(), SDL_TEXTUREACCESS_TARGET, w, h)
        : nullptr;
    if (onCanvas) {
        // The frame on screen as it was drawn there, part by part.
        SDL_SetRenderTarget(renderer_, canvas_);
        read = SDL_RenderReadPixels(
            renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
        SDL_SetRenderTarget(renderer_, nullptr);
    } else if (target) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetViewport(renderer_, nullptr);
        Replay(frame, clear, w, h);
        read = SDL_RenderReadPixels(
            renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, &shownArea_);
        Replay(frame, clear, w, h);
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
