// What the process takes from the PC's locale: the built program itself, started under a PC
// locale, runs with the C library's numbers in "C" and Qt's own texts in the PC's language; and
// the program's message boxes, unit-file dialog and print dialog show Qt's texts in the language
// of the process they run in (this test program starts as the program does). A PC whose
// language is written right to left gets Qt's texts in that language, and the program's windows
// stay left to right all the same.
//
// The expected words are those of Qt's installed translations (qtbase_de.qm, qtbase_fr.qm,
// qtbase_he.qm): "&Yes" in the context QPlatformTheme reads "&Oui" in French, and so on.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/QtMessageBoxes.h"
#include "app/UnitFileDialog.h"
#include "core/Platform.h"
#include "printout/PrintDialog.h"

namespace {

// Qt's texts in one language: a Yes, No, Cancel message box's buttons, the open file dialog's
// captions and accept button, the print dialog's print button.
struct QtTexts {
    QStringList messageBox;
    QStringList fileDialog;
    QStringList printDialog;
};

const QtTexts kEnglish{{"&Yes", "&No", "Cancel"}, {"Look in:", "File &name:", "&Open"}, {"&Print"}};
const QtTexts kFrench{
    {"&Oui", "&Non", "Annuler"}, {"Voir dans :", "&Nom de fichier :", "&Ouvrir"}, {"Im&primer"}};
const QtTexts kGerman{
    {"&Ja", "&Nein", "Abbrechen"}, {"Suchen in:", "Datei&name:", "&\u00d6ffnen"}, {"&Drucken"}};
const QStringList kHebrewButtons{"&\u05db\u05df", "&\u05dc\u05d0",
                                 "\u05d1\u05d9\u05d8\u05d5\u05dc"};

// The texts of every button and label of the first dialog that comes up modal while `open`
// runs, and the dialog's title; the dialog is then closed as cancelled.
QStringList TextsOfDialog(const std::function<void()>& open, const QString& pictureName) {
    QStringList texts;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !texts.isEmpty()) return;
        texts << dialog->windowTitle();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible()) texts << button->text();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible()) texts << label->text();
        const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
        if (!folder.isEmpty()) dialog->grab().save(folder + QLatin1Char('/') + pictureName);
        dialog->reject();
    });
    watch.start();
    open();
    return texts;
}

}  // namespace

class tst_ProcessLocale : public QObject {
    Q_OBJECT
  private slots:
    void programTakesPcLanguageAndCNumbers_data();
    void programTakesPcLanguageAndCNumbers();
    void qtTextsFollowPcLanguage_data();
    void qtTextsFollowPcLanguage();
};

// The built program under a PC locale, with a small library preloaded that reports, from the
// program's first event loop on, what the process holds (tests/app/StartUpProbe.cpp).
// Every row's windows are laid out left to right.
void tst_ProcessLocale::programTakesPcLanguageAndCNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");  // LANGUAGE, the PC's message languages; none if empty
    QTest::addColumn<QString>("pcDecimal");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("German PC") << "de_DE.UTF-8"
                               << ""
                               << "," << kGerman.messageBox;
    QTest::newRow("French PC") << "fr_FR.UTF-8"
                               << ""
                               << "," << kFrench.messageBox;
    // No translation of Qt's texts for this one: English, as Qt's own.
    QTest::newRow("C locale") << "C.UTF-8"
                              << ""
                              << "." << kEnglish.messageBox;
    // Qt's texts in Hebrew, whose translation asks for a right-to-left layout.
    QTest::newRow("Hebrew PC") << "he_IL.UTF-8"
                               << ""
                               << "." << kHebrewButtons;
    QTest::newRow("Hebrew messages") << "C.UTF-8"
                                     << "he"
                                     << "." << kHebrewButtons;
}

void tst_ProcessLocale::programTakesPcLanguageAndCNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, pcDecimal);
    QFETCH(QStringList, buttons);
    QTemporaryDir runtime;  // its own lock file, so a program already running does not stop it
    QVERIFY(runtime.isValid());
    const QString report = runtime.filePath(QStringLiteral("report.txt"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LANGUAGE"));
    if (!language.isEmpty()) env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QDT_PROBE_LIBRARY));
    // A program built with AddressSanitizer refuses to start when a preloaded library comes
    // before the sanitizer's runtime, unless told the order is meant; the probe replaces none of
    // the functions the runtime watches. Other builds ignore the variable.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty()) asan += QLatin1Char(':');
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral("verify_asan_link_order=0"));
    env.insert(QStringLiteral("QDT_PROBE_FILE"), report);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QDT_PROGRAM), {});
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile file(report);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the preloaded library wrote no report");
    QMap<QString, QString> seen;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            seen[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
    }
    // The process took the PC's locale; its numbers are "C" all the same.
    QCOMPARE(seen.value(QStringLiteral("ctype")), locale);
    QCOMPARE(seen.value(QStringLiteral("pcDecimal")), pcDecimal);
    QCOMPARE(seen.value(QStringLiteral("cDecimal")), QStringLiteral("."));
    QCOMPARE(seen.value(QStringLiteral("buttons")), buttons.join(QLatin1Char('|')));
    QCOMPARE(seen.value(QStringLiteral("layout")), QStringLiteral("LeftToRight"));
    QCOMPARE(seen.value(QStringLiteral("layoutAfterLanguageChange")),
             QStringLiteral("LeftToRight"));
}

// A Yes, No, Cancel message box of the program, its unit-file dialog (Open) and its print dialog,
// in the language of this process's locale.
void tst_ProcessLocale::qtTextsFollowPcLanguage_data() {
    QTest::addColumn<int>("dialog");
    QTest::newRow("message box") << 0;
    QTest::newRow("file dialog") << 1;
    QTest::newRow("print dialog") << 2;
}

void tst_ProcessLocale::qtTextsFollowPcLanguage() {
    QFETCH(int, dialog);
    const QtTexts* language = nullptr;
    switch (QLocale::system().language()) {
        case QLocale::C:
        case QLocale::English:
            language = &kEnglish;
            break;
        case QLocale::French:
            language = &kFrench;
            break;
        case QLocale::German:
            language = &kGerman;
            break;
        default:
            QSKIP("No expected texts for this process's language");
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::function<void()> open[] = {
        [] {
            clsQtMessageBoxes boxes;
            boxes.Show(QStringLiteral("?"), MsgButtons::YesNoCancel, MsgIcon::Question, QString());
        },
        [&folder] { clsUnitFileDialog(nullptr).GetOpenFileName(folder.path()); },
        [] {
            QPrinter printer;
            PrintDialog().Exec(printer, PrintDialogChoices(false), nullptr);
        },
    };
    const QStringList expected[] = {language->messageBox, language->fileDialog,
                                    language->printDialog};
    const QStringList texts = TextsOfDialog(
        open[dialog],
        QStringLiteral("%1-%2.png").arg(QTest::currentDataTag(), QLocale::system().name()));
    for (const QString& text : expected[dialog])
        QVERIFY2(texts.contains(text),
                 qPrintable(QStringLiteral("\"%1\" not among: %2")
                                .arg(text, texts.join(QStringLiteral(" | ")))));
}

QTEST_MAIN(tst_ProcessLocale)
#include "tst_processlocale.moc"
