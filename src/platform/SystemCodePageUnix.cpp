#include "platform/SystemCodePage.h"

#include <cstdlib>
#include <cwchar>
#include <locale.h>

namespace {

constexpr int kFirstHighByte = 0x80;

// Makes the locale the calling thread's for the guard's life, leaving the process's own locale untouched.
class TThreadLocale {
public:
    explicit TThreadLocale(locale_t locale) : m_locale(locale), m_previous(uselocale(locale)) {}
    ~TThreadLocale() {
        uselocale(m_previous);
        freelocale(m_locale);
    }
    TThreadLocale(const TThreadLocale&) = delete;
    TThreadLocale& operator=(const TThreadLocale&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous;
};

// The characters of the thread's locale byte by byte, when every character is one byte and some byte above
// ASCII means something.
std::optional<TCodePage> ThreadCodePage() {
    if (MB_CUR_MAX != 1)
        return std::nullopt;
    TCodePage page{};
    bool anyHighByte = false;
    for (int byte = 0; byte < int(page.size()); ++byte) {
        const wint_t c = btowc(byte);
        const bool defined = c != WEOF && c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
        page[size_t(byte)] = defined ? char16_t(c) : char16_t(byte);
        anyHighByte = anyHighByte || (defined && byte >= kFirstHighByte);
    }
    return anyHighByte ? std::optional(page) : std::nullopt;
}

} // namespace

// The locale is read from the environment (LC_ALL, LC_CTYPE, LANG) each time, as a program started now would.
std::optional<TCodePage> SystemCodePage() {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (!user)
        return std::nullopt;
    const TThreadLocale current(user);
    return ThreadCodePage();
}
