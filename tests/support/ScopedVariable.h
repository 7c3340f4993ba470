/*
 * Sets an environment variable on construction and on destruction puts back its earlier value, or
 * removes it if there was none. Copying is deleted, so only one object ever restores a given
 * variable.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace byteloom::testing {

// Sets an environment variable for the length of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the caller's pointer is kept, so the name's storage must outlive this object.
    const char* m_name;
    std::optional<std::string> m_previous;
};

}  // namespace byteloom::testing
