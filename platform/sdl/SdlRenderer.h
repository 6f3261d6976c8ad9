// Draws the game with SDL_Renderer: pictures from PNG and SVG files, quads, and text through SDL2_ttf.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Renderer.h"
#include "platform/sdl/PicturePreparer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SolidFills.h"

namespace platform {

struct SdlRendererOptions {
    std::string fontPath; // "" finds one through fontconfig (FontFinder)
    size_t textCacheEntries = 512; // rendered lines kept for reuse, least recently used go first
    // and at most this many bytes of their pixels besides the lines of the frame being finished, which
    // stay whatever they take (a screen of text is never rendered again frame after frame)
    size_t textCacheBytes = 4u << 20;
    // Pictures of at most this many pixels are made on the preparing threads as soon as they are
    // loaded, so they are ready when first drawn (kept packed until then); larger ones (backgrounds) are
    // asked for when first drawn, so one that is never shown costs nothing.
    long prepareAheadPixels = 1L << 20;
    // Whether those threads may run; without them (a platform without threads) pictures are prepared
    // in frames that draw nothing new, one per frame.
    bool prepareInBackground = true;
    // Pictures made take at most this many bytes, besides those of the frame on screen: beyond it the
    // ones no frame has shown for textureIdleFrames go, least recently shown first (a screen left long
    // ago), before a new picture is made, and are made again on the preparing threads when a frame
    // needs them.
    size_t textureBudgetBytes = 32u << 20;
    unsigned long textureIdleFrames = 300; // five seconds at 60 Hz
    // A large picture drawn only through its copy (software renderer) for this many frames lets its
    // own pixels go; they are made again on the preparing threads when a frame draws it another way.
    unsigned long originalIdleFrames = 120; // two seconds at 60 Hz
    int prepareThreads = 3; // how many, when they may
    // A changed frame whose pictures are not made yet keeps the frame on screen for at most this many
    // milliseconds while they (and its new lines of text) are made; past that it is shown without
    // the pictures, each drawn in as soon as it is made, and with its text made at once. The very first
    // frame, with nothing on screen yet, has its pictures made at once, but for those too large to be
    // made ahead (backgrounds, still dark behind the first screen's fade from black): they are drawn
    // in when made.
    double maxHoldMs = 500;
    // Milliseconds of a frame that may go to uploading pictures and rendering new lines of text; what
    // is left over waits for the next frames (at least one of each is done per frame).
    double frameWorkMs = 4;
    // Without threads, milliseconds of a frame that may go to making the software renderer's copies of
    // stretched or tinted pictures (at least one is made per frame); the rest are made in the next
    // frames. With threads they are made on a thread of their own.
    double copyWorkMs = 2;
};

// Collects a frame's draws and, at its end, draws into a picture of the phone area only the parts that
// differ from the frame on screen (the places of the draws that changed), copies it to the window and
// presents it (the software renderer widens those parts over the stretched pictures they would cut); a
// frame whose draws are those of the frame on screen is neither drawn nor presented (a still screen costs
// no drawing). A frame whose pictures are still being made keeps the frame on screen a little longer
// instead of making them on the main thread. The frame is kept as its list of draws, so it can be saved at
// any time by drawing it again off screen. Must be destroyed before the window it draws in.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlWindow& window, const SdlRendererOptions& options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Loaded once per path and pixel scale. A picture whose size its file tells is only registered:
    // it is made (decoded, rasterised) ahead on the preparing thread or when first drawn, so a screen
    // that holds pictures it does not show costs nothing for them. A file whose size cannot be read
    // is made at once and gives 0 when it cannot be read (and is not tried again).
    TextureId LoadTexture(const std::string& path, float pixelScale, int& width, int& height) override;
    float MeasureText(const std::string& utf8, float size) override;

    void BeginFrame(ColorF clear) override;
    void DrawQuad(const Quad& quad) override;
    void DrawText(const TextRun& run) override;
    void EndFrame() override;
    // The software renderer draws an object scaled as one into a picture of its own at rest, once,
    // and shows that picture scaled; its draws that change frame after frame, or whose pictures are
    // not made yet, are drawn scaled as they are. The picture goes when no frame shows it. Other
    // renderers stretch every picture at no cost and return false.
    bool BeginLayer(
        std::uintptr_t key, float pivotX, float pivotY, float scaleX, float scaleY, float alpha) override;
    void EndLayer() override;

