/*
 * Checks where TPropertyPage places controls: AddLabelledEdit puts a label at the given top and an
 * edit 18 below it, and returns the top for the next pair, 58 below. DescribedPage lists each
 * control's kind, name, text and geometry, so one comparison checks a whole page. A repeated
 * control name and a lookup of an unknown name both fail with a message.
 */
#include "engine/PropertyPage.h"
#include "support/PageDescription.h"
#include "support/TestSupport.h"

#include <QTest>

// The page builder: where it places controls, so that pages made of its calls keep their layout.
class TstPropertyPage : public QObject {
    Q_OBJECT
private slots:
    void labelledEditsFormAColumn();
    void labelledEditTakesAWidth();
    void namesAreUnique();
};

void TstPropertyPage::labelledEditsFormAColumn() {
    TPropertyPage page;
    const int second = page.AddLabelledEdit(QStringLiteral("First"), QStringLiteral("FirstEdit"), QStringLiteral("One"),
                                            PageLayout::FirstTop);
    const int third =
        page.AddLabelledEdit(QStringLiteral("Second"), QStringLiteral("SecondEdit"), QStringLiteral("Two"), second);
    // FirstTop puts the first label at y 10, so the next pair starts at 10 + 58 = 68 and the one
    // after that at 126.
    QCOMPARE(second, 68);
    QCOMPARE(third, 126);
    QCOMPARE(DescribedPage(page), (QStringList{"label 'First' 5,10", "edit FirstEdit -> One 5,28 400x21",
                                               "label 'Second' 5,68", "edit SecondEdit -> Two 5,86 400x21"}));
}

void TstPropertyPage::labelledEditTakesAWidth() {
    TPropertyPage page;
    // The fifth argument replaces the default width of 400; the next top is 55 + 58 = 113.
    QCOMPARE(page.AddLabelledEdit(QStringLiteral("Name"), QStringLiteral("NameEdit"), QStringLiteral("Name"), 55, 300),
             113);
    QCOMPARE(DescribedPage(page), (QStringList{"label 'Name' 5,55", "edit NameEdit -> Name 5,73 300x21"}));
}

void TstPropertyPage::namesAreUnique() {
    TPropertyPage page;
    page.AddLabelledEdit(QStringLiteral("Name"), QStringLiteral("NameEdit"), QStringLiteral("Name"), 10);
    QCOMPARE(ErrorOf([&] { page.AddEdit(QStringLiteral("NameEdit"), QStringLiteral("Other"), 60); }),
             QStringLiteral("Property page: the name \"NameEdit\" is used twice"));
    // The refused edit is not added, so the page still holds only the first label and edit.
    QCOMPARE(page.Controls().size(), 2);
    QCOMPARE(ErrorOf([&] { page.Control(QStringLiteral("Missing")); }),
             QStringLiteral("Property page has no control \"Missing\""));
}

QTEST_GUILESS_MAIN(TstPropertyPage)
#include "tst_propertypage.moc"
