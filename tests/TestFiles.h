#pragma once

// Small helpers shared by the tests that work on real files in temporary folders.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <exception>
#include <functional>

namespace testfiles {

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The names in a folder, to show that a failed save left no temporary file behind.
inline QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What `action` threw, as "<kind>: <message>", or "no failure".
template <typename Kind> QString FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Kind& e) {
        return QStringLiteral("caught: ") + QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        return QStringLiteral("other failure: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("no failure");
}

} // namespace testfiles
