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
// Loads the job table (unchanged on failure) and gives back the metadata text, empty without a trailer.
QString ReadScriptDocument(TJobTable& table, const QString& fileName);
// The same for a document's bytes already in memory.
QString LoadScriptDocument(TJobTable& table, QByteArrayView bytes);
