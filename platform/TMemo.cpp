#include "TMemo.h"

#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include <QFile>

namespace {

// The chooser decodes names as UTF-8 and puts U+FFFD where a name is not; such a name may stand
// for another file, so it is never opened.
std::string FileSystemPath(const QString& path) {
    if (path.contains(QChar::ReplacementCharacter)) {
        throw kolvarin::EFOpenError(path.toStdString(), "The name is not valid UTF-8");
    }
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TMemo::LoadFromFile(const QString& path) {
    source_.reset();
    auto file = kolvarin::textfile::NamedFile::Open(FileSystemPath(path));
    text_ = file.ReadAll();
    source_.emplace(std::move(file));
}

void TMemo::SaveToFile(const QString& path) {
    const std::string name = FileSystemPath(path);
    if (!source_ || source_->Path() != name) {
        source_.emplace(kolvarin::textfile::NamedFile::Open(name));
    }
    kolvarin::textfile::Replace(*source_, text_);
    source_.reset();
}
