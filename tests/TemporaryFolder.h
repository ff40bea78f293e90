#pragma once

// Every test that works on real files makes them in a temporary folder, and checks that folder
// here. A folder that could not be made (a full /tmp, a TMPDIR that points nowhere) has an empty
// path: a test that went on would write its files into the current folder, or fail on every
// write with a message that points elsewhere, or pass having written nothing.

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Stops the test function unless `folder` (a QTemporaryDir) was made, saying why not.
#define VERIFY_TEMPORARY_FOLDER(folder)                                                            \
    QVERIFY2((folder).isValid(),                                                                   \
             qPrintable(QStringLiteral("no temporary folder: ") + (folder).errorString()))

// Makes a fresh temporary folder into `pointer` (a std::unique_ptr<QTemporaryDir>) and checks it.
#define MAKE_TEMPORARY_FOLDER(pointer)                                                             \
    do {                                                                                           \
        (pointer) = std::make_unique<QTemporaryDir>();                                             \
        VERIFY_TEMPORARY_FOLDER(*(pointer));                                                       \
    } while (false)
