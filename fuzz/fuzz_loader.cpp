// Loading and saving real files: a file with a NUL byte is refused and left as it was; any other
// file loads as its bytes with the line-break rule applied, and a save puts back exactly the
// bytes given, leaving nothing else in the folder.

#include "engine/LineBreaks.h"
#include "engine/MeasureSize.h"
#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

QByteArray ReadBack(const QString& path) {
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Memory-backed where the system has it: every save syncs to disk.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/kolvarin-fuzz-XXXXXX")
                                    : QString());
    Require(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Require(file.write(bytes) == bytes.size());
    }
    const bool hasNul = std::memchr(data, 0, size) != nullptr;
    try {
        const kolvarin::Text text = kolvarin::textfile::LoadRaw(path.toStdString());
        Require(!hasNul);
        Require(text == bytes.toStdString());
        Require(kolvarin::MeasureSizeAfterLineBreaks(text) ==
                kolvarin::MeasureSize(kolvarin::NormalizeLineBreaks(text)));
        kolvarin::textfile::Save(path.toStdString(), text);
        Require(ReadBack(path) == QByteArray::fromStdString(text));
    } catch (const kolvarin::ENotTextError&) {
        Require(hasNul);
        Require(ReadBack(path) == bytes);
    }
    Require(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
            QStringList{QStringLiteral("page.htm")});
    return 0;
}
