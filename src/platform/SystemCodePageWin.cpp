/*
 * Builds the table by converting each byte alone; UTF-8, multi-byte and unknown code pages give
 * nothing, and a byte the page rejects keeps its own number.
 */
#include "platform/SystemCodePage.h"

#include <windows.h>

std::optional<TCodePage> SystemCodePage() {
    const UINT codePage = GetACP();
    CPINFO info;
    if (codePage == CP_UTF8 || !GetCPInfo(codePage, &info) || info.MaxCharSize != 1)
        return std::nullopt;
    TCodePage page{};
    for (int byte = 0; byte < int(page.size()); ++byte) {
        const char in = char(byte);
        wchar_t out = 0;
        const bool defined = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1;
        page[size_t(byte)] = defined ? char16_t(out) : char16_t(byte);
    }
    return page;
}
