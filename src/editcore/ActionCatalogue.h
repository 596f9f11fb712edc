#pragma once

#include "table/MemTable.h"

#include <QStringList>

// The catalogue `cdsActions` of the action kinds a user can add to a script, and the filtering, ordering and
// export that the controls above its grid offer. It carries one filter at a time; each operation replaces it.
class TActionCatalogue : public TMemTable {
    Q_OBJECT
public:
    // Field numbers, in the order of FieldDefs().
    enum TFieldNo { IdField, JobActionField, DetailsField, CategoryField };

    static QList<TFieldDef> FieldDefs();
    // The items of the category combo box, "Show All" first.
    static const QStringList& Categories();
    static const QString& ShowAllCategory();

    explicit TActionCatalogue(QObject* parent = nullptr); // empty; filled by TExecAction::FillCatalogue

    // "Show All" removes the filter; any other text keeps the rows of exactly that category.
    void FilterByCategory(const QString& category);
    // Keeps the rows whose JobAction contains the text, ignoring case; a '%' in it matches any run of
    // characters. Category filters ignore case from then on.
    void FilterByText(const QString& text);
    void ShowAll();
    void OrderByJobAction();

    // "JobAction;Details" for each row, in the current order and under the current filter.
    QStringList ExportLines() const;
    void Export(const QString& fileName) const;

private:
    bool m_caseInsensitive = false;
};
