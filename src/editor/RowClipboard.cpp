/*
 * Puts a table's current row on the system clipboard as a packet under one custom format, and
 * appends such a packet back as a new row.
 */
#include "editor/RowClipboard.h"

#include "core/Error.h"
#include "platform/ClipboardFormat.h"
#include "table/MemTable.h"
#include "table/RowPacket.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString RowClipboardFormat() {
    return NamedClipboardFormat(QStringLiteral("MyApp_ClientDataSet_Row"),
                                QStringLiteral("application/x-brindlework-job-row"));
}

void CopyRowToClipboard(const TMemTable& table) {
    // An inactive or empty table has no current row, so nothing is copied.
    if (!table.Active() || table.IsEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(RowClipboardFormat(), CurrentRowPacket(table));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteRowFromClipboard(TMemTable& table) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(RowClipboardFormat()))
        return false;
    const QByteArray packet = data->data(RowClipboardFormat());
    // A format entry with no bytes counts as no row.
    if (packet.isEmpty())
        return false;
    try {
        return AppendRowFromPacket(table, packet);
    } catch (const EBwError& error) {
        // The packet's error is rethrown with its message inside a paste-specific text.
        throw EBwError(QStringLiteral("Cannot paste the clipboard's row: %1").arg(error.Message()));
    }
}
