/*
 * Checks which single-byte code page DecodeTextFile uses for bytes that are not valid UTF-8. Under
 * C, POSIX, UTF-8 or uninstalled locales it uses Windows-1252, and under an installed 8-bit locale
 * it follows that locale's character set. initTestCase builds the 8-bit locales with localedef in
 * a temporary directory. Each test then points LC_ALL, and LOCPATH where needed, at one of them
 * through UseLocale. Rows whose locale could not be built are skipped instead of failing.
 */
#include "engine/TextFile.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Input is the source locale passed to localedef and Charmap its character set. LocaleName joins
// them into names such as "ru_RU.KOI8-R".
struct TLocaleSource {
    const char* Input;
    const char* Charmap;
};

// Single-byte locales are rarely installed; the tests build their own.
constexpr TLocaleSource kGeneratedLocales[] = {{"en_US", "ISO-8859-15"}, {"ru_RU", "KOI8-R"}, {"en_US", "CP1252"}};

QString LocaleName(const TLocaleSource& source) {
    return QStringLiteral("%1.%2").arg(QLatin1StringView(source.Input), QLatin1StringView(source.Charmap));
}

} // namespace

class TstTextFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eightBitFollowsTheLocale_data();
    void eightBitFollowsTheLocale();
    void windows1252IsTheSystems();

private:
    bool UseLocale(const QString& name, bool generated);

    QTemporaryDir m_locales;
    QStringList m_generated;
};

// A locale counts as built only if its LC_CTYPE file appears, not by the process's exit status. A
// missing or failing localedef therefore only leaves m_generated short, and the rows that need it
// are skipped.
void TstTextFile::initTestCase() {
    QVERIFY(m_locales.isValid());
    for (const TLocaleSource& source : kGeneratedLocales) {
        const QString name = LocaleName(source);
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QLatin1StringView(source.Input), QStringLiteral("-f"),
                         QLatin1StringView(source.Charmap), m_locales.filePath(name)});
        localedef.waitForFinished();
        if (QFileInfo::exists(m_locales.filePath(name + QStringLiteral("/LC_CTYPE"))))
            m_generated.append(name);
    }
}

void TstTextFile::eightBitFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QByteArray euroAndCurrency("\x80\xa4");
    const QString windows1252 = QStringLiteral("€¤");
    QTest::newRow("C locale: Windows-1252") << "C" << false << euroAndCurrency << windows1252;
    QTest::newRow("POSIX locale: Windows-1252") << "POSIX" << false << euroAndCurrency << windows1252;
    QTest::newRow("UTF-8 locale: Windows-1252") << "C.UTF-8" << false << euroAndCurrency << windows1252;
    // Not marked generated, so UseLocale unsets LOCPATH and the C library cannot find this locale,
    // which must also lead to Windows-1252.
    QTest::newRow("locale not installed: Windows-1252")
        << "xx_XX.ISO-8859-15" << false << euroAndCurrency << windows1252;
    // The same two bytes as the Windows-1252 rows give different text here, which shows that the
    // locale's character set is what decides.
    QTest::newRow("Latin-9 locale") << "en_US.ISO-8859-15" << true << euroAndCurrency << QStringLiteral("\u0080€");
    QTest::newRow("KOI8-R locale") << "ru_RU.KOI8-R" << true << QByteArray("\x80\xc1") << QStringLiteral("─а");
    // Valid UTF-8 is decoded as UTF-8 even under an 8-bit locale.
    QTest::newRow("UTF-8 text in a Latin-9 locale")
        << "en_US.ISO-8859-15" << true << QByteArray("\xe2\x82\xac") << QStringLiteral("€");
}

void TstTextFile::eightBitFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, generated);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const TSavedVariable savedLocale("LC_ALL"), savedPath("LOCPATH");
    if (!UseLocale(locale, generated))
        QSKIP("localedef could not build the locale (Debian package locales)");

    QCOMPARE(DecodeTextFile(bytes), text);
}

// Our table against the C library's own Windows-1252, undefined bytes included.
void TstTextFile::windows1252IsTheSystems() {
    const TSavedVariable savedLocale("LC_ALL"), savedPath("LOCPATH");
    if (!UseLocale(QStringLiteral("en_US.CP1252"), true))
        QSKIP("localedef could not build the locale (Debian package locales)");

    // Compares each entry of the system's table under the CP1252 locale with Windows1252(), and
    // names a failing byte in hex.
    const std::optional<TCodePage> system = SystemCodePage();
    QVERIFY(system);
    for (size_t byte = 0; byte < system->size(); ++byte)
        QVERIFY2((*system)[byte] == Windows1252()[byte], qPrintable(QString::number(byte, 16)));
}

// False when the locale had to be built and could not be.
bool TstTextFile::UseLocale(const QString& name, bool generated) {
    // A generated locale is used only if initTestCase built it, and it is found through LOCPATH.
    // Other locales come from the system, so LOCPATH is removed.
    if (generated && !m_generated.contains(name))
        return false;
    qputenv("LC_ALL", name.toLatin1());
    if (generated)
        qputenv("LOCPATH", QFile::encodeName(m_locales.path()));
    else
        qunsetenv("LOCPATH");
    return true;
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
