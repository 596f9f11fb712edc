#include "platform/UserEnvironment.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "core/Error.h"
#include "core/MessageText.h"

#include <windows.h>

#include <vector>

namespace {

const wchar_t* const kEnvironmentKey = L"Environment";

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

QString SystemMessage(LSTATUS status) {
    return qt_error_string(int(status));
}

// HKEY_CURRENT_USER\Environment with the given rights; opening never creates it.
class TEnvironmentKey {
public:
    explicit TEnvironmentKey(REGSAM access)
        : m_status(RegOpenKeyExW(HKEY_CURRENT_USER, kEnvironmentKey, 0, access, &m_key)) {}
    ~TEnvironmentKey() {
        if (m_status == ERROR_SUCCESS)
            RegCloseKey(m_key);
    }
    TEnvironmentKey(const TEnvironmentKey&) = delete;
    TEnvironmentKey& operator=(const TEnvironmentKey&) = delete;

    LSTATUS Status() const { return m_status; }
    HKEY Handle() const { return m_key; }

private:
    HKEY m_key = nullptr;
    LSTATUS m_status;
};

} // namespace

QString ReadUserEnvironment(const QString& name) {
    const TEnvironmentKey key(KEY_READ);
    if (key.Status() != ERROR_SUCCESS)
        return {};
    // Both text types, REG_EXPAND_SZ as stored: Path and friends usually hold unexpanded references.
    constexpr DWORD kTextTypes = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::vector<wchar_t> buffer(256);
    for (;;) {
        DWORD size = DWORD(buffer.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(key.Handle(), nullptr, Wide(name), kTextTypes, nullptr, buffer.data(), &size);
        if (status == ERROR_SUCCESS)
            return QString::fromWCharArray(buffer.data());
        if (status == ERROR_FILE_NOT_FOUND)
            return {};
        if (status != ERROR_MORE_DATA) // ERROR_UNSUPPORTED_TYPE for a value that is not text
            throw EBwError(QStringLiteral("Cannot read the user environment variable %1: %2")
                               .arg(Quoted(name), SystemMessage(status)));
        buffer.resize(size / sizeof(wchar_t) + 1); // it may have grown since: ask again
    }
}

void WriteUserEnvironment(const QString& name, const QString& value) {
    // An empty name would set the key's default value; '=' cannot be part of a variable's name.
    if (name.isEmpty() || name.contains(u'='))
        throw EBwError(QStringLiteral("%1 is not a valid environment variable name.").arg(Quoted(name)));
    const TEnvironmentKey key(KEY_SET_VALUE);
    if (key.Status() == ERROR_FILE_NOT_FOUND)
        throw EBwError(QStringLiteral(
            "The registry key HKEY_CURRENT_USER\\Environment does not exist; create it to keep user variables."));
    if (key.Status() != ERROR_SUCCESS)
        throw EBwError(QStringLiteral("Cannot open HKEY_CURRENT_USER\\Environment for writing: %1")
                           .arg(SystemMessage(key.Status())));
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key.Handle(), Wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.utf16()), bytes);
    if (status != ERROR_SUCCESS)
        throw EBwError(QStringLiteral("Cannot write the user environment variable %1: %2")
                           .arg(Quoted(name), SystemMessage(status)));
}

void AnnounceEnvironmentChange() {
    // The answer does not matter: a window that does not listen simply keeps its old environment.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        100, nullptr);
}

#endif
