#include "TextFile.h"

#include "Replacement.h"

#include "engine/LineBreaks.h"
#include "errors/Exceptions.h"

#include <new>

namespace kolvarin::textfile {

void Replace(const NamedFile& original, const Text& text) {
    Replacement replacement(original);
    replacement.Write(text.data(), text.size());
    replacement.KeepAttributes();
    replacement.Flush();
    replacement.TakeName();
    FlushFolder(original);
}

Text LoadRaw(const std::string& path) { return NamedFile::Open(path).ReadAll(); }

Text Load(const std::string& path) {
    const Text raw = LoadRaw(path);
    try {
        return NormalizeLineBreaks(raw);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path);
    }
}

void Save(const std::string& path, const Text& text) { Replace(NamedFile::Open(path), text); }

} // namespace kolvarin::textfile
