// CObject, the lists CObList and CStringList, and the array CUIntArray.
//
// Misuse is trapped, never turned into a stray read or write: an index
// outside an array, or a NULL position handed to an accessor of a list, is a
// programming error and aborts through FwIndexFault. A position that names
// no live node of the list it is handed to cannot be detected, as with any
// iterator; callers keep positions only while the node is in the list.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/fault.h"
#include "framework/core/types.h"

#include <vector>

// Root of the object hierarchy: only a virtual destructor. Not copyable.
class CObject {
public:
    virtual ~CObject();

protected:
    CObject() = default;

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Opaque list position: names one node of one list, NULL for none.
struct CListPosition;
typedef CListPosition* POSITION;

// The doubly linked list behind CObList and CStringList. TYPE is the element,
// ARG_TYPE how it is passed in. The list owns its nodes, not what an element
// points to.
template <class TYPE, class ARG_TYPE> class CFwList {
public:
    CFwList() = default;
    CFwList(const CFwList&) = delete;
    CFwList& operator=(const CFwList&) = delete;
    ~CFwList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

    TYPE& GetHead() { return Checked(m_pHead, "GetHead")->data; }
    const TYPE& GetHead() const { return Checked(m_pHead, "GetHead")->data; }
    TYPE& GetTail() { return Checked(m_pTail, "GetTail")->data; }
    const TYPE& GetTail() const { return Checked(m_pTail, "GetTail")->data; }

    TYPE RemoveHead() { return Unlink(Checked(m_pHead, "RemoveHead")); }
    TYPE RemoveTail() { return Unlink(Checked(m_pTail, "RemoveTail")); }
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pTail), newElement); }
    void RemoveAll();

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // The element at rPosition; rPosition moves on (NULL after the last).
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext, "GetNext")->data; }
    const TYPE& GetNext(POSITION& rPosition) const {
        return Step(rPosition, &CNode::pNext, "GetNext")->data;
    }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev, "GetPrev")->data; }
    const TYPE& GetPrev(POSITION& rPosition) const {
        return Step(rPosition, &CNode::pPrev, "GetPrev")->data;
    }

    TYPE& GetAt(POSITION position) { return Checked(Node(position), "GetAt")->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(Node(position), "GetAt")->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) {
        Checked(Node(pos), "SetAt")->data = newElement;
    }
    void RemoveAt(POSITION position);

    // NULL position: insert at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The node at a 0-based index, NULL when out of range.
    POSITION FindIndex(int nIndex) const;

protected:
    // The first node after startAfter (or from the head) whose element == value.
    template <class V> POSITION FindValue(const V& value, POSITION startAfter) const;

private:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

    static POSITION Pos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* Node(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    static CNode* Checked(CNode* node, const char* where) {
        if (!node)
            FwIndexFault(where);
        return node;
    }

    // The node at rPosition; rPosition moves on to its neighbour through
    // pLink (pNext or pPrev).
    static CNode* Step(POSITION& rPosition, CNode* CNode::*pLink, const char* where) {
        CNode* node = Checked(Node(rPosition), where);
        rPosition = Pos(node->*pLink);
        return node;
    }
    // Takes node out of the list and returns its element.
    TYPE Unlink(CNode* node) {
        TYPE value = node->data;
        RemoveAt(Pos(node));
        return value;
    }

    // A new node holding newElement between prev and next (either may be
    // NULL: the head or the tail).
    POSITION Link(CNode* prev, CNode* next, ARG_TYPE newElement);

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    int m_nCount = 0;
};

// List of CObject pointers; it does not own the objects.
class CObList : public CFwList<CObject*, CObject*> {
public:
    explicit CObList(int nBlockSize = 10);
    POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const {
        return FindValue(searchValue, startAfter);
    }
};

// List of strings. The block size of the classic class is accepted and ignored.
class CStringList : public CFwList<CString, const CString&> {
public:
    explicit CStringList(int nBlockSize = 10);
    POSITION Find(LPCSTR searchValue, POSITION startAfter = nullptr) const;
};

// Growable array of UINT.
// SetSize with a negative size empties the array; a size above kMaxSize is
// refused (the array is left unchanged) so that a bad size cannot exhaust
// memory. InsertAt with a count of 0 or less does nothing; one that would
// pass kMaxSize is refused the same way.
class CUIntArray {
public:
    static constexpr int kMaxSize = 1 << 24;

    CUIntArray() = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    // nGrowBy is accepted for compatibility; growth is left to the vector.
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    // Size 0 and the storage released.
    void RemoveAll();

    UINT GetAt(int nIndex) const { return m_data[Checked(nIndex, "CUIntArray::GetAt")]; }
    void SetAt(int nIndex, UINT newElement) {
        m_data[Checked(nIndex, "CUIntArray::SetAt")] = newElement;
    }
    UINT& ElementAt(int nIndex) { return m_data[Checked(nIndex, "CUIntArray::ElementAt")]; }
    UINT operator[](int nIndex) const { return GetAt(nIndex); }
    UINT& operator[](int nIndex) { return ElementAt(nIndex); }
    // NULL when the array is empty.
    const UINT* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    UINT* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Appends; returns the new element's index.
    int Add(UINT newElement);
    // Inserts nCount copies at nIndex; an index past the end grows the array
    // with zeros first. A negative index traps.
    void InsertAt(int nIndex, UINT newElement, int nCount = 1);
    // Removes nCount elements from nIndex; the range must lie inside the array.
    void RemoveAt(int nIndex, int nCount = 1);

private:
    std::size_t Checked(int nIndex, const char* where) const {
        if (nIndex < 0 || nIndex >= GetSize())
            FwIndexFault(where);
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<UINT> m_data;
};

// ---- CFwList implementation ----

template <class TYPE, class ARG_TYPE> void CFwList<TYPE, ARG_TYPE>::RemoveAll() {
    CNode* node = m_pHead;
    while (node) {
        CNode* next = node->pNext;
        delete node;
        node = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE> void CFwList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
    CNode* node = Checked(Node(position), "RemoveAt");
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    else
        m_pHead = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    else
        m_pTail = node->pPrev;
    delete node;
    --m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CFwList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
    CNode* next = position ? Node(position) : m_pHead;
    return Link(next ? next->pPrev : nullptr, next, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CFwList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* prev = position ? Node(position) : m_pTail;
    return Link(prev, prev ? prev->pNext : nullptr, newElement);
}

template <class TYPE, class ARG_TYPE>
POSITION CFwList<TYPE, ARG_TYPE>::Link(CNode* prev, CNode* next, ARG_TYPE newElement) {
    CNode* node = new CNode{next, prev, newElement};
    if (prev)
        prev->pNext = node;
    else
        m_pHead = node;
    if (next)
        next->pPrev = node;
    else
        m_pTail = node;
    ++m_nCount;
    return Pos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CFwList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return Pos(node);
}

template <class TYPE, class ARG_TYPE>
template <class V>
POSITION CFwList<TYPE, ARG_TYPE>::FindValue(const V& value, POSITION startAfter) const {
    CNode* node = startAfter ? Node(startAfter)->pNext : m_pHead;
    for (; node; node = node->pNext) {
        if (node->data == value)
            return Pos(node);
    }
    return nullptr;
}
