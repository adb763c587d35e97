// Rules of the program's shell that need no window: status-bar layout, start geometry, the
// menu table, message codes, the rich-text reader and the one-instance lock.

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/MainMenuTable.h"
#include "app/RtfReader.h"
#include "app/SingleInstance.h"
#include "app/StatusBarLayout.h"
#include "app/UserMessages.h"

// Each *_data slot supplies rows to the slot of the same name without the suffix; QTEST_MAIN at
// the end runs the private slots in declaration order.
class tst_AppLogic : public QObject {
    Q_OBJECT
  private slots:
    void statusBarLayout_data();
    void statusBarLayout();
    void statusPanelsShrink_data();
    void statusPanelsShrink();
    void startFrame_data();
    void startFrame();
    void menuTable();
    void userMessageLabel_data();
    void userMessageLabel();
    void rtfParse_data();
    void rtfParse();
    void rtfRejectsOtherText();
    void rtfFillsDocument();
    void shippedWelcomeText();
    void secondLockRefused();
    void staleLockTakenOver();
};

// Panel lefts are cumulative. At full HD panel 1 gets 1920 − 1110 = 810, so the lefts run 0, 810,
// 810+294=1104, 1398, 1751, and the last panel ends at 1920. Each indicator starts 26 pixels (385
// twips at 96 DPI) left of the next panel: 1104−26=1078 and 1398−26=1372. The progress bar sits 3
// pixels into panel 2 (810+3=813).
void tst_AppLogic::statusBarLayout_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QList<int>>("panelLefts");
    QTest::addColumn<int>("panel1Width");
    QTest::addColumn<QPoint>("progressTopLeft");
    QTest::addColumn<int>("communicationLeft");
    QTest::addColumn<int>("statusLeft");
    // At 96 DPI the fixed panels are 294, 294, 353 and 169 pixels wide (1110 together).
    QTest::newRow("96 dpi, full HD") << 96.0 << 1920 << QList<int>{0, 810, 1104, 1398, 1751} << 810
                                     << QPoint(813, 4) << 1078 << 1372;
    // Only panel 1 grows: 2880 − 1110 = 1770, and the other lefts shift by the same 960 pixels.
    QTest::newRow("96 dpi, window widened by half")
        << 96.0 << 2880 << QList<int>{0, 1770, 2064, 2358, 2711} << 1770 << QPoint(1773, 4) << 2038
        << 2332;
    // At 144 DPI: 441, 441, 529 and 254 pixels (1665 together); 385 twips are 39 pixels.
    QTest::newRow("144 dpi") << 144.0 << 2880 << QList<int>{0, 1215, 1656, 2097, 2626} << 1215
                             << QPoint(1220, 6) << 1617 << 2058;
    // Below 1110 pixels panel 1 drops to width 0 and the fixed panels keep their widths, ending at
    // 941+169=1110, past the 800-pixel bar; this is why the fill check below is skipped when
    // panel1Width is 0.
    QTest::newRow("narrower than the fixed panels")
        << 96.0 << 800 << QList<int>{0, 0, 294, 588, 941} << 0 << QPoint(3, 4) << 268 << 562;
}

// Every case checks the same geometry rules; only the exact positions come from the data rows.
void tst_AppLogic::statusBarLayout() {
    QFETCH(double, dpi);
    QFETCH(int, barWidth);
    QFETCH(QList<int>, panelLefts);
    QFETCH(int, panel1Width);
    QFETCH(QPoint, progressTopLeft);
    QFETCH(int, communicationLeft);
    QFETCH(int, statusLeft);
    // The same DPI is given for both axes.
    const clsStatusBarLayout layout(dpi, dpi);
    const StatusBarGeometry g = layout.Layout(barWidth);
    for (int i = 0; i < kStatusPanelCount; ++i) {
        QCOMPARE(g.panels[i].left(), panelLefts[i]);
        QCOMPARE(g.panels[i].height(), layout.BarHeight());
    }
    QCOMPARE(g.panels[0].width(), panel1Width);
    // The panels fill the bar exactly when it is wide enough for the fixed ones.
    if (panel1Width > 0) QCOMPARE(g.panels[4].right() + 1, barWidth);
    QCOMPARE(g.progress.topLeft(), progressTopLeft);
    // The progress bar stays inside panel 2, clear of the port indicator.
    QVERIFY(g.progress.right() < g.communication.left());
    QVERIFY(g.progress.bottom() < layout.BarHeight());
    QCOMPARE(g.communication.left(), communicationLeft);
    QCOMPARE(g.status.left(), statusLeft);
    // Each indicator ends left of its panel.
    QVERIFY(g.communication.right() < g.panels[2].left());
    QVERIFY(g.status.right() < g.panels[3].left());
}

