/*
 * Out-of-line members of the lists and the UINT array, which keeps its elements in one vector. A
 * bad index or range ends in FwIndexFault before the vector is touched; Add does the same when the
 * array is full, as its return value has no room for a failure.
 */
#include "framework/core/collections.h"

#include <algorithm>
#include <cstring>

CObject::~CObject() = default;

CObList::CObList(int /*nBlockSize*/) {}

CStringList::CStringList(int /*nBlockSize*/) {}

POSITION CStringList::Find(LPCSTR searchValue, POSITION startAfter) const {
    return FindValue(CString(searchValue), startAfter);
}

void CUIntArray::SetSize(int nNewSize, int /*nGrowBy*/) {
    if (nNewSize > kMaxSize)
        return;
    if (nNewSize <= 0) {
        RemoveAll();
        return;
    }
    m_data.resize(static_cast<std::size_t>(nNewSize), 0u);
}

void CUIntArray::RemoveAll() {
    // Swapping with an empty temporary frees the storage; clear() would keep the capacity.
    std::vector<UINT>().swap(m_data);
}

int CUIntArray::Add(UINT newElement) {
    if (GetSize() >= kMaxSize)
        FwIndexFault("CUIntArray::Add");
    m_data.push_back(newElement);
    return GetSize() - 1;
}

void CUIntArray::InsertAt(int nIndex, UINT newElement, int nCount) {
    if (nIndex < 0)
        FwIndexFault("CUIntArray::InsertAt");
    if (nCount <= 0)
        return;
    // Summed as long long because the int sum could overflow. Size 3, index 5 and count 2 give 7.
    const long long grown = std::max<long long>(nIndex, GetSize()) + nCount;
    if (grown > kMaxSize)
        return;
    if (nIndex > GetSize())
        m_data.resize(static_cast<std::size_t>(nIndex), 0u);
    m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), newElement);
}

void CUIntArray::RemoveAt(int nIndex, int nCount) {
    if (nIndex < 0 || nCount < 0 || static_cast<long long>(nIndex) + nCount > GetSize())
        FwIndexFault("CUIntArray::RemoveAt");
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}