    // The phone area of the last finished frame (480:854). False before the first frame ends, while
    // a frame is being drawn, or when the file cannot be written.
    bool SaveScreenshot(const std::string& path) override;

    const std::string& FontPath() const { return fontPath_; }
    size_t CachedTextLines() const { return textLru_.size(); }
    // Lines of text rendered so far (a line drawn from the cache is not counted).
    unsigned long TextLinesRendered() const { return linesRendered_; }
    // Frames drawn and presented so far (frames equal to the one on screen are not counted).
    unsigned long PresentedFrames() const { return presented_; }
    // Bytes of the pictures made and kept now (not counting lines of text).
    size_t TextureBytes() const { return textureBytes_; }
    // Bytes of the pictures made ahead and kept packed until a frame draws them.
    size_t PackedPictureBytes() const { return preparer_->PackedBytes(); }
    // Pictures decoded or rasterised so far, on any thread.
    unsigned long PicturesMade() const { return picturesMade_.load(); }
    // Whether pictures (or copies of them) are waiting to be made ahead, or being made, on the
    // preparing threads.
    bool PreparingPictures() const { return !preparer_->Idle() || (copier_ && !copier_->Idle()); }
    // Pictures decoded or rasterised on the main thread in frames (not for a screenshot) so far.
    unsigned long PicturesMadeInFrames() const { return madeInFrames_; }
    // Frames that kept the frame on screen while their pictures were being made, so far.
    unsigned long HeldFrames() const { return heldTotal_; }
    // The longest a new frame waited before it was shown (milliseconds) since the last call.
    double TakeLongestWaitMs()
    {
        const double longest = longestWaitMs_;
        longestWaitMs_ = 0;
        return longest;
    }
    // Whether frames are drawn only where they changed (renderers that can draw into a picture).
    bool DrawsChangedParts() const { return !canvasFailed_ && SDL_RenderTargetSupported(renderer_); }
    // Pixels of the phone area drawn again so far (the changed parts of the presented frames).
    unsigned long long PixelsDrawn() const { return pixelsDrawn_; }
    // Pictures of objects drawn as one (BeginLayer) kept now, and made so far.
    size_t Layers() const { return layers_.size(); }
    unsigned long LayersMade() const { return layersMade_; }

    // The pixel size a font is opened at for a requested size: whole pixels up to 24, then steps of
    // 2 up to 64 and of 4 beyond, so animated text reuses a few sizes. The result is scaled to fit.
    static int FontPixels(float size);

private:
    struct Texture {
        SDL_Texture* texture = nullptr; // null until made
        std::string path; // what it is made from
        float pixelScale = 1;
        bool failed = false; // could not be made: draws nothing
        bool asked = false; // queued with the preparer
        size_t bytes = 0; // of its pixels, while made
        unsigned long shown = 0; // the frame shown last that held it (or when it was made)
        unsigned long drawnItself = 0; // the frame shown last that drew it, not its copy (or when made)
        int width = 0, height = 0; // of the texture, in pixels, once made
        bool opaque = false; // no pixel of it lets what is behind show
        double pixels = 0; // its size when made, as its file tells (0: unknown)
        // The software renderer's copy at the size and in the colour the picture is drawn in, frame
        // after frame (a stretch or a tint each frame costs more than the blend), and the look of its
        // first draw lately. Colours are packed as RGBA.
        SDL_Texture* stretched = nullptr;
        int stretchedW = 0, stretchedH = 0;
        Uint32 stretchedTint = 0;
        // A copy asked of the copying thread, in this look, and not received yet.
        bool copyAsked = false;
        bool waitingForCopy = false; // a frame waits for it (asked where the picture first appears)
        bool copyForLayer = false; // asked for a layer: kept whatever look the picture has since
        int copyW = 0, copyH = 0;
        Uint32 copyTint = 0;
        int seenW = 0, seenH = 0, seenFrames = 0;
        Uint32 seenTint = 0;
        unsigned long seenFrame = 0;
    };
    struct Loaded {
        TextureId id;
        int width, height; // the picture's own size
    };
    struct Command {
        bool text = false; // which of the two draws it is
        Quad quad;
        TextRun run;
        int linePixels = 0; // text: the font size its line is drawn from (stretched to the run's size)
        int outlinePixels = 0; // and its outline's width in that line's pixels
        bool operator==(const Command&) const = default;
    };
    struct Line {
        std::string key;
        SDL_Texture* texture;
        int width, height;
        size_t bytes;
        unsigned long frame; // the last frame finished that used it
    };

