/*
 * Decodes one video file into RGBA pictures on demand, calling FFmpeg through function pointers
 * that are looked up at run time. Open loads the libraries, checks the stream and its size, opens
 * the decoder and decodes one frame ahead. PictureAt then moves forward from that waiting frame to
 * the one due at the given time and converts only that one, while Rewind seeks back and refills
 * the waiting frame. The FFmpeg objects belong to Impl, whose destructor releases them, also when
 * Open gives up halfway.
 */
#include "ads/xpromo/views/VideoFile.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/render/Sprite.h"

namespace Voxtel::CrossPromotion::UI {
namespace {

// FFmpeg and the many codec libraries it stands on (about 80 of them, some
// 14 MB of the process's memory) are loaded only when the first video is
// opened, not with the game: most sessions never show one. The libraries
// are the ones the game was built against, found by their names on the
// system's library path. The calls below go through this table.
struct FFmpeg {
// One list, expanded twice: first into the pointer members, then into the lookups in Load. A new
// FFmpeg call has to be added here with the library that exports it.
#define FRIMPO_FFMPEG_CALLS(X)                                                                              \
    X(avformat, avformat_open_input) X(avformat, avformat_find_stream_info) X(avformat, av_find_best_stream) \
    X(avformat, avformat_close_input) X(avformat, av_read_frame) X(avformat, av_seek_frame)                 \
    X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_open2)  \
    X(avcodec, avcodec_send_packet) X(avcodec, avcodec_receive_frame) X(avcodec, avcodec_flush_buffers)     \
    X(avcodec, avcodec_free_context) X(avcodec, av_packet_alloc) X(avcodec, av_packet_free)                 \
    X(avcodec, av_packet_unref) X(avutil, av_frame_alloc) X(avutil, av_frame_clone) X(avutil, av_frame_free) \
    X(avutil, av_frame_unref) X(swscale, sws_getCachedContext) X(swscale, sws_scale)                        \
    X(swscale, sws_freeContext)
// The type comes from FFmpeg's own header, so calls through the pointer are checked by the
// compiler, while decltype alone creates no link to the library.
#define FRIMPO_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    FRIMPO_FFMPEG_CALLS(FRIMPO_FFMPEG_POINTER)
#undef FRIMPO_FFMPEG_POINTER
    std::string error;  // why it is not there; empty once loaded
};

// Kept apart from the table so that DecoderLoadTried can be asked without causing a load.
std::atomic<bool> loadTried{false};

// Runs the loading once per process, and other threads wait for it in call_once. A failure is
// final: the error text stays in the table and each later Open reports it.
const FFmpeg& Load() {
    static FFmpeg ffmpeg;
    static std::once_flag once;
    std::call_once(once, [] {
        loadTried = true;
        struct Library {
            const char* key;
            std::string name;
            void* handle = nullptr;
        };
        // The major version is part of the file name because the code reads FFmpeg's structs
        // directly, and their layout may change between major versions. A header major of 60, for
        // example, asks for libavcodec.so.60.
        Library libraries[] = {
            {"avutil", "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR)},
            {"avcodec", "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR)},
            {"avformat", "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)},
            {"swscale", "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR)},
        };
        for (Library& library : libraries) {
            // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later
            // call. RTLD_LOCAL keeps the symbols out of the global scope, so they are looked up
            // through the handles.
            library.handle = dlopen(library.name.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library.handle) {
                // Reading dlerror also clears it, so the result is kept and tested instead of
                // calling it twice.
                const char* why = dlerror();
                ffmpeg.error = "video decoding is not available: " + std::string(why ? why : library.name);
                return;
            }
        }
        auto handle = [&libraries](const char* key) {
            for (const Library& library : libraries)
                if (std::string_view(library.key) == key) return library.handle;
            return static_cast<void*>(nullptr);
        };
// The return in this macro leaves the call_once lambda at the first missing function. Pointers
// found before it stay set, but the error text keeps Open from using them.
#define FRIMPO_FFMPEG_RESOLVE(library, name)                                                    \
    ffmpeg.name = reinterpret_cast<decltype(ffmpeg.name)>(dlsym(handle(#library), #name));      \
    if (!ffmpeg.name) {                                                                         \
        ffmpeg.error = "video decoding is not available: lib" #library " has no " #name;        \
        return;                                                                                 \
    }
        FRIMPO_FFMPEG_CALLS(FRIMPO_FFMPEG_RESOLVE)
#undef FRIMPO_FFMPEG_RESOLVE
        // The libraries stay loaded for the rest of the run.
    });
    return ffmpeg;
}

}  // namespace

// Owns the decoding state of one file. Members start as null and FFmpeg's free functions accept
// that, so the destructor also handles an Impl that Open filled only in part.
struct VideoFile::Impl {
    const FFmpeg& av;
    explicit Impl(const FFmpeg& loaded) : av(loaded) {}
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    double length = 0.0;
    bool pending = false;  // `frame` holds a decoded frame not yet shown
    double pendingSeconds = 0.0;
    bool ended = false;
    int64_t decoded = 0;
    std::vector<engine::Color32> pixels;

    ~Impl() {
        av.sws_freeContext(scaler);
        av.av_frame_free(&frame);
        av.av_packet_free(&packet);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }

    // The next decoded frame into `frame`; false at the end or on an error.
    bool DecodeNext() {
        // Asks for a frame before feeding input, because one packet may give no frame or several.
        // Only when the decoder answers EAGAIN are packets read, until one of the video stream has
        // been sent, and then it is asked again.
        for (;;) {
            int r = av.avcodec_receive_frame(codec, frame);
            if (r == 0) {
                ++decoded;
                const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                                                   : frame->pts;
                // Timestamps count in units of the stream's time base: 180000 at 1/90000 is 2.0
                // seconds. A frame without one gets 0.0 and so counts as due at once.
                pendingSeconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase;
                return true;
            }
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) return false;
            // The decoder wants more input.
            for (;;) {
                r = av.av_read_frame(format, packet);
                if (r < 0) {
                    // The null packet switches the decoder to draining: it hands out the frames it
                    // still holds and then reports AVERROR_EOF, which ends the outer loop.
                    av.avcodec_send_packet(codec, nullptr);  // drain what is left
                    break;
                }
                const bool ours = packet->stream_index == stream;
                if (ours) r = av.avcodec_send_packet(codec, packet);
                // Done for packets of other streams too, since av_read_frame hands over a new
                // reference each time. The decoder keeps its own reference to what it was sent.
                av.av_packet_unref(packet);
                if (ours) {
                    if (r < 0 && r != AVERROR(EAGAIN)) return false;
                    break;
                }
            }
        }
    }

    std::shared_ptr<engine::Image> Convert() {
        const int w = codec->width, h = codec->height;
        // Source and target size are equal, so this only changes the pixel format. The call
        // returns the old context if nothing changed and otherwise replaces it, which is why the
        // result must overwrite scaler.
        scaler = av.sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return nullptr;
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        // Bytes per row at four per pixel: a width of 640 gives 2560. This relies on Color32 being
        // four bytes in RGBA order without padding.
        int dstStride[4] = {w * 4, 0, 0, 0};
        av.sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, dstStride);
        return engine::Image::FromPixels(w, h, pixels);
    }
};

VideoFile::VideoFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFile::~VideoFile() = default;

// Fills an Impl step by step; on each early return its destructor releases what was acquired so
// far. The order matters, as the size is checked before a decoder is opened for the stream.
std::unique_ptr<VideoFile> VideoFile::Open(const std::filesystem::path& file, int maxSide, std::string& error) {
    const FFmpeg& av = Load();
    if (!av.error.empty()) {
        error = av.error;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(av);
    const std::string path = file.string();
    if (av.avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr) < 0) {
        error = "not a video file that can be read";
        return nullptr;
    }
    if (av.avformat_find_stream_info(impl->format, nullptr) < 0) {
        error = "no stream information";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av.av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        error = "no video stream with a known codec";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    const int width = stream->codecpar->width, height = stream->codecpar->height;
    // With a limit of 2048 the pixel buffer stays at or below 2048 x 2048 x 4 bytes, which is 16
    // MiB.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " outside 1 to " +
                std::to_string(maxSide);
        return nullptr;
    }
    impl->codec = av.avcodec_alloc_context3(decoder);
    if (!impl->codec || av.avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0 ||
        av.avcodec_open2(impl->codec, decoder, nullptr) < 0) {
        error = "the decoder does not open";
        return nullptr;
    }
    impl->packet = av.av_packet_alloc();
    impl->frame = av.av_frame_alloc();
    if (!impl->packet || !impl->frame) {
        error = "out of memory";
        return nullptr;
    }
    impl->timeBase = av_q2d(stream->time_base);
    // The container's duration is in microseconds, so 12500000 becomes 12.5; the stream's is in
    // its own time base. If neither is known the length stays 0.
    if (impl->format->duration > 0)
        impl->length = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        impl->length = static_cast<double>(stream->duration) * impl->timeBase;
    // Proves that the file really decodes. The limit was checked against the size in the stream's
    // parameters, so the decoder has to report the same one.
    if (!impl->DecodeNext() || impl->codec->width != width || impl->codec->height != height) {
        error = "no decodable picture";
        return nullptr;
    }
    // The frame just decoded is kept for the first PictureAt and not lost.
    impl->pending = true;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(impl)));
}

bool VideoFile::DecoderLoadTried() { return loadTried; }

int VideoFile::Width() const { return impl_->codec->width; }
int VideoFile::Height() const { return impl_->codec->height; }
double VideoFile::Length() const { return impl_->length; }
int64_t VideoFile::FramesDecoded() const { return impl_->decoded; }

std::shared_ptr<engine::Image> VideoFile::PictureAt(double seconds) {
    Impl& d = *impl_;
    const FFmpeg& av = d.av;
    // Every frame due by now is passed over; only the last one is converted.
    while (d.pending && d.pendingSeconds <= seconds + 1e-6) {
        d.pending = false;
        // Keep the due frame while peeking at the next one.
        AVFrame* due = av.av_frame_clone(d.frame);
        // DecodeNext overwrites d.frame, which is why the due frame was cloned first; the clone
        // shares the picture data by reference. After the end or an error the decoder is not asked
        // again until Rewind.
        if (!d.ended && d.DecodeNext()) {
            d.pending = true;
            if (d.pendingSeconds <= seconds + 1e-6) {
                av.av_frame_free(&due);
                continue;
            }
        } else {
            d.ended = true;
        }
        // Show the due frame: swap it back in, keeping the peeked one.
        AVFrame* next = d.frame;
        // Convert reads d.frame, so the due frame takes its place for the call and the peeked one
        // goes back afterwards.
        d.frame = due;
        std::shared_ptr<engine::Image> picture = d.Convert();
        d.frame = next;
        av.av_frame_free(&due);
        if (!d.pending) av.av_frame_unref(d.frame);
        return picture;
    }
    return nullptr;
}

void VideoFile::Rewind() {
    Impl& d = *impl_;
    const FFmpeg& av = d.av;
    av.av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD);
    // Drops frames buffered from the old position and ends draining, without which the decoder
    // would take no more packets once the end had been reached.
    av.avcodec_flush_buffers(d.codec);
    d.ended = false;
    // Replaces the waiting frame with the first one after the seek. The count of decoded frames
    // goes on and does not restart.
    d.pending = d.DecodeNext();
}

}  // namespace Voxtel::CrossPromotion::UI
