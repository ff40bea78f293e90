/*
 * Ends a message with a full stop, comparing its last byte unsigned so that UTF-8 bytes rank above
 * '.'.
 */
#include "FailureText.h"

namespace kolvarin {

Text FailureText(Text message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

} // namespace kolvarin
