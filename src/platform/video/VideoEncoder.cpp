/*
 * Turns RGBA images into H.264 packets and writes them to an MP4 through FFmpeg. Open builds the
 * muxer, codec, frame and packet and writes the header; PushFrame converts one image into the
 * shared YUV frame, sends it and drains the encoder; Close flushes, writes the trailer and renames
 * the temporary file. The state sits in Impl, and a failing step goes through Fail, which logs,
 * frees everything and leaves the encoder closed but ready for another Open.
 */
#include "platform/video/VideoEncoder.h"

#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace rt {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects of one video. The pointers are null between videos, so Release can run
// after an Open that stopped halfway.
struct VideoEncoder::Impl {
    VideoSettings settings;
    std::string path, temporary;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Frames encoded so far; also the next frame's timestamp, in units of 1/fps.
    int64_t frames = 0;
    // Set while an unfinished temporary file exists; Release deletes the file only then.
    bool open = false;

    ~Impl() { Release(true); }

    bool Fail(const std::string& what, int code) {
        Log::Error("Video " + path + ": " + what + (code < 0 ? ": " + AvError(code) : ""));
        Release(true);
        return false;
    }

    // Frees everything; the half-written file goes too unless it was finished.
    void Release(bool removeFile) {
        // The output is closed before the context that holds it is freed, and before the file is
        // removed, which some platforms refuse for an open file.
        if (format && format->pb) avio_closep(&format->pb);
        if (format) avformat_free_context(format);
        format = nullptr;
        // The stream belonged to the format context and went with it.
        stream = nullptr;
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        scaler = nullptr;
        if (removeFile && open) std::remove(temporary.c_str());
        open = false;
    }

    // Hands every packet the encoder has ready to the file.
    int Drain() {
        // One frame sent can yield no packet or several. EAGAIN means the encoder wants more
        // input, AVERROR_EOF that a flush is complete; both are normal ends.
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
            if (r < 0) return r;
            // The codec counts in 1/fps, but writing the header may have changed the stream's time
            // base. With a base of 1/15360, frame 1 at 30 fps becomes 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves it blank, so the same packet
            // serves the next round.
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return r;
        }
    }
};

VideoEncoder::VideoEncoder() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::IsOpen() const { return _impl->open; }
int VideoEncoder::FramesWritten() const { return static_cast<int>(_impl->frames); }
const VideoSettings& VideoEncoder::Settings() const { return _impl->settings; }

