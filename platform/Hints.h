#pragma once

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

// Shows the hint of `widget` for the hint event, for kHintShown milliseconds; Qt's own would stay
// ten seconds and more. False when the widget has no hint of its own to show.
bool ShowHint(QWidget* widget, const QHelpEvent& event);
