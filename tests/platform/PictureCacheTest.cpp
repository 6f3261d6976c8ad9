// Tests of the rasterised pictures kept between runs: read back exactly, and never when stale or damaged.
#include "platform/sdl/PictureCache.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include "ScratchDir.h"

namespace {

// The half-transparent circle and the rounded corners give the picture partly covered pixels, so
// the comparisons also test the alpha values. Its natural size is 40 by 20, and the tests mostly
// draw it at twice that.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                   R"(<rect x="2" y="2" width="30" height="14" rx="5" fill="#3a8"/>)"
                   R"(<circle cx="30" cy="10" r="8" fill="#f60" fill-opacity="0.5"/></svg>)";

SDL_Surface* Rasterise(const std::string& path, int w, int h)
{
    // IMG_LoadSizedSVG_RW does not close the stream it reads from, so that is done here. A file
    // that cannot be opened gives null.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, w, h) : nullptr;
    if (file) SDL_RWclose(file);
    return surface;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    // The format is compared along with the size, because equal bytes in another channel order
    // would be other colours. Rows are then compared without their padding.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + a->pitch * y,
                static_cast<const Uint8*>(b->pixels) + b->pitch * y, size_t(a->w) * 4)
            != 0)
            return false;
    return true;
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        svg = dir.Write("art.svg", kSvg);
        made = Rasterise(svg, 80, 40);
        ASSERT_NE(made, nullptr);
        cache.Write(svg, made);
        // Many of the tests open, measure or damage the picture's file directly, so the write has
        // to be finished before they begin.
        cache.Flush();
    }
    // SDL_FreeSurface accepts null, so this also works when SetUp stopped before there was a
    // picture.
    void TearDown() override { SDL_FreeSurface(made); }

    // Must stay ahead of the cache, which is built from its path. Members are destroyed in reverse
    // order, so the cache also goes before the folder it writes to.
    ScratchDir dir;
    platform::PictureCache cache { dir.Path() / "pictures" };
    std::string svg;
    SDL_Surface* made = nullptr;
};

TEST_F(PictureCacheTest, APictureIsReadBackWithTheSamePixelsAtItsOwnSizeOnly)
{
    EXPECT_EQ(platform::PictureCache::Current(), &cache);
    SDL_Surface* kept = cache.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
    // The size is part of what identifies a picture: the kept 80 by 40 one is not scaled down to
    // answer for 40 by 20.
    EXPECT_EQ(cache.Read(svg, 40, 20), nullptr) << "another size is rasterised anew";
    // So is the path: a second file with the very same SVG text has no picture of its own yet.
    EXPECT_EQ(cache.Read(dir.Write("other.svg", kSvg), 80, 40), nullptr);

    // A second cache on the same folder (the next run) reads it too.
    platform::PictureCache next { dir.Path() / "pictures" };
    kept = next.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
}

TEST_F(PictureCacheTest, AChangedSvgFileIsNotAnsweredWithItsOldPicture)
{
    std::string changed = kSvg;
    // The new colour is as long as the old one, so the size of the file stays the same and cannot
    // give the change away.
    changed.replace(changed.find("#3a8"), 4, "#a38");
    std::ofstream(svg, std::ios::binary) << changed;
    // The time is pushed two seconds ahead because the rewrite may follow the first write so
    // closely that both get the same time stamp on a coarse clock.
    const auto later = std::filesystem::last_write_time(svg) + std::chrono::seconds(2);
    std::filesystem::last_write_time(svg, later);
    EXPECT_EQ(cache.Read(svg, 80, 40), nullptr);
}

TEST_F(PictureCacheTest, ADamagedOrCutFileIsNotRead)
{
    const auto file = cache.FileOf(svg, 80, 40);
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::uintmax_t cutTo; // 0: flip a byte of the pixels instead
    };
    for (const Damage& damage : { Damage { "cut in the pixels", size - 5 },
             Damage { "cut in the header", 10 }, Damage { "pixels changed", 0 } }) {
        // Each round starts by writing the picture again, which undoes the damage of the round
        // before.
        cache.Write(svg, made);
        cache.Flush();
        if (damage.cutTo) {
            std::filesystem::resize_file(file, damage.cutTo);
        } else {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            // The eighth byte from the end lies within the packed pixels, which come last in the
            // file. Reading it moves the position on, so the seek before the write is needed to
            // hit the same byte, and a file stream also requires one between reading and writing.
            f.seekg(static_cast<std::streamoff>(size - 8));
            const char byte = static_cast<char>(f.get() ^ 0xff);
            f.seekp(static_cast<std::streamoff>(size - 8));
            f.put(byte);
        }
        EXPECT_EQ(cache.Read(svg, 80, 40), nullptr) << damage.what;
    }
}

