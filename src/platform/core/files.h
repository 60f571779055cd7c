#pragma once
// The small files the game reads from its assets and data folders, and replaces in its data folder.
//
// Reading takes regular files only, up to a size limit: a FIFO in place of a file would block the
// start, and a link to a device such as /dev/zero would never end. Writing replaces a file as a
// whole: a temporary file beside it is written, flushed, checked and synced, then renamed over the
// old one, so a failed write (a full disk) leaves the old file as it was.
#include <cstddef>
#include <string>
#include <string_view>

namespace files {

enum class ReadStatus { Ok, Missing, Failed };

// The whole of `path` into `text`. Missing when there is nothing at the path; Failed (with the
// reason in `error`) when it is no regular file, is larger than `maxBytes` or cannot be read.
ReadStatus ReadRegular(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

// Replaces `path` with `text`. False (with the reason in `error`) when it could not: the old file
// is then untouched and no temporary file is left behind.
bool WriteAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace files
