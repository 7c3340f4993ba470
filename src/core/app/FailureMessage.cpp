/*
 * Turns a stored exception into text for the user by rethrowing it and catching from the most
 * specific type to the least.
 */
#include "core/app/FailureMessage.h"

#include <new>
#include <system_error>

namespace byteloom {

std::string DescribeFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Not enough memory to complete this operation.";
    } catch (const std::system_error& error) {
        return std::string("The operation could not be completed.\n\n") + error.code().message() + ".";
    } catch (const std::exception& error) {
        return std::string("The operation could not be completed.\n\n") + error.what();
    } catch (...) {
        return "The operation could not be completed.";
    }
}

}  // namespace byteloom