// A picture file as it lies on disk: its header, the SVG's path, the packed pixels.
struct PictureFile {
    static constexpr size_t kHeader = 56; // the magic first, the packed length last
    std::string header, path, packed;

    // The path's length is not taken from the file, so the caller has to pass the one it was
    // written with. A file shorter than the header and the path makes substr throw.
    static PictureFile Read(const std::filesystem::path& file, size_t pathLength)
    {
        std::ifstream in(file, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        return { all.substr(0, kHeader), all.substr(kHeader, pathLength), all.substr(kHeader + pathLength) };
    }
    // Written with the packed length the header gives set to that of packed.
    void Write(const std::filesystem::path& file) const
    {
        // The header is copied, so the object itself stays as it was read. The length goes into
        // the last 8 of its 56 bytes, at offset 48. Keeping it in step with the data means that a
        // refusal is due to the packed data itself and not to a length that does not match.
        std::string head = header;
        const std::uint64_t length = packed.size();
        std::memcpy(head.data() + kHeader - sizeof length, &length, sizeof length);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << head << path << packed;
    }
};

std::string Pixels(const SDL_Surface* picture)
{
    // The rows are joined without their padding, as the packed data holds them: 80 * 40 * 4 =
    // 12,800 bytes for the fixture's picture.
    std::string pixels;
    for (int y = 0; y < picture->h; ++y)
        pixels.append(static_cast<const char*>(picture->pixels) + picture->pitch * y, size_t(picture->w) * 4);
    return pixels;
}

// Packed data that is not the picture's: each is refused, the reader neither crashes nor reads past
// what it was given, and the picture written again afterwards is read back.
TEST_F(PictureCacheTest, PackedPixelsThatDoNotUnpackToThePictureAreRefused)
{
    const auto file = cache.FileOf(svg, 80, 40);
    const PictureFile good = PictureFile::Read(file, svg.size());
    const std::string pixels = Pixels(made);
    ASSERT_EQ(good.header.substr(0, 8), "LMRPIC02");
    auto packedWith = [](const std::string& bytes, int level) {
        // The buffer starts at the largest size zstd may need and is then cut to the number of
        // bytes it really wrote.
        std::string out(ZSTD_compressBound(bytes.size()), '\0');
        out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), level));
        return out;
    };
    struct Case {
        const char* what;
        std::string packed;
    };
    std::string flippedHeader = good.packed, flippedMiddle = good.packed;
    // The first four bytes of a zstd frame are its magic number, so byte 4 is the first of the
    // frame header proper. The data still looks like a frame, but its description is wrong.
    flippedHeader[4] = static_cast<char>(flippedHeader[4] ^ 0xff);
    // Flips a single bit halfway through, leaving the length and both ends of the frame untouched.
    flippedMiddle[flippedMiddle.size() / 2]
        = static_cast<char>(flippedMiddle[flippedMiddle.size() / 2] ^ 0x10);
    // The two whole frames are valid zstd data of 6,400 and 25,600 bytes unpacked, so only a
    // comparison with the 12,800 bytes the picture needs can refuse them. In the two cases with
    // something after the frame, the first part unpacks correctly and the surplus alone must lead
    // to the refusal.
    const Case cases[] = {
        { "frame cut short", good.packed.substr(0, good.packed.size() / 2) },
        { "frame without its last bytes", good.packed.substr(0, good.packed.size() - 1) },
        { "frame header damaged", flippedHeader },
        { "packed pixels changed", flippedMiddle },
        { "a whole frame of half the pixels", packedWith(pixels.substr(0, pixels.size() / 2), 1) },
        { "a whole frame of more pixels", packedWith(pixels + pixels, 1) },
        { "the frame followed by another", good.packed + good.packed },
        { "the frame followed by stray bytes", good.packed + std::string(7, '\x5a') },
        { "no frame at all", std::string(good.packed.size(), '\0') },
    };
    for (const Case& c : cases) {
        // Every case starts from the intact file, so the faults do not add up.
        PictureFile damaged = good;
        damaged.packed = c.packed;
        damaged.Write(file);
        EXPECT_EQ(cache.Read(svg, 80, 40), nullptr) << c.what;
    }
    // The same pixels packed another way are the picture (the format is the frame, not its bytes).
    PictureFile other = good;
    // Level 19 compresses the same pixels differently from the cache's own file. The read has to
    // judge the unpacked result, not compare packed bytes.
    other.packed = packedWith(pixels, 19);
    other.Write(file);
    SDL_Surface* kept = cache.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
}

