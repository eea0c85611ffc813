#pragma once
// One video file decoded with FFmpeg (libavformat, libavcodec, libswscale):
// its size and length, and its pictures as RGBA images, one decoded frame
// after another as the playback clock moves on. Only the video stream is
// read; files whose picture is larger than the given side limit are refused
// (a server could otherwise make the game allocate any amount of memory).
// FFmpeg's libraries are loaded when the first file is opened; where they
// cannot be, every Open fails and says why.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Image;
}

namespace Voxtel::CrossPromotion::UI {

class VideoFile {
public:
    // The largest width or height accepted.
    static constexpr int kMaxSide = 2048;

    // Opens the file and decodes its first frame; null with `error` set when
    // the file is missing, not a video FFmpeg reads, has no decodable
    // picture, or is too large, or when FFmpeg is not there.
    static std::unique_ptr<VideoFile> Open(const std::filesystem::path& file, int maxSide, std::string& error);
    // Whether a first Open has tried to load FFmpeg in this process.
    static bool DecoderLoadTried();
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int Width() const;
    int Height() const;
    // Seconds, from the container (or the stream when it has none).
    double Length() const;
    // Decodes on to the frame shown at `seconds` and returns its picture
    // when it is another frame than the one returned last; null otherwise
    // (also past the last frame).
    std::shared_ptr<engine::Image> PictureAt(double seconds);
    // Back to the first frame.
    void Rewind();
    // Frames decoded since opening.
    int64_t FramesDecoded() const;

private:
    struct Impl;
    explicit VideoFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Voxtel::CrossPromotion::UI
