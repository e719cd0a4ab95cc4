#pragma once
#include "main/Options.h"

namespace rt {

// --export-video: opens the stored replay in the replay scene, headless, and writes it as a video.
// 0 on success, 1 when the replay cannot be read or the video cannot be written.
int RunExportVideo(const Options& options);

}  // namespace rt
