#pragma once

#include <QByteArrayView>
#include <QString>

class TJobTable;

// A script document (*.bwk) comes in two forms, both read by ReadScriptDocument:
//  - the trailer form: the job table as a binary packet, then the metadata text (UTF-8), its length as
//    4 bytes little-endian and the 8 characters "CDSMETA1";
//  - the plain packet form: the job table as an XML packet, followed by the same trailer when it carries
//    metadata (a title), else by nothing.
// Both writers replace the file only once the new content is complete.
void WriteScriptDocument(const TJobTable& table, const QString& fileName, const QString& metadata);
void WritePlainScriptDocument(const TJobTable& table, const QString& fileName, const QString& metadata = {});
// The largest script document read: scripts of some 240 MB exist; a larger file is taken for something that is
// not a script rather than read into memory.
constexpr qint64 kMaxScriptDocumentBytes = 512LL * 1024 * 1024;

// Loads the job table (unchanged on failure) and gives back the metadata text, empty without a trailer. Throws
// EBwError naming the file when it is not a regular file of at most kMaxScriptDocumentBytes or not a script.
QString ReadScriptDocument(TJobTable& table, const QString& fileName);
// The same for a document's bytes already in memory.
QString LoadScriptDocument(TJobTable& table, QByteArrayView bytes);