// A file of the earlier format (pixels deflated, magic 01) left by an older version of the game is
// refused, and the picture made again takes its place.
TEST_F(PictureCacheTest, AFileOfTheDeflatedFormatIsMadeAgain)
{
    const auto file = cache.FileOf(svg, 80, 40);
    PictureFile old = PictureFile::Read(file, svg.size());
    const std::string pixels = Pixels(made);
    // Turns the last character of the magic "LMRPIC02" into a 1. The rest of the header stays
    // valid, so the file resembles the earlier format in everything but its age.
    old.header[7] = '1';
    // compress2 takes the room available in this variable and leaves the length it wrote there,
    // which is why the data is resized afterwards.
    uLongf length = compressBound(uLong(pixels.size()));
    old.packed.assign(length, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(old.packed.data()), &length,
                  reinterpret_cast<const Bytef*>(pixels.data()), uLong(pixels.size()), Z_BEST_SPEED),
        Z_OK);
    old.packed.resize(length);
    old.Write(file);

    EXPECT_EQ(cache.Read(svg, 80, 40), nullptr);
    cache.Write(svg, made);
    cache.Flush();
    // The new picture has gone to the same file name, so the old file is replaced and does not
    // linger beside it.
    EXPECT_EQ(PictureFile::Read(file, svg.size()).header.substr(0, 8), "LMRPIC02");
    platform::PictureCache next { dir.Path() / "pictures" };
    SDL_Surface* kept = next.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
}

} // namespace

namespace {

TEST(PictureCacheLimitTest, PastItsLimitThePicturesWrittenLongestAgoGo)
{
    ScratchDir dir;
    std::vector<std::string> svgs;
    // The names are equally long. The path is stored in the picture file, so names of different
    // lengths would give files of different sizes and upset the limit worked out below.
    for (const char* name : { "a.svg", "b.svg", "c.svg", "d.svg" }) svgs.push_back(dir.Write(name, kSvg));
    SDL_Surface* made = Rasterise(svgs[0], 80, 40);
    ASSERT_NE(made, nullptr);
    std::uintmax_t one = 0;
    {
        // One file is measured in a folder of its own, so the limit follows the real packed size
        // and the measuring leaves nothing in the folder under test.
        platform::PictureCache measure { dir.Path() / "measure" };
        measure.Write(svgs[0], made);
        measure.Flush();
        one = std::filesystem::file_size(measure.FileOf(svgs[0], 80, 40));
    }
    // Room for three and a half: the fourth picture makes the first two go.
    platform::PictureCache cache { dir.Path() / "pictures", one * 7 / 2 };
    for (const std::string& svg : svgs) {
        cache.Write(svg, made);
        // Flushing after each picture settles the order in which the files are written, and that
        // order decides which ones go.
        cache.Flush();
    }
    for (size_t i = 0; i < svgs.size(); ++i) {
        SDL_Surface* kept = cache.Read(svgs[i], 80, 40);
        EXPECT_EQ(kept != nullptr, i >= 2) << svgs[i];
        // For the two pictures that are gone this frees null, which SDL allows.
        SDL_FreeSurface(kept);
    }
    SDL_FreeSurface(made);
}

} // namespace

namespace {

TEST_F(PictureCacheTest, TheNextRunReadsTheFirstFramesPicturesAheadAndStillFindsOthers)
{
    // This run: the first frame asked for the picture (made and written in SetUp), then was shown.
    cache.StartShown();
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "pictures" / "start-pictures.txt"));

    platform::PictureCache next { dir.Path() / "pictures" };
    // Has to come before the first Read to be of use. The picture must come out the same whether
    // it was read ahead or is fetched from its file now.
    next.ReadStartPictures();
    SDL_Surface* kept = next.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
    EXPECT_EQ(next.Read(svg, 40, 20), nullptr) << "a size not kept is still rasterised anew";
    next.StartShown();

    // A run whose window has another size reads the old size ahead for nothing, and lets it go.
    platform::PictureCache resized { dir.Path() / "pictures" };
    resized.ReadStartPictures();
    EXPECT_EQ(resized.Read(svg, 60, 30), nullptr);
    resized.StartShown();
}

} // namespace

