#pragma once

#include <QStringList>

namespace kolvarin::cli {

// The files to process, in argument order. With `recursive`, a directory argument stands for the
// known web-page files below it (case-insensitive masks, sorted, symbolic links not followed);
// otherwise it stays as it is and is refused when loaded.
QStringList CollectFiles(const QStringList& arguments, bool recursive);

} // namespace kolvarin::cli
