/*
 * Builds the static dispatch table of edit kinds and finds a kind by key. Each kind ties one or
 * more keys to an action class, its page setup routine, the row name written to the job table and
 * either a summary rule or a fixed summary. The table is assembled from four groups on the first
 * call and then shared. A lookup returns the first kind whose key list holds the key, so table
 * order decides between any repeated keys.
 */
#include "editcore/EditKinds.h"

#include "actions/dialogs/MessageBox.h"
#include "actions/flow/Comment.h"
#include "actions/flow/JumpEqual.h"
#include "actions/flow/Section.h"
#include "actions/lists/CreateListVariable.h"
#include "actions/lists/ListLineReplace.h"
#include "actions/lists/ListLoad.h"
#include "actions/lists/ListSave.h"
#include "actions/lists/OutputList.h"
#include "actions/lists/PopulateList.h"
#include "actions/output/OutputMessage.h"
#include "actions/variables/CreateVarBatch.h"
#include "actions/variables/CreateVariable.h"
#include "actions/variables/GetUserEnvVar.h"
#include "actions/variables/Inbetween.h"
#include "actions/variables/InputVariable.h"
#include "actions/variables/OutVariables.h"
#include "actions/variables/SetUserEnvVar.h"

namespace {

// Gives the dialog flow with a rule-based summary and no fixed summary. T must provide
// staticMetaObject and a static SetupProperties.
template <typename T> TEditKind Kind(const QStringList& keys, const QString& rowName, TSummaryRule summary) {
    return {keys, &T::staticMetaObject, &T::SetupProperties, rowName, std::move(summary), {}, TEditFlow::Dialog};
}

// Has no class, page or rule: the row name equals the key, and the fixed summary is the row's only
// text.
TEditKind RowWithoutAction(const QString& key, const QString& summary) {
    return {{key}, nullptr, nullptr, key, {}, summary, TEditFlow::RowWithoutAction};
}

// The batch summary lists the names as they stand in the page's list, before the settings trim them.
QString BatchSummary(const TJobBase&, const TPropertyPage& page, TEditMode) {
    // The page set up for CreateVarBatch must have a control named VarView. Entries [a,1] and
    // [b,2] give "a; b; ", and an entry with no cells contributes just "; ".
    QString summary;
    for (const QStringList& entry : page.Find(QStringLiteral("VarView"))->Entries)
        summary += entry.value(0) + QStringLiteral("; ");
    return summary;
}

QList<TEditKind> FlowAndOutputKinds() {
    return {
        Kind<TSection>({QStringLiteral("Section")}, QStringLiteral("Section"),
                       SummaryOf<TSection>([](auto& a) { return u'<' + a.SectionName + u'>'; })),
        Kind<TComment>({QStringLiteral("Comment")}, QStringLiteral("Comment"),
                       SummaryOf<TComment>([](auto& a) { return a.Comment; })),
        Kind<TJumpIfEqual>({QStringLiteral("JumpIfEqual"), QStringLiteral("JumpEquals"), QStringLiteral("JumpEqual")},
                           QStringLiteral("JumpEquals"), SummaryOf<TJumpIfEqual>([](auto& a) {
                               // Three keys share this kind, and each writes the row name
                               // "JumpEquals". Variable x, value 5 and section End give: x = "5"
                               // --> <End>.
                               return a.Variable + QStringLiteral(" = ") + Quoted(a.Value) + QStringLiteral(" --> <") +
                                      a.Section + u'>';
                           })),
        RowWithoutAction(QStringLiteral("Terminate"), QStringLiteral("Terminate script here")),
        RowWithoutAction(QStringLiteral("ClearOutput"), QStringLiteral("Clear output")),
        Kind<TOutputMessage>({QStringLiteral("OutputMessage")}, QStringLiteral("OutputMessage"),
                             SummaryOf<TOutputMessage>([](auto& a) { return a.OutString + u' '; })),
    };
}

QList<TEditKind> VariableKinds() {
    // Shared by CreateVariable and SetVariable, which differ only in key and row name. Name n and
    // value 3 give "%n% ;3".
    const auto variableSummary =
        SummaryOf<TCreateVariable>([](auto& a) { return u'%' + a.VarName + QStringLiteral("% ;") + a.VarValue; });
    return {
        Kind<TCreateVariable>({QStringLiteral("CreateVariable")}, QStringLiteral("CreateVariable"), variableSummary),
        Kind<TCreateVariable>({QStringLiteral("SetVariable")}, QStringLiteral("SetVariable"), variableSummary),
        Kind<TInputVariable>({QStringLiteral("InputVariable")}, QStringLiteral("InputVariable"),
                             SummaryOf<TInputVariable>([](auto& a) { return u'%' + a.VarName + u'%'; })),
        Kind<TCreateVarBatch>({QStringLiteral("CreateVarBatch")}, QStringLiteral("CreateVarBatch"), BatchSummary),
        Kind<TInbetween>({QStringLiteral("Inbetween")}, QStringLiteral("Inbetween"), SummaryOf<TInbetween>([](auto& a) {
                             return a.StartString + QStringLiteral(" -> %") + a.Variable + u'%';
                         })),
        {{QStringLiteral("OutVariables")},
         &TOutVariables::staticMetaObject,
         nullptr,
         QStringLiteral("OutVariable"),
         {},
         QStringLiteral("Output Created Variables"),
         TEditFlow::AlwaysInsert},
        Kind<TGetUserEnvVar>(
            {QStringLiteral("GetUserEnvVar")}, QStringLiteral("GetUserEnvVar"),
            SummaryOf<TGetUserEnvVar>([](auto& a) { return a.Variable + QStringLiteral(" --> %") + a.Value + u'%'; })),
        Kind<TSetUserEnvVar>(
            {QStringLiteral("SetUserEnvVar")}, QStringLiteral("SetUserEnvVar"),
            SummaryOf<TSetUserEnvVar>([](auto& a) { return a.Variable + QStringLiteral(" = ") + Quoted(a.Value); })),
    };
}

QList<TEditKind> ListKinds() {
    return {
        Kind<TCreateListVar>(
            {QStringLiteral("CreateListVariable")}, QStringLiteral("CreateListVariable"),
            SummaryOf<TCreateListVar>(
                [](auto& a) { return QStringLiteral("Create List Variable: [") + a.VarName + QStringLiteral("] "); },
                [](auto& a) { return QStringLiteral(": [") + a.VarName + QStringLiteral("] "); })),
        Kind<TPopulateList>({QStringLiteral("PopulateList")}, QStringLiteral("PopulateList"),
                            SummaryOf<TPopulateList>(
                                [](auto& a) {
                                    // The two-lambda form gives a full text on insert and a
                                    // shorter one on update. List L with values x,y gives Populate
                                    // List Variable: [L] "x,y" when inserted and ": [L] " when
                                    // rewritten.
                                    return QStringLiteral("Populate List Variable: [") + a.ListName +
                                           QStringLiteral("] ") + Quoted(a.ListValues);
                                },
                                [](auto& a) { return QStringLiteral(": [") + a.ListName + QStringLiteral("] "); })),
        Kind<TOutputList>(
            {QStringLiteral("OutputList")}, QStringLiteral("OutputList"),
            SummaryOf<TOutputList>(
                [](auto& a) { return QStringLiteral("Output List: ") + a.ListName + QStringLiteral(" :"); },
                [](auto& a) { return QStringLiteral(": ") + a.ListName + u' '; })),
        Kind<TListLoad>({QStringLiteral("ListLoad")}, QStringLiteral("ListLoad"), SummaryOf<TListLoad>([](auto& a) {
                            return a.ListFile + QStringLiteral("; --> [") + a.ListVar + u']';
                        })),
        Kind<TListSave>({QStringLiteral("ListSave")}, QStringLiteral("ListSave"), SummaryOf<TListSave>([](auto& a) {
                            // List L and file out.txt give "[L] --> out.txt;", the reverse arrow
                            // of ListLoad's "out.txt; --> [L]".
                            return u'[' + a.ListVar + QStringLiteral("] --> ") + a.ListFile + u';';
                        })),
        Kind<TListLineRep>({QStringLiteral("ListLineReplace")}, QStringLiteral("ListLineReplace"),
                           SummaryOf<TListLineRep>([](auto& a) {
                               return u'[' + a.ListVar + QStringLiteral("] ") + Quoted(a.Target) +
                                      QStringLiteral(" --> ") + Quoted(a.NewValue);
                           })),
    };
}

QList<TEditKind> DialogKinds() {
    return {
        Kind<TMsgDialog>({QStringLiteral("MessageBox")}, QStringLiteral("MessageBox"),
                         SummaryOf<TMsgDialog>([](auto& a) { return a.Msg; })),
    };
}

} // namespace

QString Quoted(const QString& text) {
    // Only the surrounding quotes are added; quotes inside the text stay as they are, so a"b gives
    // "a"b".
    return u'"' + text + u'"';
}

const QList<TEditKind>& EditKinds() {
    // The function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program. The group order is the order FindEditKind searches in.
    static const QList<TEditKind> kinds = FlowAndOutputKinds() + VariableKinds() + ListKinds() + DialogKinds();
    return kinds;
}

const TEditKind* FindEditKind(const QString& key) {
    // A linear search where the first match wins and letter case counts, so "section" finds
    // nothing.
    for (const TEditKind& kind : EditKinds())
        if (kind.Keys.contains(key))
            return &kind;
    return nullptr;
}
