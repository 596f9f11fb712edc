/*
 * Builds the truncation error thrown when a read would pass the end.
 */
#include "core/ByteReader.h"

EBwError TByteReader::Truncated() const {
    return EBwError(QStringLiteral("%1 truncated at byte %2").arg(m_subject).arg(m_pos));
}
