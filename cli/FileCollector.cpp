#include "FileCollector.h"

#include "engine/FileTypes.h"

#include <QDirIterator>
#include <QFileInfo>

namespace kolvarin::cli {

namespace {

QStringList KnownMasks() {
    return QString::fromUtf8(kAllKnownMasks.data(), static_cast<qsizetype>(kAllKnownMasks.size()))
        .split(u';');
}

QStringList FilesBelow(const QString& directory) {
    QStringList found;
    QDirIterator it(directory, KnownMasks(), QDir::Files | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << it.next();
    }
    found.sort();
    return found;
}

} // namespace

QStringList CollectFiles(const QStringList& arguments, bool recursive) {
    QStringList files;
    for (const QString& argument : arguments) {
        if (recursive && QFileInfo(argument).isDir()) {
            files << FilesBelow(argument);
        } else {
            files << argument;
        }
    }
    return files;
}

} // namespace kolvarin::cli