    // An object drawn scaled as one (BeginLayer): its draws at rest and the picture they make.
    struct Layer {
        std::uintptr_t key = 0;
        std::vector<Command> commands; // at rest, in phone-area pixels
        SDL_Rect box { 0, 0, 0, 0 }; // where they draw, phone-area pixels
        SDL_Texture* texture = nullptr; // made when a frame that shows it is drawn
        SDL_Texture* partial = nullptr; // being made: its first `drawn` commands are in it
        size_t drawn = 0;
    };
    // The last draws of an object drawn as one, to tell whether they change from frame to frame.
    struct LayerDraws {
        std::vector<Command> commands;
        unsigned long changed = 0; // the frame (framesEnded_ once it ended) they were new in
        unsigned long asked = 0; // the last frame that drew the object (0: none yet)
    };

    // Reads and rasterises a picture, marked when opaque; safe on the preparing thread.
    static SDL_Surface* LoadSurface(const std::string& path, float pixelScale, int& width, int& height);
    static SDL_Surface* LoadPicture(const std::string& path, float pixelScale, int& width, int& height);
    SDL_Texture* MakeTexture(SDL_Surface* surface, const std::string& path);
    // Makes the texture from a picture the preparer made (nullptr: it failed), and frees the picture.
    void Upload(Texture& texture, SDL_Surface* surface);
    // The texture of a picture, made now when it was not yet; null when it cannot be made.
    SDL_Texture* Made(TextureId id, Texture& texture);
    // Gets the pictures and lines of text of a frame ready within the frame's work time; false when
    // some are still being made (the frame should wait), their ids in missing. force makes everything
    // now, or (leaveLarge) all but the pictures too large to be made ahead, left in missing. Only
    // the first ownDraws commands (the frame's own, not those of its layers) may wait for copies.
    bool Ready(const std::vector<Command>& commands, bool force, std::vector<int>& missing,
        bool leaveLarge = false, size_t ownDraws = static_cast<size_t>(-1));
    // Uploads pictures the preparer has made while time is left (still frames), but for those kept
    // packed (made ahead, or for a frame gone): they stay so until a frame draws them.
    void UploadReady(Uint64 deadline);
    // Where a draw can change pixels, in phone-area pixels; empty for nothing.
    SDL_Rect Bounds(const Command& command);
    // The parts of the phone area where the frame being drawn differs from the frame on screen, or
    // where it draws a picture of arrived (shown without it, made since).
    std::vector<SDL_Rect> Changed(const std::vector<SDL_Rect>& bounds, const std::vector<int>& arrived) const;
    // The size and colour a quad draws its picture in, when the software renderer would keep a copy
    // for it: upright, the whole picture, whole pixels, stretched or tinted.
    bool CopyLook(const Quad& quad, const Texture& texture, int& width, int& height, Uint32& tint) const;
    // Whether the quad is drawn from the picture's copy.
    bool UsesCopy(const Quad& quad, const Texture& texture) const;
    // Makes the copies of pictures the frame has drawn in one look for two frames; their ids join made
    // (sorted), as their pixels may differ slightly from those of the stretch and tint each frame.
    void KeepStretched(std::vector<int>& made);
    // Lets go of a picture's stretched copy.
    void DropStretched(Texture& texture);
    // Lets go of a picture's own pixels (made again on the preparing threads when a frame needs them).
    void DropOriginal(Texture& texture);
    // Whether a draw of the frame being finished draws the picture in a look other than this one.
    bool DrawnOtherwise(TextureId id, int width, int height, Uint32 tint) const;
    // Takes the copies the copying thread has made: those still in the look their picture is drawn in
    // become its copy (their ids join made), the others go.
    void ReceiveCopies(std::vector<int>& made);
    // Asks the copying thread for the copy of a large picture a layer draws stretched or tinted, so a
    // layer made after it arrives draws it from the copy (no frame waits for it).
    void AskLayerCopy(TextureId id, const Quad& quad, Texture& texture);
    // Asks the copying thread for the picture's copy in a look.
    void AskCopy(TextureId id, Texture& texture, int width, int height, Uint32 tint);
    // A copy asked for the look a picture is drawn in now, which it counts as seen.
    void AskCopyOfItsLook(TextureId id, Texture& texture, int w, int h, Uint32 tint);
    // Whether a frame drawing quad should wait for the picture's copy: a large one stretched or tinted
    // where it first appears (once; one drawn in another look meanwhile is moving, and is drawn as it is).
    bool WaitsForCopy(TextureId id, const Quad& quad, Texture& texture);
    // Makes the picture's copy in a look on this thread, through the renderer; null when it cannot.
    SDL_Texture* CopyHere(Texture& texture, int width, int height, Uint32 tint);
    void SetCopy(Texture& texture, SDL_Texture* copy, int width, int height, Uint32 tint);
    // The pixel format of the phone area's picture.
    Uint32 CanvasFormat() const;
    // Whether the renderer draws the part of the draw inside a clip as it draws it unclipped there.
    bool CutsExactly(const Command& command) const;
    // Widens the parts (inside all) until each draw of the frame they cut is cut exactly.
    void WidenOverCutDraws(
        std::vector<SDL_Rect>& parts, const std::vector<SDL_Rect>& bounds, const SDL_Rect& all) const;
    // Draws the frame into the phone area's picture (where it changed) and presents it; false when
    // the frame is better drawn whole straight into the window (it changed nearly all over, or the
    // renderer cannot draw into a picture).
    bool DrawChanged(
        const SDL_Rect& area, bool whole, std::vector<SDL_Rect>& bounds, const std::vector<int>& arrived);
    // Where a layer's draws can change pixels; false when it is too large to be worth a picture.
    bool LayerBox(const std::vector<Command>& commands, SDL_Rect& box);
    // Whether each picture the draws use can be drawn now.
    bool PicturesMade(const std::vector<Command>& commands) const;
    // The commands, with the draws of the layers they show that are not made yet after them (so
    // their pictures and lines are got ready with the frame's); null when there are none.
    std::unique_ptr<std::vector<Command>> WithUnmadeLayers(const std::vector<Command>& commands) const;
    // Makes the pictures of the layers the commands show that are not made yet; with a deadline
    // (performance counter), what is left past it is made in the next calls.
    void MakeLayers(const std::vector<Command>& commands, Uint64 deadline = 0);
    void MakeLayer(Layer& layer, Uint64 deadline = 0);
    // Lets go of the layers no kept frame shows.
    void DropUnusedLayers();

