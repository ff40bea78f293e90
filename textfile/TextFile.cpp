/*
 * Rewrites a file through a Replacement built on the opened original: Write, then Seal, then
 * Publish, so an exception earlier skips the publishing.
 */
#include "TextFile.h"

#include "Replacement.h"

namespace kolvarin::textfile {

void Replace(const NamedFile& original, const Text& text) {
    Replacement replacement(original);
    replacement.Write(text.data(), text.size());
    replacement.Seal();
    replacement.Publish();
}

Text LoadRaw(const std::string& path) { return NamedFile::Open(path).ReadAll(); }

void Save(const std::string& path, const Text& text) { Replace(NamedFile::Open(path), text); }

} // namespace kolvarin::textfile
