#pragma once

#include "core/commands/CommandOutcome.h"
#include "core/document/OpenResult.h"
#include "core/files/FileError.h"

#include <gtest/gtest.h>

namespace byteloom::testing {

// For ASSERT_TRUE and EXPECT_FALSE around a load or save: a failure that was
// not expected prints the message the user is shown.
inline ::testing::AssertionResult Succeeded(const FileError& error)
{
    if (!error.Failed())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error.message;
}

inline ::testing::AssertionResult Succeeded(const OpenResult& opened)
{
    return Succeeded(opened.Error);
}

// The same for a File command: a failure prints the message it asks for.
inline ::testing::AssertionResult Succeeded(const CommandOutcome& outcome)
{
    if (outcome.Succeeded)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (outcome.Message ? outcome.Message->Text : "(no message)");
}

}  // namespace byteloom::testing
