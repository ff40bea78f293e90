#pragma once

#include "NamedFile.h"

#include "engine/Text.h"

#include <string>

namespace kolvarin::textfile {

// Replaces the content of the file that `original` opened with `text`: the former content stays
// until the new content is whole on disk, and the file keeps everything but its content (owner,
// group, ACL, mode bits, extended attributes); a symbolic link stays a link whose target is
// rewritten. Nothing is replaced when the name no longer names the file that was read.
// Throws EFCreateError when the file cannot be replaced and EWriteError when the new content
// cannot be written; in both cases the file is left as it was.
void Replace(const NamedFile& original, const Text& text);

// Reads the whole file as it is; see NamedFile::Open and NamedFile::ReadAll for the refusals.
Text LoadRaw(const std::string& path);

// Opens the file as it is now and replaces its content with `text`.
void Save(const std::string& path, const Text& text);

} // namespace kolvarin::textfile
