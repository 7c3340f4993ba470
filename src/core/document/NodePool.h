#pragma once

#include <cstddef>
#include <utility>

namespace byteloom {

// Spare nodes of one kind, linked through their NextSpare member: a structure
// fills the pool before a change (Reserve, which may throw std::bad_alloc),
// so that the change itself takes nodes without allocating and cannot fail
// halfway. Nodes given back are kept for the next change.
template <typename Node>
class NodePool {
public:
    NodePool() = default;
    ~NodePool() { Free(); }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Makes sure that `count` nodes can be taken without allocating.
    void Reserve(std::size_t count)
    {
        while (m_spareCount < count)
            GiveBack(new Node);
    }

    // A spare node, or a new one as a last resort (counted: a change that
    // could have failed halfway).
    Node* Take()
    {
        if (m_spares == nullptr) {
            ++m_unreservedAllocations;
            return new Node;
        }
        Node* node = std::exchange(m_spares, m_spares->NextSpare);
        --m_spareCount;
        node->Count = 0;
        return node;
    }

    void GiveBack(Node* node)
    {
        node->NextSpare = m_spares;
        m_spares = node;
        ++m_spareCount;
    }

    // Gives the spare nodes' memory back.
    void Free()
    {
        while (m_spares != nullptr)
            delete std::exchange(m_spares, m_spares->NextSpare);
        m_spareCount = 0;
    }

    [[nodiscard]] std::size_t UnreservedAllocations() const { return m_unreservedAllocations; }

private:
    Node* m_spares = nullptr;
    std::size_t m_spareCount = 0;
    std::size_t m_unreservedAllocations = 0;
};

}  // namespace byteloom
