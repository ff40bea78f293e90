/*
 * Sets the tooltip delay through the style and keeps in shownFor_ the widget whose hint was last
 * shown, until the pointer leaves it.
 */
#include "Hints.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kHintDelay;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool HintShower::Show(QWidget* widget, const QHelpEvent& event) {
    const QString hint = widget->toolTip();
    if (hint.isEmpty()) {
        return false;
    }
    if (shownFor_ != widget) {
        shownFor_ = widget;
        QToolTip::showText(event.globalPos(), hint, widget, QRect(), kHintShown);
    }
    // True even when nothing was shown again: the application's event filter then stops the event
    // before Qt's own tooltip handling repeats the hint.
    return true;
}

void HintShower::Left(const QWidget* widget) {
    if (shownFor_ == widget) {
        shownFor_ = nullptr;
    }
}
