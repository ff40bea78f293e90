#include "DecimalSeparator.h"

#include <QLocale>

namespace kolvarin {

Text SystemDecimalSeparator() {
    // QLocale() is the system locale unless a default was set, which is how tests stand in for
    // a change of the user's settings.
    const QString point = QLocale().decimalPoint();
    if (point.isEmpty()) {
        return ".";
    }
    const qsizetype firstLength = point.at(0).isHighSurrogate() && point.size() > 1 ? 2 : 1;
    return point.left(firstLength).toStdString();
}

} // namespace kolvarin