    // Draws and presents frame_ and makes it the frame on screen.
    void Show(const SDL_Rect& area, std::vector<int> missing);
    // Lets go of the large pictures drawn only through their copies for long, and of pictures idle
    // for long while those made are over their budget (see the options).
    void EvictIdlePictures();
    // Lets go of pictures idle for long (as EvictIdlePictures does) until those made and the one of
    // bytes about to be made fit the budget.
    void MakeRoom(size_t bytes);
    // Lets go of pictures idle for long, least recently shown first, until those made take at most
    // within bytes; those of the frame on screen, of the frame being finished and of the draws Ready
    // gets ready stay.
    void LetIdleGo(size_t within);
    TTF_Font* Font(int pixels, int outline);
    // The rendered line in white (coloured when drawn), or null when it cannot be made.
    const Line* RenderedLine(const std::string& text, int pixels, int outline);
    // Sets the clip rectangle of a draw; false when nothing of it can show.
    bool ApplyClip(bool clip, const RectF& rect);
    void ClearClip();
    // Draws a frame's list into the current target, whose (0, 0) is the phone area's corner.
    void Replay(const std::vector<Command>& commands, ColorF clear, int width, int height);
    // Draws again the part part of the current target: the draws of the frame that reach it.
    void ReplayPart(const SDL_Rect& part, const std::vector<SDL_Rect>& bounds);
    void RenderQuad(const Quad& quad);
    // Fills at (the target's pixels) in colour; false when it is left to the renderer's own geometry.
    bool FillSolid(const SDL_FRect& at, SDL_Color color);
    void RenderText(const Command& command);
    // Chooses the line each text of frame_ is drawn from: its own size, or, while its size changes
    // from frame to frame, a line already rendered at a near size.
    void ChooseLineSizes();
    // A rendered line of the run at pixels is in the cache, and its outline (of a width near the
    // run's, given in outline).
    bool HasLines(const TextRun& run, int pixels, int& outline) const;
    static std::string LineKey(int pixels, int outline, const std::string& text);
    // The outline's width in the pixels of a line of the run rendered at pixels.
    static int OutlinePixels(const TextRun& run, int pixels);

    SdlWindow& window_;
    SDL_Renderer* renderer_;
    SdlRendererOptions options_;
    std::string fontPath_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;