// The design widths are the 96 DPI fixed panels plus 588 for panel 1. The spare pixels quoted for
// the 1500 row are design minus need (294−150=144, 294−200=94, 353−250=103, 169−60=109); the four
// give up 196 and panel 1 the other 2 (588→586).
void tst_AppLogic::statusPanelsShrink_data() {
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QList<int>>("needs");
    QTest::addColumn<QList<int>>("widths");
    // At 96 DPI the design widths are 588, 294, 294, 353 and 169 pixels (1698 together).
    const QList<int> needs{300, 150, 200, 250, 60};
    QTest::newRow("wider than the design") << 1920 << needs << QList<int>{810, 294, 294, 353, 169};
    QTest::newRow("at the design width") << 1698 << needs << QList<int>{588, 294, 294, 353, 169};
    // 198 pixels short: panels 2 to 5 give up 63, 41, 45 and 47 of their 144, 94, 103 and 109
    // spare pixels; panel 1 keeps about its design width.
    QTest::newRow("a little narrower") << 1500 << needs << QList<int>{586, 231, 253, 308, 122};
    // Panels 2 to 5 at their needs take 660 pixels, leaving 1024 − 660 = 364 for panel 1.
    QTest::newRow("1024: panels 2 to 5 at their needs")
        << 1024 << needs << QList<int>{364, 150, 200, 250, 60};
    // Panel 1 keeps its 300; the other four share the 500 left by their needs.
    QTest::newRow("800: panel 1 keeps its need")
        << 800 << needs << QList<int>{302, 113, 151, 189, 45};
    // Panel 1 takes the whole bar even though that is less than its need; the others get nothing.
    QTest::newRow("narrower than panel 1's need") << 200 << needs << QList<int>{200, 0, 0, 0, 0};
    // Without a need of its own, panel 1 gets what panels 2 to 5 leave at their needs.
    QTest::newRow("no need for panel 1")
        << 800 << QList<int>{0, 150, 200, 250, 60} << QList<int>{140, 150, 200, 250, 60};
    // A need above the design width counts as the design width: panels 2 to 5 need 1110 and
    // share the 900 that panel 1 leaves.
    QTest::newRow("needs above the design")
        << 1200 << QList<int>{300, 400, 400, 400, 400} << QList<int>{301, 238, 238, 286, 137};
}

// Unlike statusBarLayout, every row here must fill the bar exactly, with the panels contiguous
// from 0.
void tst_AppLogic::statusPanelsShrink() {
    QFETCH(int, barWidth);
    QFETCH(QList<int>, needs);
    QFETCH(QList<int>, widths);
    const clsStatusBarLayout layout(96.0, 96.0);
    // 588 + 294 + 294 + 353 + 169 = 1698.
    QCOMPARE(layout.DesignWidth(), 1698);
    StatusPanelWidths need{};
    for (int i = 0; i < kStatusPanelCount; ++i) need[i] = needs[i];
    const StatusBarGeometry g = layout.Layout(barWidth, need);
    int left = 0;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        QCOMPARE(g.panels[i].width(), widths[i]);
        QCOMPARE(g.panels[i].left(), left);
        left += widths[i];
    }
    // The panels fill the bar, and the indicators stay left of their panels.
    QCOMPARE(left, barWidth);
    // Indicator placement is checked only for 800 pixels and wider; the 200-pixel row leaves
    // panels 2 to 5 at width 0.
    if (barWidth >= 800) {
        QVERIFY(g.communication.right() < g.panels[2].left());
        QVERIFY(g.communication.left() >= g.panels[1].left());
        QVERIFY(g.status.left() >= g.panels[2].left());
        QVERIFY(g.progress.right() < g.communication.left());
    }
}

void tst_AppLogic::startFrame_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QRect>("frame");
    // 400 twips: 26.7 pixels at 96 DPI, 33.3 at 120, 53.3 at 192.
    QTest::newRow("96 dpi") << QRect(0, 0, 1920, 1080) << 96.0 << QRect(0, 0, 1920, 1053);
    QTest::newRow("120 dpi") << QRect(0, 0, 1280, 1024) << 120.0 << QRect(0, 0, 1280, 991);
    QTest::newRow("192 dpi") << QRect(0, 0, 3840, 2160) << 192.0 << QRect(0, 0, 3840, 2107);
    // A screen to the right keeps its x of 1920 in the frame; 1024−26.7 gives 997.
    QTest::newRow("second screen")
        << QRect(1920, 0, 1280, 1024) << 96.0 << QRect(1920, 0, 1280, 997);
}

void tst_AppLogic::startFrame() {
    QFETCH(QRect, screen);
    QFETCH(double, dpi);
    QFETCH(QRect, frame);
    QCOMPARE(MainWindowStartFrame(screen, dpi), frame);
}

