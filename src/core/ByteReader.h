#pragma once

#include "core/Error.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QtEndian>

// A cursor over bytes read front to back: numbers are little-endian. A read that would pass the end throws
// EBwError "<subject> truncated at byte <n>", n being where that read began, and leaves the cursor there.
class TByteReader {
public:
    TByteReader(QByteArrayView data, QLatin1StringView subject) : m_data(data), m_subject(subject) {}

    qsizetype Pos() const { return m_pos; }
    qsizetype Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_data.size(); }

    quint8 Byte() { return quint8(*Take(1)); }
    template <typename T> T Number() { return qFromLittleEndian<T>(Take(sizeof(T))); }
    QByteArrayView Bytes(qint64 count) { return QByteArrayView(Take(count), count); }
    // A length of type TLength, then that many bytes.
    template <typename TLength> QByteArrayView Counted() { return Bytes(qint64(Number<TLength>())); }

private:
    // Inline: the readers of whole documents call it for every value.
    const char* Take(qint64 count) {
        if (count < 0 || count > Remaining())
            throw Truncated();
        const char* at = m_data.data() + m_pos;
        m_pos += count;
        return at;
    }
    EBwError Truncated() const;

    QByteArrayView m_data;
    QLatin1StringView m_subject;
    qsizetype m_pos = 0;
};
