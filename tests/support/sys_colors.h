// System colours changed for the life of an object, for tests of what is
// drawn in them.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace testsupport {

// Sets the system colours of elements to colors; puts the old ones back
// when it goes.
class CSysColors {
public:
    CSysColors(std::vector<int> elements, std::vector<COLORREF> colors)
        : m_elements(std::move(elements)) {
        for (int n : m_elements)
            m_old.push_back(::GetSysColor(n));
        ::SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), colors.data());
    }
    ~CSysColors() {
        ::SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), m_old.data());
    }
    CSysColors(const CSysColors&) = delete;
    CSysColors& operator=(const CSysColors&) = delete;

private:
    std::vector<int> m_elements;
    std::vector<COLORREF> m_old;
};

} // namespace testsupport
