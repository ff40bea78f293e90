#pragma once

#include <QPointer>
#include <QProxyStyle>

class QHelpEvent;
class QWidget;

// The application's hint timing: a control's hint comes up once the mouse has rested on it for
// kHintDelay milliseconds and goes away kHintShown milliseconds later.
inline constexpr int kHintDelay = 500;
inline constexpr int kHintShown = 2500;

// Qt asks its style how long the mouse must rest before a hint shows.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Shows each control's hint once per visit of the pointer, for kHintShown milliseconds; Qt's own
// would stay ten seconds and more, and would come back at once on the next rest after timing out.
class HintShower {
public:
    // Shows the hint of `widget` for the hint event, unless it has been shown since the pointer
    // came onto the widget. False when the widget has no hint of its own, so that the event goes
    // on to its parent.
    bool Show(QWidget* widget, const QHelpEvent& event);
    // The pointer left `widget`: its hint may show again on the next visit.
    void Left(const QWidget* widget);

private:
    QPointer<QWidget> shownFor_;
};