namespace {

std::string Contents(const std::filesystem::path& file)
{
    // A missing file reads as empty, so a comparison with earlier contents also notices a file
    // that was deleted.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pictures shipped with the build (written by a cache on that folder, as picturebake does) are read
// first, and that folder is never written to, even when a picture there is refused.
TEST_F(PictureCacheTest, ShippedPicturesAreReadBeforeTheUsersAndTheirFolderIsNeverWritten)
{
    // The folder that the fixture's cache filled in SetUp plays the part of the shipped one.
    const auto shipped = dir.Path() / "pictures";
    const std::string before = Contents(cache.FileOf(svg, 80, 40));
    // The second argument is the size limit of the user's folder, here 64 * 1,048,576 = 67,108,864
    // bytes. The third is the shipped folder.
    platform::PictureCache installed { dir.Path() / "user", 64u << 20, shipped };
    SDL_Surface* kept = installed.Read(svg, 80, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, made));
    SDL_FreeSurface(kept);
    // A size not shipped is made and kept in the user's folder only.
    SDL_Surface* other = Rasterise(svg, 40, 20);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(installed.Read(svg, 40, 20), nullptr);
    installed.Write(svg, other);
    installed.Flush();
    // Called to check that the list of start pictures, too, stays out of the shipped folder.
    installed.StartShown();
    SDL_FreeSurface(other);
    EXPECT_TRUE(std::filesystem::exists(installed.FileOf(svg, 40, 20)));
    // FileIn gives the name a picture would have in any folder, without a cache having to be
    // opened on it.
    EXPECT_FALSE(std::filesystem::exists(platform::PictureCache::FileIn(shipped, svg, 40, 20)));
    EXPECT_FALSE(std::filesystem::exists(shipped / "start-pictures.txt"));
    EXPECT_EQ(Contents(cache.FileOf(svg, 80, 40)), before);
}

TEST(PictureCacheShippedTest, AStaleOrDamagedShippedPictureIsMadeAgainAndKeptInTheUsersFolder)
{
    enum class Fault { SvgChanged, Cut, PixelsChanged };
    for (Fault fault : { Fault::SvgChanged, Fault::Cut, Fault::PixelsChanged }) {
        SCOPED_TRACE(static_cast<int>(fault));
        // A new folder for each fault, since a user's copy left by the round before would answer
        // the first Read.
        ScratchDir dir;
        const std::string svg = dir.Write("art.svg", kSvg);
        const auto shippedFolder = dir.Path() / "shipped";
        const auto shippedFile = platform::PictureCache::FileIn(shippedFolder, svg, 80, 40);
        {
            SDL_Surface* old = Rasterise(svg, 80, 40);
            ASSERT_NE(old, nullptr);
            // The shipped folder is filled by an ordinary cache, which is closed at the end of
            // this block before the installed one opens.
            platform::PictureCache build { shippedFolder };
            build.Write(svg, old);
            build.Flush();
            SDL_FreeSurface(old);
        }
        const auto size = std::filesystem::file_size(shippedFile);
        if (fault == Fault::SvgChanged) {
            std::string changed = kSvg;
            // As in the fixture's test, the colour keeps its length and the file time is moved on,
            // so the SVG's size does not reveal the change.
            changed.replace(changed.find("#3a8"), 4, "#a38");
            std::ofstream(svg, std::ios::binary) << changed;
            std::filesystem::last_write_time(
                svg, std::filesystem::last_write_time(svg) + std::chrono::seconds(2));
        } else if (fault == Fault::Cut) {
            std::filesystem::resize_file(shippedFile, size - 5);
        } else {
            std::fstream f(shippedFile, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(size - 8));
            const char byte = static_cast<char>(f.get() ^ 0xff);
            f.seekp(static_cast<std::streamoff>(size - 8));
            f.put(byte);
        }
        // Taken after the damage, so the last check shows that a refused file is neither repaired
        // nor deleted.
        const std::string damaged = Contents(shippedFile);

        platform::PictureCache installed { dir.Path() / "user", 64u << 20, shippedFolder };
        EXPECT_EQ(installed.Read(svg, 80, 40), nullptr) << "refused: the renderer rasterises it again";
        SDL_Surface* fresh = Rasterise(svg, 80, 40);
        ASSERT_NE(fresh, nullptr);
        installed.Write(svg, fresh);
        installed.Flush();
        // The refused file still lies in the shipped folder, which is looked at first. The refusal
        // must therefore lead on to the user's folder instead of ending the search.
        SDL_Surface* kept = installed.Read(svg, 80, 40);
        ASSERT_NE(kept, nullptr);
        // After the colour change, the picture from the old SVG would fail this comparison, so a
        // stale one cannot slip through.
        EXPECT_TRUE(SamePixels(kept, fresh)) << "the user's copy, made from the SVG as it is now";
        SDL_FreeSurface(kept);
        SDL_FreeSurface(fresh);
        EXPECT_EQ(Contents(shippedFile), damaged) << "the shipped folder is only read";
    }
}

} // namespace
