#pragma once

#include "engine/Text.h"

#include <QString>

namespace kolvarin::textfile {

// Reads the whole file with its line breaks made CR LF.
// Throws EFOpenError when the file cannot be opened or is not a regular file, EReadError when
// fewer bytes arrive than the file held, ENotTextError for a file with a NUL byte, EOutOfMemory.
Text Load(const QString& path);

// Reads the whole file as it is, with the same refusals as Load.
Text LoadRaw(const QString& path);

// Replaces the file's content with `text`. The former content stays until the new content is
// whole on disk; permissions (and, for root, the owner) are kept, and a symbolic link stays a
// link whose target is rewritten.
// Throws EFCreateError when the file cannot be replaced (including a file with no write
// permission at all, even for root) and EWriteError when the new content cannot be written.
void Save(const QString& path, const Text& text);

} // namespace kolvarin::textfile
