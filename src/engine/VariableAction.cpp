/*
 * Forwards every variable operation of an action to the one store returned by TheVariableManager,
 * so all actions see the same names and lists. FindList throws where the store's FindList gives
 * null, that is for an absent name or a simple variable. ListVariable, AssignList and ClearList
 * instead create the list, replacing any simple value of that name.
 */
#include "engine/VariableAction.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/TextPane.h"
#include "engine/VariableManager.h"
#include "platform/FileIo.h"

QString TRuntimeVarOwner::ReadEnvironmentVariable(const QString& name) {
    // An empty name gives empty text without asking the environment; any other name is passed to
    // the environment in the local 8-bit encoding.
    return name.isEmpty() ? QString() : qEnvironmentVariable(name.toLocal8Bit().constData());
}

void TRuntimeVarOwner::StoreVariable(const QString& name, const QString& value) {
    TheVariableManager().SetValue(name, value);
}

QString TRuntimeVarOwner::Substitute(const QString& text, bool keepUnresolved, const QString& listSeparator) {
    return SubstituteText(TheVariableManager(), text, keepUnresolved, listSeparator);
}

QStringList& TRuntimeVarOwner::FindList(const QString& name) {
    QStringList* list = TheVariableManager().FindList(name);
    if (!list)
        throw EBwError(QStringLiteral("List variable %1 not found.").arg(Quoted(name)));
    return *list;
}

QStringList& TRuntimeVarOwner::ListVariable(const QString& name) {
    return TheVariableManager().GetOrCreateList(name);
}

void TRuntimeVarOwner::AssignList(const QString& name, const QStringList& source) {
    TheVariableManager().GetOrCreateList(name) = source;
}

void TRuntimeVarOwner::ClearList(const QString& name) {
    TheVariableManager().GetOrCreateList(name).clear();
}

void TRuntimeVarOwner::AppendListToPane(const QString& name, TextPane* pane) {
    const QStringList* list = TheVariableManager().FindList(name);
    // A missing pane or list adds nothing and raises no error, unlike SaveListToFile, which throws
    // through FindList.
    if (!pane || !list)
        return;
    for (const QString& line : *list)
        pane->AddLine(line);
}

void TRuntimeVarOwner::SaveListToFile(const QString& name, const QString& fileName) {
    // The lines are joined by LinesText, encoded as UTF-8 and written through SaveFileSafely, so
    // the file is replaced only once every byte is written.
    SaveFileSafely(fileName, LinesText(FindList(name)).toUtf8());
}