// A parent must already be in the set when its child is checked, so parents have to come before
// their children in the table. Names and label IDs must be unique, and IDs must lie in
// 27010101..27010139.
void tst_AppLogic::menuTable() {
    QSet<QString> names;
    QSet<QString> ids;
    for (const MainMenuItem& item : MainMenuItems()) {
        QVERIFY2(!names.contains(item.name), qPrintable(item.name));
        QVERIFY2(item.parent.isEmpty() || names.contains(item.parent), qPrintable(item.name));
        names.insert(item.name);
        if (item.labelId.isEmpty()) continue;
        QVERIFY(!ids.contains(item.labelId));
        ids.insert(item.labelId);
        const int id = item.labelId.toInt();
        QVERIFY2(id >= 27010101 && id <= 27010139, qPrintable(item.labelId));
    }
    // Every caption but Communication, System Options and the separators is a label's.
    QCOMPARE(ids.size(), 36);
    QCOMPARE(MainMenuLabelIds().size(), 36);
    // Each menu that is disabled with no file open must exist in the table.
    for (const QString& name : NoFileDisabledMenus()) QVERIFY(names.contains(name));
    QVERIFY(IsSubmenu(QStringLiteral("mnuCommunication")));
    QVERIFY(!IsSubmenu(QStringLiteral("mnuUpload")));
}

// Codes with no message map to an empty label id, including 255 at the top of the quint8 range.
void tst_AppLogic::userMessageLabel_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("labelId");
    QTest::newRow("0 device specifics not confirmed") << 0 << "00000039";
    QTest::newRow("6 file does not exist") << 6 << "00000062";
    QTest::newRow("7 no right to restore") << 7 << "00000034";
    QTest::newRow("8 reserved name") << 8 << "00000063";
    QTest::newRow("9 not uploaded, shifts") << 9 << "00000046";
    QTest::newRow("11 not a unit file") << 11 << "00000015";
    QTest::newRow("12 not uploaded, shift reports") << 12 << "00000122";
    QTest::newRow("1 none") << 1 << "";
    QTest::newRow("10 none") << 10 << "";
    QTest::newRow("13 none") << 13 << "";
    QTest::newRow("255 none") << 255 << "";
}

void tst_AppLogic::userMessageLabel() {
    QFETCH(int, code);
    QFETCH(QString, labelId);
    QCOMPARE(UserMessageLabel(static_cast<quint8>(code)), labelId);
}

namespace {

// Paragraphs as "text|text"; runs as "plain;*bold*;/italic/;text@size" (size when not 12).
QString DescribeRuns(const QList<RtfParagraph>& paragraphs) {
    QStringList out;
    for (const RtfParagraph& p : paragraphs) {
        QStringList runs;
        for (const RtfRun& r : p.runs) {
            QString s = r.text;
            if (r.italic) s = QLatin1Char('/') + s + QLatin1Char('/');
            if (r.bold) s = QLatin1Char('*') + s + QLatin1Char('*');
            if (r.pointSize != 12.0) s += QLatin1Char('@') + QString::number(r.pointSize);
            runs << s;
        }
        out << runs.join(QLatin1Char(';'));
    }
    return out.join(QLatin1Char('|'));
}

}  // namespace

void tst_AppLogic::rtfParse_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 Hello\\par World\\par}") << "Hello|World";
    QTest::newRow("empty paragraph kept") << QByteArray("{\\rtf1 a\\par\\par b}") << "a||b";
    QTest::newRow("bold and italic toggles")
        << QByteArray("{\\rtf1 a\\b b\\b0 c\\i d\\i0 e}") << "a;*b*;c;/d/;e";
    QTest::newRow("bold with parameter 0") << QByteArray("{\\rtf1\\b x\\b0 y}") << "*x*;y";
    QTest::newRow("font size in half points")
        << QByteArray("{\\rtf1\\fs40 Big\\fs20 small}") << "Big@20;small@10";
    QTest::newRow("group scopes formatting") << QByteArray("{\\rtf1 x{\\b\\i y}z}") << "x;*/y/*;z";
    QTest::newRow("plain resets") << QByteArray("{\\rtf1\\b\\fs30 a\\plain b}") << "*a*@15;b";
    QTest::newRow("tables skipped")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
               "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}Text}")
        << "Text";
    QTest::newRow("starred destination skipped")
        << QByteArray("{\\rtf1{\\*\\generator Writer 1.0;}Hi}") << "Hi";
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << "a{b}c\\d";
    QTest::newRow("Windows-1252 hex")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80}") << QString::fromUtf8("café €");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf8("€x");
    QTest::newRow("unicode without fallback")
        << QByteArray("{\\rtf1\\uc0 \\u233 x}") << QString::fromUtf8("éx");
    QTest::newRow("unicode negative form")
        << QByteArray("{\\rtf1 \\u-3971?}") << QString(QChar(0xF07D));
    QTest::newRow("line break stays in paragraph")
        << QByteArray("{\\rtf1 a\\line b}") << QStringLiteral("a") + QChar::LineSeparator + "b";
    QTest::newRow("line ends ignored") << QByteArray("{\\rtf1 a\r\nb}") << "ab";
    QTest::newRow("unknown word ignored, text kept")
        << QByteArray("{\\rtf1\\ansi\\deff0\\pard\\sa200\\sl276\\slmult1 kept}") << "kept";
    // A missing closing brace is accepted, and the text read so far is kept with its formatting.
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 open{\\b bold") << "open;*bold*";
}

