// Ogg Vorbis encoding: vorbisenc's variable bit rate mode, fed in blocks, pages written as they fill.
#include "tools/soundgen/OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace lumorisle::soundgen {

namespace {

// Encodes a Wave in one pass: blocks of samples go into the Vorbis analysis, which yields packets;
// the Ogg stream gathers these into pages, and full pages go straight to disk. The library objects
// have to be set up in the order info, comment, dsp, block, stream, since each later step builds
// on earlier ones. Failures throw, and unwinding then clears the encoder before the file closes,
// because Encoder is declared after the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The encoder's state, cleared in the reverse order of its set-up.
struct Encoder {
    vorbis_info info {};
    vorbis_comment comment {};
    vorbis_dsp_state dsp {};
    vorbis_block block {};
    ogg_stream_state stream {};
    // Each flag is raised only once its set-up calls have succeeded, so the destructor skips state
    // that was not reached when Write throws halfway.
    bool analysing = false;
    bool streaming = false;
    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

} // namespace

void OggWriter::Write(const std::string& path, const Wave& wave, float quality)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    auto fail = [&](const char* what) { throw std::runtime_error(std::string(what) + " for " + path); };
    // A page only points into the stream's own memory, so it has to be written before the next
    // call on that stream.
    auto writePage = [&](const ogg_page& page) {
        if (std::fwrite(page.header, 1, page.header_len, file.get()) != static_cast<size_t>(page.header_len)
            || std::fwrite(page.body, 1, page.body_len, file.get()) != static_cast<size_t>(page.body_len))
            fail("cannot write the Ogg pages");
    };

    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, wave.Channels(), kSampleRate, quality) != 0)
        fail("the Vorbis encoder refuses the settings");
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "ENCODER", "lumorisle soundgen");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0)
        fail("the Vorbis encoder cannot start");
    e.analysing = true;
    // A fixed serial number keeps the file the same from build to build.
    if (ogg_stream_init(&e.stream, 0x4C756D6F) != 0) fail("the Ogg stream cannot start");
    e.streaming = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    // Vorbis fixes this order: identification, comments, codebooks, all ahead of the first audio
    // packet.
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers stand on pages of their own, as decoders expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(page);

    const std::size_t frames = wave.Frames();
    const int channels = wave.Channels();
    constexpr std::size_t kBlock = 4096;
    bool ended = false;
    // A wave of 10000 frames goes in as 4096, 4096 and 1808, then a count of 0 marks the end. An
    // empty wave goes straight to that mark.
    for (std::size_t at = 0; !ended;) {
        const std::size_t count = std::min(kBlock, frames - at);
        if (count == 0) {
            vorbis_analysis_wrote(&e.dsp, 0); // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = wave.At(at + i, c);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
            at += count;
        }
        // The encoder keeps samples back for its overlapping windows, so one round may give no
        // block or several; all of them are drained before more input goes in.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (!ended && ogg_stream_pageout(&e.stream, &page) != 0) {
                    writePage(page);
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0) ended = true;
    }
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(page);
    // Buffered data may fail to reach the disk only now, and FileCloser drops the result of
    // fclose, so a late error has to be caught here.
    if (std::fflush(file.get()) != 0) fail("cannot finish writing");
}

} // namespace lumorisle::soundgen
