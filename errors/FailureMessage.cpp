/*
 * Rethrows the failure, which must not be null, so that the first matching handler decides the
 * answer.
 */
#include "FailureMessage.h"

#include <new>

namespace kolvarin {

std::optional<Exception> FailureMessage(std::exception_ptr failure, const std::string& path) {
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
        // EAbort is itself an Exception, so this handler must come first.
        return std::nullopt;
    } catch (const Exception& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return EOutOfMemory(path);
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception(std::string());
    }
}

} // namespace kolvarin
