#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace byteloom {

// A borrowed callable that is shown one contiguous span of bytes at a time;
// it returns false to stop the visit. It refers to the callable it was made
// from and must not outlive it.
class SpanVisitor {
public:
    template <typename Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, SpanVisitor> &&
                 std::is_invocable_r_v<bool, Callable&, const std::uint8_t*, std::int64_t>)
    SpanVisitor(Callable&& callable)  // NOLINT: made implicitly from lambdas at the call
        : m_callable(const_cast<void*>(static_cast<const void*>(&callable))),
          m_call([](void* target, const std::uint8_t* data, std::int64_t length) {
              return static_cast<bool>((*static_cast<std::remove_reference_t<Callable>*>(target))(data, length));
          })
    {
    }

    bool operator()(const std::uint8_t* data, std::int64_t length) const { return m_call(m_callable, data, length); }

private:
    void* m_callable;
    bool (*m_call)(void*, const std::uint8_t*, std::int64_t);
};

// Read access to a sequence of bytes that need not lie in one block of
// memory, such as the document's. Readers copy what they need or visit the
// spans in order; nobody keeps a pointer into the bytes after a call returns.
class ByteSource {
public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
    virtual ~ByteSource() = default;

    [[nodiscard]] virtual std::int64_t Size() const = 0;
    // Copies [offset, offset + count), which must lie within the bytes, to `out`.
    virtual void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const = 0;
    // Shows [offset, offset + count), which must lie within the bytes, to
    // `visit` as contiguous spans in order, none empty; a span's pointer is
    // valid only during its call. False when the visitor stopped the visit.
    virtual bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const = 0;

    // How many reads have failed so far: bytes that could not be read (a
    // file cut short or its disk gone) are shown as zeros, and a reader that
    // must not pass such zeros off as the file's (a save) compares this
    // count before and after it reads.
    [[nodiscard]] virtual std::uint64_t FailedReads() const { return 0; }

    [[nodiscard]] std::uint8_t ByteAt(std::int64_t offset) const
    {
        std::uint8_t byte = 0;
        Read(offset, 1, &byte);
        return byte;
    }
};

// The change marks over a sequence of bytes: set where a byte was changed
// since the last load or save.
class ChangeMarkSource {
public:
    ChangeMarkSource() = default;
    ChangeMarkSource(const ChangeMarkSource&) = default;
    ChangeMarkSource& operator=(const ChangeMarkSource&) = default;
    virtual ~ChangeMarkSource() = default;

    // Writes the marks of [offset, offset + count) as 0 or 1 to `out`.
    virtual void CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const = 0;
};

// Bytes that do lie in one block of memory, read through the same interface.
class FlatBytes final : public ByteSource {
public:
    FlatBytes(const std::uint8_t* data, std::int64_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        if (count > 0)
            std::memcpy(out, m_data + offset, static_cast<std::size_t>(count));
    }
    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        return count <= 0 || visit(m_data + offset, count);
    }

private:
    const std::uint8_t* m_data;
    std::int64_t m_size;
};

}  // namespace byteloom
