#pragma once

#include <clocale>
#include <locale.h>

namespace framework {

// Numbers written with the C library's printf family use "." as the decimal separator in this thread
// while the object lives, whatever the workstation's locale says. libxlsxwriter formats the numbers
// of a workbook that way, and a "1,5" in its XML makes the file unreadable.
class CNumericLocale {
public:
    CNumericLocale() {
        m_c = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocale() {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_previous = nullptr;
};

} // namespace framework