bool VideoEncoder::Open(const std::string& path, const VideoSettings& settings) {
    Impl& m = *_impl;
    // The encoder's statistics would fill the log; its errors still come through.
    av_log_set_level(AV_LOG_ERROR);
    // Must come before the paths change: an unfinished earlier video is removed under its old
    // temporary name.
    m.Release(true);
    m.settings = settings;
    m.path = path;
    m.temporary = path + ".tmp";
    m.frames = 0;
    // 4:2:0 colour needs even sizes.
    if (settings.width < 2 || settings.height < 2 || settings.width % 2 || settings.height % 2 || settings.fps < 1)
        return m.Fail("needs an even size and a frame rate of at least 1, not " + std::to_string(settings.width) + " x " +
                          std::to_string(settings.height) + " at " + std::to_string(settings.fps),
                      0);
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264) return m.Fail("no H.264 encoder in this FFmpeg", 0);

    // The format is named outright, since the ending ".tmp" does not tell FFmpeg which one to use.
    int r = avformat_alloc_output_context2(&m.format, nullptr, "mp4", m.temporary.c_str());
    if (r < 0 || !m.format) return m.Fail("cannot set up an MP4 file", r);
    m.stream = avformat_new_stream(m.format, nullptr);
    m.codec = avcodec_alloc_context3(h264);
    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    if (!m.stream || !m.codec || !m.frame || !m.packet) return m.Fail("out of memory", 0);

    AVCodecContext& c = *m.codec;
    c.width = settings.width;
    c.height = settings.height;
    c.time_base = {1, settings.fps};
    c.framerate = {settings.fps, 1};
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least every two seconds, 60 frames at 30 fps, keeps seeking quick.
    c.gop_size = settings.fps * 2;
    c.thread_count = settings.threads;
    // Such formats keep the codec's headers once in the file header; the flag has to be set before
    // the codec opens.
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(c.priv_data, "preset", settings.preset.c_str(), 0);
    av_opt_set_int(c.priv_data, "crf", settings.quality, 0);
    if ((r = avcodec_open2(&c, h264, nullptr)) < 0) return m.Fail("cannot start the H.264 encoder", r);
    // Copied after opening, when the codec has filled in its headers.
    if ((r = avcodec_parameters_from_context(m.stream->codecpar, &c)) < 0) return m.Fail("cannot describe the stream", r);
    m.stream->time_base = c.time_base;
    m.stream->avg_frame_rate = c.framerate;

    m.frame->format = c.pix_fmt;
    m.frame->width = c.width;
    m.frame->height = c.height;
    if ((r = av_frame_get_buffer(m.frame, 0)) < 0) return m.Fail("out of memory", r);

    if ((r = avio_open(&m.format->pb, m.temporary.c_str(), AVIO_FLAG_WRITE)) < 0) return m.Fail("cannot create the file", r);
    // Set as soon as the file exists, so that a failed header write removes it too.
    m.open = true;
    if ((r = avformat_write_header(m.format, nullptr)) < 0) return m.Fail("cannot write the file header", r);
    return true;
}

bool VideoEncoder::PushFrame(const Image& image) {
    Impl& m = *_impl;
    if (!m.open) {
        Log::Error("Video frame pushed without an open video");
        return false;
    }
    if (image.Empty()) return m.Fail("empty frame", 0);
    // The scaler is kept while the image size stays the same and rebuilt when it changes.
    m.scaler = sws_getCachedContext(m.scaler, image.Width(), image.Height(), AV_PIX_FMT_RGBA, m.codec->width,
                                    m.codec->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) return m.Fail("cannot convert frames of " + std::to_string(image.Width()) + " x " +
                                     std::to_string(image.Height()), 0);
    // The encoder may still hold the last frame's buffer; this gives a fresh one then, instead of
    // overwriting its pixels.
    int r = av_frame_make_writable(m.frame);
    if (r < 0) return m.Fail("out of memory", r);
    const uint8_t* source[1] = {image.Pixels().data()};
    const int stride[1] = {image.Width() * 4};
    sws_scale(m.scaler, source, stride, 0, image.Height(), m.frame->data, m.frame->linesize);
    m.frame->pts = m.frames;
    if ((r = avcodec_send_frame(m.codec, m.frame)) < 0) return m.Fail("cannot encode a frame", r);
    if ((r = m.Drain()) < 0) return m.Fail("cannot write a frame", r);
    ++m.frames;
    return true;
}

void VideoEncoder::Abandon() { _impl->Release(true); }

bool VideoEncoder::Close() {
    Impl& m = *_impl;
    if (!m.open) return false;
    // A null frame starts the flush; Drain then collects the frames the encoder was holding back.
    int r = avcodec_send_frame(m.codec, nullptr);
    if (r < 0) return m.Fail("cannot finish encoding", r);
    if ((r = m.Drain()) < 0) return m.Fail("cannot write the last frames", r);
    if ((r = av_write_trailer(m.format)) < 0) return m.Fail("cannot finish the file", r);
    // Closed here and not left to Release, so that an error in writing the last bytes is reported.
    if ((r = avio_closep(&m.format->pb)) < 0) return m.Fail("cannot close the file", r);
    if (std::rename(m.temporary.c_str(), m.path.c_str()) != 0) return m.Fail("cannot put the file in place", 0);
    m.open = false;
    m.Release(false);
    return true;
}

}  // namespace rt
