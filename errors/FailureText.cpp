/*
 * Ends a message with a period, judging by its last byte alone.
 */
#include "FailureText.h"

namespace kolvarin {

std::string FailureText(std::string message) {
    // Without the cast, UTF-8 bytes would compare as negative where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

} // namespace kolvarin