    std::map<std::pair<std::string, float>, Loaded> loaded_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    std::atomic<unsigned long> picturesMade_ { 0 };
    unsigned long madeInFrames_ = 0;
    bool forcing_ = false; // pictures are made for a screenshot, not in a frame
    std::unique_ptr<PicturePreparer> preparer_;
    // The software renderer's copies of stretched and tinted pictures are made on this one's thread
    // (null elsewhere, or without threads: made in the frame).
    std::unique_ptr<PicturePreparer> copier_;
    std::vector<int> receivedCopies_; // copies taken while a frame waited, to be drawn in when it is shown
    unsigned long lastShown_ = 0; // framesEnded_ when the frame on screen was shown
    size_t textureBytes_ = 0;
    unsigned long lastEviction_ = 0; // the frame of the last look for idle pictures
    unsigned long lastCopiesLook_ = 0; // the frame of the last look for pictures drawn from copies alone

    struct OpenFont {
        TTF_Font* font;
        unsigned long long lastUse;
    };
    std::map<std::pair<int, int>, OpenFont> fonts_; // by (pixels, outline); at most kMaxFonts
    unsigned long long fontClock_ = 0;
    static constexpr size_t kMaxFonts = 48;
    std::list<Line> textLru_; // most recently used first
    std::unordered_map<std::string, std::list<Line>::iterator> textIndex_;
    size_t textBytes_ = 0;
    unsigned long framesEnded_ = 0; // frames finished so far, drawn or not: the clock of the caches
    unsigned long linesRendered_ = 0;

    std::vector<Command> frame_; // the frame being collected
    const std::vector<Command>* readying_ = nullptr; // the draws Ready gets ready, while it runs
    ColorF clear_;
    std::vector<Command> shown_; // the frame on screen
    ColorF shownClear_;
    SDL_Rect shownArea_ { 0, 0, 0, 0 };
    std::vector<SDL_Rect> shownBounds_; // of each draw of the frame on screen
    std::vector<int> shownMissing_; // pictures the frame on screen was drawn without (sorted)
    bool drawing_ = false; // drawing a frame: pictures not made yet are left out, not made
    std::vector<Command> held_; // the newest frame, while it waits for its pictures
    ColorF heldClear_;
    Uint64 heldSince_ = 0; // when the newest frame began to wait (performance counter), 0 for not
    unsigned long heldTotal_ = 0;
    double longestWaitMs_ = 0;
    bool lost_ = false; // the window asked to be drawn again whole
    SDL_Texture* canvas_ = nullptr; // the phone area's picture, drawn where frames change
    int canvasW_ = 0, canvasH_ = 0;
    bool canvasValid_ = false; // it holds the frame on screen
    // The renderer clips pixel for pixel, so any part drawn again matches the frame drawn whole.
    bool clipsExactly_ = false;
    bool canvasFailed_ = false; // the renderer cannot draw into pictures: frames are drawn whole
    unsigned long long pixelsDrawn_ = 0;
    bool clipping_ = false; // the clip rectangle set on the renderer, to skip repeating it
    SDL_Rect clipRect_ { 0, 0, 0, 0 };
    // Software renderer: see-through fills are copies of strips (null elsewhere, or when the phone
    // area's picture and the window differ in format).
    std::unique_ptr<SolidFills> fills_;
    int targetW_ = 0, targetH_ = 0; // of what is being drawn into, from the phone area's corner
    // The texts of the last frame finished (hashed) and the sizes asked for them, sorted.
    std::vector<std::pair<size_t, float>> lastLineSizes_;
    bool limited_ = false; // every draw is kept inside limit_ (the part drawn again)
    SDL_Rect limit_ { 0, 0, 0, 0 };
    std::map<int, Layer> layers_; // by picture id, negative
    std::map<std::uintptr_t, LayerDraws> layerDraws_; // by the objects' keys
    int nextLayerId_ = -1;
    unsigned long layersMade_ = 0;
    bool inLayer_ = false; // collecting the draws of a layer, from layerStart_ in frame_
    size_t layerStart_ = 0;
    std::uintptr_t layerKey_ = 0;
    float layerPivotX_ = 0, layerPivotY_ = 0, layerScaleX_ = 1, layerScaleY_ = 1, layerAlpha_ = 1;
    bool inLayerPicture_ = false; // drawing into a layer's picture (with transparency: no strip fills)
    bool inFrame_ = false;
    bool haveFrame_ = false;
    unsigned long presented_ = 0;
};

} // namespace platform
