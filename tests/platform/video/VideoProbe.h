#pragma once
// Reads back written videos with the ffprobe and ffmpeg programs, as a player's tools would.
#include <cstdio>
#include <string>

#include "platform/render/Image.h"

namespace rt::test {

inline std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// "codec,width,height,rate,frames", e.g. "h264,1280,720,30/1,45".
inline std::string ProbeVideo(const std::string& path) {
    return Shell("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                 "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" + path + "'");
}

// Frame n (from 0) of the video, decoded to a picture.
inline Image VideoFrame(const std::string& path, int n) {
    const std::string png = path + "." + std::to_string(n) + ".png";
    Shell("ffmpeg -v error -y -i '" + path + "' -vf 'select=eq(n\\," + std::to_string(n) + ")' -vframes 1 '" + png + "'");
    Image image;
    Image::LoadPng(png, image);
    std::remove(png.c_str());
    return image;
}

}  // namespace rt::test
