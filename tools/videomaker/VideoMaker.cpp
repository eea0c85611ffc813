#include "tools/videomaker/VideoMaker.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace videomaker {

namespace {

struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool opened = false;
    ~Output() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// BT.601 limited range, as the decoder's default conversion reads it.
void ToYuv(Rgb c, uint8_t& y, uint8_t& u, uint8_t& v) {
    y = static_cast<uint8_t>(16 + ((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8));
    u = static_cast<uint8_t>(128 + ((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8));
    v = static_cast<uint8_t>(128 + ((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8));
}

void Draw(const Clip& clip, int index, AVFrame* frame) {
    uint8_t y, u, v, wy, wu, wv;
    ToYuv(BackgroundAt(clip, index), y, u, v);
    ToYuv({255, 255, 255}, wy, wu, wv);
    const int band = clip.height / 4;
    const int side = band;
    const int travel = clip.width - side;
    const int frames = clip.seconds * clip.framesPerSecond;
    const int left = frames > 1 ? travel * index / (frames - 1) : 0;
    for (int row = 0; row < clip.height; ++row) {
        uint8_t* line = frame->data[0] + row * frame->linesize[0];
        for (int col = 0; col < clip.width; ++col) {
            const bool square = row < side && col >= left && col < left + side;
            const bool upper = row < band;
            line[col] = square ? wy : upper ? static_cast<uint8_t>(40) : y;
        }
    }
    for (int row = 0; row < clip.height / 2; ++row) {
        uint8_t* lu = frame->data[1] + row * frame->linesize[1];
        uint8_t* lv = frame->data[2] + row * frame->linesize[2];
        for (int col = 0; col < clip.width / 2; ++col) {
            const bool upper = row * 2 < band;
            lu[col] = upper ? 128 : u;
            lv[col] = upper ? 128 : v;
        }
    }
}

bool Drain(Output& out, AVStream* stream, std::string& error) {
    for (;;) {
        int r = avcodec_receive_packet(out.codec, out.packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) {
            error = "encoding failed";
            return false;
        }
        av_packet_rescale_ts(out.packet, out.codec->time_base, stream->time_base);
        out.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out.format, out.packet) < 0) {
            error = "writing a frame failed";
            return false;
        }
    }
}

}  // namespace

Rgb BackgroundAt(const Clip& clip, int frame) {
    return kPalette[static_cast<size_t>(frame / clip.framesPerSecond) % kPalette.size()];
}

bool Write(const Clip& clip, const std::string& path, std::string& error) {
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()) < 0 || !out.format) {
        error = "no MP4 muxer";
        return false;
    }
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) {
        error = "no MPEG-4 encoder in this libavcodec";
        return false;
    }
    AVStream* stream = avformat_new_stream(out.format, nullptr);
    out.codec = avcodec_alloc_context3(encoder);
    if (!stream || !out.codec) {
        error = "out of memory";
        return false;
    }
    out.codec->width = clip.width;
    out.codec->height = clip.height;
    out.codec->time_base = AVRational{1, clip.framesPerSecond};
    out.codec->framerate = AVRational{clip.framesPerSecond, 1};
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->gop_size = clip.framesPerSecond;
    out.codec->flags |= AV_CODEC_FLAG_QSCALE;
    out.codec->global_quality = FF_QP2LAMBDA * 3;
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(out.codec, encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, out.codec) < 0) {
        error = "the encoder does not open";
        return false;
    }
    stream->time_base = out.codec->time_base;
    if (avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot write " + path;
        return false;
    }
    out.opened = true;
    if (avformat_write_header(out.format, nullptr) < 0) {
        error = "cannot write the header";
        return false;
    }
    out.frame = av_frame_alloc();
    out.packet = av_packet_alloc();
    if (!out.frame || !out.packet) {
        error = "out of memory";
        return false;
    }
    out.frame->format = out.codec->pix_fmt;
    out.frame->width = clip.width;
    out.frame->height = clip.height;
    if (av_frame_get_buffer(out.frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    const int frames = clip.seconds * clip.framesPerSecond;
    for (int i = 0; i < frames; ++i) {
        if (av_frame_make_writable(out.frame) < 0) {
            error = "frame not writable";
            return false;
        }
        Draw(clip, i, out.frame);
        out.frame->pts = i;
        out.frame->quality = out.codec->global_quality;
        if (avcodec_send_frame(out.codec, out.frame) < 0 || !Drain(out, stream, error)) {
            if (error.empty()) error = "encoding failed";
            return false;
        }
    }
    if (avcodec_send_frame(out.codec, nullptr) < 0 || !Drain(out, stream, error)) return false;
    if (av_write_trailer(out.format) < 0) {
        error = "cannot write the trailer";
        return false;
    }
    return true;
}

}  // namespace videomaker
