#include "ads/xpromo/views/VideoFile.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/render/Sprite.h"

namespace Voxtel::CrossPromotion::UI {

struct VideoFile::Impl {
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
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // The next decoded frame into `frame`; false at the end or on an error.
    bool DecodeNext() {
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                ++decoded;
                const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                                                   : frame->pts;
                pendingSeconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase;
                return true;
            }
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) return false;
            // The decoder wants more input.
            for (;;) {
                r = av_read_frame(format, packet);
                if (r < 0) {
                    avcodec_send_packet(codec, nullptr);  // drain what is left
                    break;
                }
                const bool ours = packet->stream_index == stream;
                if (ours) r = avcodec_send_packet(codec, packet);
                av_packet_unref(packet);
                if (ours) {
                    if (r < 0 && r != AVERROR(EAGAIN)) return false;
                    break;
                }
            }
        }
    }

    std::shared_ptr<engine::Image> Convert() {
        const int w = codec->width, h = codec->height;
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return nullptr;
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        int dstStride[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, dstStride);
        return engine::Image::FromPixels(w, h, pixels);
    }
};

VideoFile::VideoFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFile::~VideoFile() = default;

std::unique_ptr<VideoFile> VideoFile::Open(const std::filesystem::path& file, int maxSide, std::string& error) {
    auto impl = std::make_unique<Impl>();
    const std::string path = file.string();
    if (avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr) < 0) {
        error = "not a video file that can be read";
        return nullptr;
    }
    if (avformat_find_stream_info(impl->format, nullptr) < 0) {
        error = "no stream information";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        error = "no video stream with a known codec";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    const int width = stream->codecpar->width, height = stream->codecpar->height;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " outside 1 to " +
                std::to_string(maxSide);
        return nullptr;
    }
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0 ||
        avcodec_open2(impl->codec, decoder, nullptr) < 0) {
        error = "the decoder does not open";
        return nullptr;
    }
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (!impl->packet || !impl->frame) {
        error = "out of memory";
        return nullptr;
    }
    impl->timeBase = av_q2d(stream->time_base);
    if (impl->format->duration > 0)
        impl->length = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        impl->length = static_cast<double>(stream->duration) * impl->timeBase;
    if (!impl->DecodeNext() || impl->codec->width != width || impl->codec->height != height) {
        error = "no decodable picture";
        return nullptr;
    }
    impl->pending = true;
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(impl)));
}

int VideoFile::Width() const { return impl_->codec->width; }
int VideoFile::Height() const { return impl_->codec->height; }
double VideoFile::Length() const { return impl_->length; }
int64_t VideoFile::FramesDecoded() const { return impl_->decoded; }

std::shared_ptr<engine::Image> VideoFile::PictureAt(double seconds) {
    Impl& d = *impl_;
    // Every frame due by now is passed over; only the last one is converted.
    while (d.pending && d.pendingSeconds <= seconds + 1e-6) {
        d.pending = false;
        // Keep the due frame while peeking at the next one.
        AVFrame* due = av_frame_clone(d.frame);
        if (!d.ended && d.DecodeNext()) {
            d.pending = true;
            if (d.pendingSeconds <= seconds + 1e-6) {
                av_frame_free(&due);
                continue;
            }
        } else {
            d.ended = true;
        }
        // Show the due frame: swap it back in, keeping the peeked one.
        AVFrame* next = d.frame;
        d.frame = due;
        std::shared_ptr<engine::Image> picture = d.Convert();
        d.frame = next;
        av_frame_free(&due);
        if (!d.pending) av_frame_unref(d.frame);
        return picture;
    }
    return nullptr;
}

void VideoFile::Rewind() {
    Impl& d = *impl_;
    av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(d.codec);
    d.ended = false;
    d.pending = d.DecodeNext();
}

}  // namespace Voxtel::CrossPromotion::UI