// Every row must parse successfully before its description is compared.
void tst_AppLogic::rtfParse() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QList<RtfParagraph> paragraphs;
    QVERIFY(clsRtfReader::Parse(rtf, paragraphs));
    QCOMPARE(DescribeRuns(paragraphs), expected);
}

// A failed parse empties the list, which starts with one paragraph here; a file that cannot be
// loaded leaves the document empty, not holding its old text.
void tst_AppLogic::rtfRejectsOtherText() {
    QList<RtfParagraph> paragraphs{RtfParagraph{}};
    QVERIFY(!clsRtfReader::Parse("Hello, plain text", paragraphs));
    QVERIFY(paragraphs.isEmpty());
    QVERIFY(!clsRtfReader::Parse(QByteArray(), paragraphs));

    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    QVERIFY(!clsRtfReader::LoadFile(QStringLiteral("/nonexistent/Welcome.rtf"), document));
    QVERIFY(document.isEmpty());
}

// \fs32 gives a 16-point title. The body's first fragment "Body " is not italic, and the second
// holds the italic "text".
void tst_AppLogic::rtfFillsDocument() {
    QList<RtfParagraph> paragraphs;
    QVERIFY(clsRtfReader::Parse("{\\rtf1\\fs32\\b Title\\b0\\par\\fs24 Body \\i text\\i0\\par}",
                                paragraphs));
    QTextDocument document;
    clsRtfReader::Fill(document, paragraphs);
    QCOMPARE(document.blockCount(), 2);
    const QTextBlock title = document.firstBlock();
    QCOMPARE(title.text(), QStringLiteral("Title"));
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(titleFormat.fontPointSize(), 16.0);
    const QTextBlock body = title.next();
    QCOMPARE(body.text(), QStringLiteral("Body text"));
    auto it = body.begin();
    QVERIFY(!it.fragment().charFormat().fontItalic());
    ++it;
    QCOMPARE(it.fragment().text(), QStringLiteral("text"));
    QVERIFY(it.fragment().charFormat().fontItalic());
}

// QDT_DATA_DIR comes from the build; the shipped welcome file must parse into more than five
// paragraphs with a bold first run.
void tst_AppLogic::shippedWelcomeText() {
    QFile file(QStringLiteral(QDT_DATA_DIR "/Welcome.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<RtfParagraph> paragraphs;
    QVERIFY(clsRtfReader::Parse(file.readAll(), paragraphs));
    QVERIFY(paragraphs.size() > 5);
    QCOMPARE(paragraphs.first().Text(), QStringLiteral("Welcome to the QDT4 Tarvo Program"));
    QVERIFY(paragraphs.first().runs.first().bold);
    // No control word leaks into the text.
    for (const RtfParagraph& p : paragraphs)
        QVERIFY2(!p.Text().contains('\\'), qPrintable(p.Text()));
}

// While the first instance holds the lock, a second one on the same path is refused and holds
// nothing; after Release it acquires the lock.
void tst_AppLogic::secondLockRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QDT4Tarvo.lock"));
    clsSingleInstance first(path);
    QVERIFY(first.TryAcquire());
    clsSingleInstance second(path);
    QVERIFY(!second.TryAcquire());
    QVERIFY(!second.IsHeld());
    first.Release();
    QVERIFY(second.TryAcquire());
}

// A pid that surely no longer runs comes from starting and killing a "sleep" process. The lock
// file is then written as pid, program name and host name on three lines, and TryAcquire must take
// it over.
void tst_AppLogic::staleLockTakenOver() {
    // A lock left by a process that no longer runs, as a crashed run leaves it.
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ended.kill();
    QVERIFY(ended.waitForFinished());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QDT4Tarvo.lock"));
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(deadPid) + "\nQDT4Tarvo\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    clsSingleInstance instance(path);
    QVERIFY(instance.TryAcquire());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AppLogic)
#include "tst_applogic.moc"
