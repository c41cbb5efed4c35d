// Reading and writing the files the game makes or is handed: whole files written so that a
// crash or a kill leaves the old file or the new one, never half of either; files read only
// when they are regular files of a sane size (a FIFO, a device or /dev/zero would block or
// never end); the UTF-8 check the settings and input scripts share.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Writes `data` to a temporary file beside `path` (named "<name>.tmp<pid>-<random>",
// created exclusively), flushes it to the disk and renames it over `path`. A `path` that
// exists and is not a regular file (a folder, a device, a FIFO) is refused and left alone; a
// symbolic link is followed, so the file it names is replaced and the link kept. With
// `makeFolder` the missing folders on the way are created. On any failure the temporary
// file is gone, the old file untouched, and `error` says why ("<path>: <reason>").
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         bool makeFolder = false);

// The temporary files writeFileAtomically leaves beside `path` when the process is killed
// mid-write: "<name>.tmp<pid>" and "<name>.tmp<pid>-<random>". Removes those whose process is
// no longer alive (a live one may be writing this moment, e.g. a second copy of the game) and
// returns how many went.
int removeStaleTemporaries(const std::string& path);

// Reads a whole regular file of at most `maxBytes`. Anything else (missing, a folder, a FIFO,
// a device, a bigger file) gives false and a reason in `error` (without the path). Opening
// never waits for a FIFO's writer.
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);


}  // namespace host
