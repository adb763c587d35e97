// The main window: title, menus and their captions in both languages, the status bar and its
// layout, the indicators, Help, About and the numbered messages.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "AppFixtures.h"
#include "ScreenWait.h"
#include "TestSupport.h"
#include "app/MainMenuTable.h"
#include "app/MainStatusBar.h"
#include "app/StatusBarLayout.h"
#include "app/UserMessages.h"
#include "app/frmAbout.h"
#include "app/frmHelpViewer.h"
#include "app/frmMain.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "core/modServices.h"
#include "link/modCommunications.h"

namespace {

// The text of the first `element` ("h1", "title") of a help topic's page, from its source.
QString PageText(const QString& topic, const QString& element) {
    // The page is read from the help sources in the source tree, not from the built help file. A
    // page that cannot be opened yields the placeholder "(no page …)" naming the topic, so a
    // failing comparison shows which page was missing.
    QFile page(QStringLiteral(QDT_SOURCE_DIR "/data/help/") + topic);
    if (!page.open(QIODevice::ReadOnly)) return QStringLiteral("(no page %1)").arg(topic);
    // `%1` fills both the opening and closing tag. The lazy `.*?` stops at the first closing tag,
    // and DotMatchesEverything lets the element span line breaks. Only a bare tag such as `<h1>`
    // matches, not one carrying attributes.
    const QRegularExpression pattern(QStringLiteral("<%1>(.*?)</%1>").arg(element),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QString html = QString::fromUtf8(page.readAll());
    // fromHtml turns entities and inner markup into text. simplified() then collapses runs of
    // white space, so "Tax/discount\n   code table" compares as "Tax/discount code table", the way
    // the viewer lays it out.
    return QTextDocumentFragment::fromHtml(pattern.match(html).captured(1))
        .toPlainText()
        .simplified();
}

// The heading a help topic's page opens with: the first text the viewer shows for it.
QString TopicHeading(const QString& topic) {
    return PageText(topic, QStringLiteral("h1"));
}

// Whether the viewer shows `topic`'s page: its text opens with the topic's heading.
bool ShowsTopic(const frmHelpViewer& viewer, const QString& topic) {
    // Both sides are simplified, so line breaks in the rendered document cannot defeat the prefix
    // check.
    const QString shown = viewer.findChild<QTextBrowser*>()->toPlainText().simplified();
    return shown.startsWith(TopicHeading(topic));
}

// Clicks the first entry of the viewer's contents whose text is `text`, as a user would.
bool ClickContentsEntry(frmHelpViewer& viewer, const QString& text) {
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    // A missing or hidden contents pane counts as no entry, since a user could not click it.
    if (!tree || !tree->isVisible()) return false;
    // The iterator walks every item depth first, children included, and stops at the first whose
    // text matches. A later entry with the same text is never clicked.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) != text) continue;
        // The item is scrolled into view first, because visualItemRect is only usable for a click
        // when the item lies inside the viewport.
        tree->scrollToItem(*it);
        // visualItemRect is in viewport coordinates, so the click is sent to the viewport rather
        // than to the tree.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(*it).center());
        return true;
    }
    return false;
}

// The links of the page on show: each link's text and target.
QList<std::pair<QString, QString>> PageLinks(const QTextBrowser& browser) {
    QList<std::pair<QString, QString>> links;
    // Every fragment of every block whose format is an anchor gives one pair. A link whose text is
    // split into fragments with different formats gives one pair per fragment.
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links.append({it.fragment().text(), it.fragment().charFormat().anchorHref()});
    return links;
}

// Clicks the link whose text is `text` in the page on show, as a user would.
bool ClickLink(frmHelpViewer& viewer, const QString& text) {
    auto* browser = viewer.findChild<QTextBrowser*>();
    // Only the first occurrence of `text` in the document is tried. A match in plain text earlier
    // in the page makes the whole call return false.
    const QTextCursor found = browser->document()->find(text);
    // With a selection, charFormat() reports the character just before the cursor's position, that
    // is, the match's last character. So the check is that the match ends inside a link.
    if (found.isNull() || !found.charFormat().isAnchor()) return false;
    // A fresh cursor one character inside the match is placed, so its rectangle lies over the link
    // text and not on the boundary with the text before it. ensureCursorVisible then scrolls that
    // spot into the viewport.
    QTextCursor inside(browser->document());
    inside.setPosition(found.selectionStart() + 1);
    browser->setTextCursor(inside);
    browser->ensureCursorVisible();
    // cursorRect is in viewport coordinates, matching the widget the click is sent to.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                      browser->cursorRect(inside).center());
    return true;
}

}  // namespace

// A fresh fake platform and main window are built for every test function by init and torn down by
// cleanup, so no state carries from one test to the next.
class tst_MainWindow : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void titleAndPanels();
    void controlNames();
    void startGeometry();
    void statusBarFollowsResize_data();
    void statusBarFollowsResize();
    void statusTextsWhole_data();
    void statusTextsWhole();
    void indicators();
    void frenchCaptions();
    void shippedLanguageFiles();
    void helpWithoutHelpFile();
    void helpShowsOverview();
    void helpContentsLeadOn_data();
    void helpContentsLeadOn();
    void helpContentsReachEveryTopic();
    void aboutShowsVersions();
    void userMessages_data();
    void userMessages();

  private:
    // Help > Contents with the help file beside the program, shown in `viewer`.
    bool OpenHelpContents(frmHelpViewer& viewer);

    // Created in init and released in cleanup. The main window is always destroyed before the
    // platform it runs on.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<frmMain> m_main;
};

// The help file is copied first; if that fails, false is returned before the viewer is installed
// or the menu is touched. Success means the viewer was exposed within kScreenWait after Help >
// Contents.
bool tst_MainWindow::OpenHelpContents(frmHelpViewer& viewer) {
    if (!CopyBuiltHelpFile(m_platform->folder())) return false;
    SetHelpViewer(&viewer);
    m_main->MenuAction(QStringLiteral("mnuContents"))->trigger();
    return QTest::qWaitForWindowExposed(&viewer, kScreenWait);
}

// Order matters here. The English label file is written into the fake platform's folder and loaded
// as language 0 before frmMain exists. The window is registered with SetMainWindow before Load. It
// is shown and exposed before any test measures its geometry.
void tst_MainWindow::init() {
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(AppFixtures::WriteEnglish(m_platform->folder()));
    QVERIFY(LoadLabelStore(0));
    m_main = std::make_unique<frmMain>();
    SetMainWindow(m_main.get());
    m_main->Load();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), kScreenWait));
}

// The window goes first, while the labels and platform it may still use exist. Logging is ended
// only if a test started it. The label store is dropped so the next init loads its own.
void tst_MainWindow::cleanup() {
    m_main.reset();
    if (IsLogging()) EndLogging();
    gobjAllLabels.reset();
    m_platform.reset();
}

void tst_MainWindow::titleAndPanels() {
    QCOMPARE(m_main->windowTitle(), QStringLiteral("QDT4 Tarvo Program"));
    QCOMPARE(m_main->StatusPanelText(1), QString());
    QCOMPARE(m_main->StatusPanelText(2), QStringLiteral("QDT4 Version: ---"));
    QCOMPARE(m_main->StatusPanelText(3), QStringLiteral("Communication : Offline"));
    QCOMPARE(m_main->StatusPanelText(4), QStringLiteral("QDT Status: Disconnected"));
    // Panel 5 shows the fake platform's clock, formatted as the system locale's short time, so it
    // is stable across runs.
    QCOMPARE(m_main->StatusPanelText(5),
             QLocale::system().toString(m_platform->clock.now.time(), QLocale::ShortFormat));
    QCOMPARE(bytQDTMode, quint8(0));
    QVERIFY(!m_main->blnMeterCalibration && !m_main->blnShiftReportUpload &&
            !m_main->blnShiftStartEndSuccess);

    // What other subsystems write reaches the panels.
    m_main->SetStatusPanelText(1, QStringLiteral("/units/a.xml saved"));
    QCOMPARE(m_main->StatusPanelText(1), QStringLiteral("/units/a.xml saved"));
}

void tst_MainWindow::controlNames() {
    // Every row of the menu table must have an action with that object name, with the separator
    // flag agreeing with the row.
    for (const MainMenuItem& item : MainMenuItems()) {
        auto* action = m_main->findChild<QAction*>(item.name);
        QVERIFY2(action, qPrintable(item.name));
        QCOMPARE(action->isSeparator(), item.IsSeparator());
    }
    for (const char* name : {"sbarMain", "tbarMain"}) {
        QVERIFY2(m_main->findChild<QWidget*>(QLatin1String(name)), name);
    }
    auto* progress = m_main->findChild<QProgressBar*>(QStringLiteral("pbarMain"));
    // The progress bar exists from the start but stays hidden until something shows it.
    QVERIFY(progress && !progress->isVisible());
    QVERIFY(m_main->findChild<QLabel*>(QStringLiteral("picCommunication"))->isVisible());
    QVERIFY(m_main->findChild<QLabel*>(QStringLiteral("picStatus"))->isVisible());
}

void tst_MainWindow::startGeometry() {
    QScreen* screen = m_main->screen();
    // The expected frame depends only on the screen's full geometry and its vertical logical DPI.
    // It must leave room, so it is shorter than the screen.
    const QRect expected = MainWindowStartFrame(screen->geometry(), screen->logicalDotsPerInchY());
    QCOMPARE(m_main->frameGeometry(), expected);
    QVERIFY(expected.height() < screen->geometry().height());
}

void tst_MainWindow::statusBarFollowsResize_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("800") << 800;
    QTest::newRow("1200") << 1200;
    QTest::newRow("1800") << 1800;
}

void tst_MainWindow::statusBarFollowsResize() {
    QFETCH(int, width);
    m_main->resize(width, 500);
    // The resize is laid out only once events are processed; without this the bar would still have
    // its old width.
    QApplication::processEvents();
    clsMainStatusBar* bar = m_main->StatusBar();
    QCOMPARE(bar->width(), m_main->width());
    // The layout is built with the bar's own DPI so its twip-to-pixel conversions match the bar's.
    const clsStatusBarLayout layout(bar->logicalDpiX(), bar->logicalDpiY());
    // The bar keeps its height whatever the window's; it sits at the window's bottom.
    QCOMPARE(bar->height(), layout.BarHeight());
    QCOMPARE(bar->mapTo(m_main.get(), QPoint(0, bar->height())).y(), m_main->height());

    // From the design width up, panels 2 to 5 keep their design widths; below it they shrink
    // toward what their texts need.
    const StatusPanelWidths widths = layout.PanelWidths(bar->width(), bar->PanelNeeds());
    int fixed = 0;
    for (int panel = 2; panel <= 5; ++panel) {
        const int design = layout.TwipsToPixelsX(clsStatusBarLayout::kPanelTwips[panel - 1]);
        QCOMPARE(bar->Panel(panel)->width(), widths[panel - 1]);
        if (width >= layout.DesignWidth())
            QCOMPARE(bar->Panel(panel)->width(), design);
        else
            QVERIFY(bar->Panel(panel)->width() < design);
        fixed += bar->Panel(panel)->width();
    }
    // Panel 1 takes whatever panels 2 to 5 leave and never goes below zero. When they need more
    // than the bar's width, panel 1 is 0 wide and panel 5 ends at their sum, past the bar's right
    // edge. Otherwise it ends exactly at the bar's width.
    QCOMPARE(bar->Panel(1)->width(), std::max(0, bar->width() - fixed));
    QCOMPARE(bar->Panel(5)->geometry().right() + 1, std::max(bar->width(), fixed));

    // The progress bar is shown inside panel 2's area, and it must not cover the communication
    // indicator.
    m_main->SetProgressVisible(true);
    m_main->SetProgressRange(0, 10);
    m_main->SetProgressValue(4);
    QProgressBar* progress = bar->ProgressBar();
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->value(), 4);
    QVERIFY(bar->Panel(2)->geometry().contains(progress->geometry()));
    // The indicators sit just left of panels 3 and 4.
    const QRect communication = bar->CommunicationIndicator()->geometry();
    const QRect status = bar->StatusIndicator()->geometry();
    // Each indicator starts a fixed 385 twips before its panel's left edge, converted at the bar's
    // DPI, and ends before that panel begins.
    QCOMPARE(communication.left(), bar->Panel(3)->x() - layout.TwipsToPixelsX(385));
    QCOMPARE(status.left(), bar->Panel(4)->x() - layout.TwipsToPixelsX(385));
    QVERIFY(communication.right() < bar->Panel(3)->x());
    QVERIFY(status.right() < bar->Panel(4)->x());
    QVERIFY(!progress->geometry().intersects(communication));
    m_main->SetProgressVisible(false);
    QVERIFY(!progress->isVisible());
}

void tst_MainWindow::statusTextsWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("width");
    // Two languages times five widths give ten rows. Only 1700 and 1920 are at or above the
    // 1698-pixel design width.
    for (int language : {0, 1}) {
        for (int width : {1024, 1280, 1366, 1700, 1920}) {
            QTest::addRow("%s, %d", language == 0 ? "English" : "French", width)
                << language << width;
        }
    }
}

void tst_MainWindow::statusTextsWhole() {
    QFETCH(int, language);
    QFETCH(int, width);
    // The fixture's English file is removed so the one copied from the program's data stands in
    // its place.
    QFile::remove(ProgramFile(QStringLiteral("English.txt")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("English.txt")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("French.txt")));
    QVERIFY(LoadLabelStore(qint16(language)));
    m_main->LoadCurrentLabels();
    m_main->resize(width, 500);
    QApplication::processEvents();
    clsMainStatusBar* bar = m_main->StatusBar();
    QCOMPARE(bar->width(), width);
    // The offscreen screen is a 96-DPI one, where the design widths add up to 1698 pixels.
    QCOMPARE(bar->logicalDpiX(), 96);
    const clsStatusBarLayout layout(bar->logicalDpiX(), bar->logicalDpiY());
    QCOMPARE(layout.DesignWidth(), 1698);
    QStringList texts;
    for (const QString& id : clsStatusBarLayout::OperationTextIds()) {
        texts << GetLabelText(id);
        // GetLabelText giving back the id itself means the label file has no text for it.
        QVERIFY2(texts.last() != id, qPrintable(id));
    }
    QFont font = bar->Panel(1)->font();
    // The metrics below are taken with panel 1's font, so it must be the bar's font for the widths
    // to be comparable.
    QCOMPARE(font, bar->font());
    int longest = 0;
    for (const QString& text : texts)
        longest = std::max(longest, QFontMetrics(font).horizontalAdvance(text));

    // Every state the connection panels can show, with a port name of the usual length.
    gstrCommPortName = QStringLiteral(" COM1 (/dev/ttyUSB0)");
    // Each state is shown in turn, and panel 1 is checked with every operation text under it.
    // Panel 1 must fit the longest text even at 1024, below the design width, and must then carry
    // no tool tip.
    for (quint8 state : {quint8(0), quint8(3), quint8(102), quint8(103), quint8(104)}) {
        ShowConnectionStatus(state, false);
        for (const QString& text : texts) {
            m_main->SetStatusPanelText(1, text);
            const QString row = QStringLiteral("state %1: %2").arg(state).arg(text);
            QVERIFY2(bar->Panel(1)->width() >= longest, qPrintable(row));
            QVERIFY2(bar->Panel(1)->width() >= bar->TextNeed(1, text), qPrintable(row));
            QVERIFY2(bar->Panel(1)->toolTip().isEmpty(), qPrintable(row));
        }
        // At the design width and above the panels are the design's.
        if (width >= 1700) {
            int fixed = 0;
            for (int panel = 2; panel <= 5; ++panel) {
                QCOMPARE(bar->Panel(panel)->width(),
                         layout.TwipsToPixelsX(clsStatusBarLayout::kPanelTwips[panel - 1]));
                fixed += bar->Panel(panel)->width();
            }
            QCOMPARE(bar->Panel(1)->width(), width - fixed);
        }
        // The connection texts show whole too.
        for (int panel = 2; panel <= 5; ++panel)
            QVERIFY2(bar->Panel(panel)->toolTip().isEmpty(),
                     qPrintable(QStringLiteral("state %1, panel %2").arg(state).arg(panel)));
    }
    // The port name is global; it is cleared so later tests start without it.
    gstrCommPortName.clear();

    // A text that still does not fit shows whole in the panel's tool tip.
    const QString saved = QStringLiteral("/home/someone/Documents/units/") + QString(150, u'x') +
                          QStringLiteral("/Station 12 north.xml saved");
    m_main->SetStatusPanelText(1, saved);
    QCOMPARE(bar->Panel(1)->toolTip(), saved);
    m_main->SetStatusPanelText(1, texts.first());
    QVERIFY(bar->Panel(1)->toolTip().isEmpty());
}

void tst_MainWindow::indicators() {
    clsMainStatusBar* bar = m_main->StatusBar();
    // Both indicators start red. The values passed below are checked only for the colour they
    // give.
    const QColor red(255, 0, 0), green(0, 255, 0);
    QCOMPARE(bar->IndicatorColour(bar->StatusIndicator()), red);
    QCOMPARE(bar->IndicatorColour(bar->CommunicationIndicator()), red);
    m_main->SetCommunicationIndicator(1);
    m_main->SetStatusIndicator(3);
    QCOMPARE(bar->IndicatorColour(bar->CommunicationIndicator()), green);
    QCOMPARE(bar->IndicatorColour(bar->StatusIndicator()), green);
    m_main->SetStatusIndicator(104);
    m_main->SetCommunicationIndicator(0);
    QCOMPARE(bar->IndicatorColour(bar->StatusIndicator()), red);
    QCOMPARE(bar->IndicatorColour(bar->CommunicationIndicator()), red);
}

void tst_MainWindow::frenchCaptions() {
    QVERIFY(AppFixtures::WriteFrench(m_platform->folder()));
    QVERIFY(LoadLabelStore(1));
    m_main->RefreshMenuCaptions();
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.IsSeparator()) continue;
        // A menu row with no label id keeps its fixed caption in French too; the others take the
        // fixture's French text for their English caption.
        const QString expected =
            item.labelId.isEmpty() ? item.caption : AppFixtures::FrenchText(item.caption);
        QCOMPARE(m_main->MenuAction(item.name)->text(), expected);
    }
    QCOMPARE(m_main->MenuAction(QStringLiteral("mnuCommunication"))->text(),
             QStringLiteral("Communication"));
    QCOMPARE(m_main->MenuAction(QStringLiteral("mnuSystemOptions"))->text(),
             QStringLiteral("System &Options"));
    // Switching back gives the English captions again.
    QVERIFY(LoadLabelStore(0));
    // LoadCurrentLabels, not just RefreshMenuCaptions, must bring the English captions back after
    // the store is reloaded.
    m_main->LoadCurrentLabels();
    QCOMPARE(m_main->MenuAction(QStringLiteral("mnuFile"))->text(), QStringLiteral("&File"));
}

void tst_MainWindow::shippedLanguageFiles() {
    // The program's own language files give every labelled item its caption in both languages.
    QFile::remove(ProgramFile(QStringLiteral("English.txt")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("English.txt")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("French.txt")));
    QVERIFY(LoadLabelStore(0));
    m_main->LoadCurrentLabels();
    // English captions are collected in table order with separators skipped. `index` walks that
    // same order in the second pass, so english.at(index) belongs to the same item.
    QStringList english;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.IsSeparator()) continue;
        english << m_main->MenuAction(item.name)->text();
        QVERIFY2(!english.last().isEmpty() && english.last() != item.labelId,
                 qPrintable(item.name));
    }
    QVERIFY(LoadLabelStore(1));
    m_main->LoadCurrentLabels();
    int index = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.IsSeparator()) continue;
        const QString french = m_main->MenuAction(item.name)->text();
        QVERIFY2(!french.isEmpty() && french != item.labelId, qPrintable(item.name));
        if (item.labelId.isEmpty()) QCOMPARE(french, english.at(index));
        ++index;
    }
    // At least one caption must differ between the languages, or the French file would not have
    // been applied at all.
    QVERIFY(m_main->MenuAction(QStringLiteral("mnuFile"))->text() != QStringLiteral("&File"));
}

void tst_MainWindow::helpWithoutHelpFile() {
    // F1 and Help > Contents both look for the help file; without it they show 00000102.
    QTest::keyClick(m_main.get(), Qt::Key_F1);
    m_main->MenuAction(QStringLiteral("mnuContents"))->trigger();
    QCOMPARE(m_platform->messages.shown.size(), 2);
    for (const ShownMessage& box : m_platform->messages.shown) {
        QCOMPARE(box.text, QStringLiteral("The help file cannot be found."));
        QCOMPARE(box.buttons, MsgButtons::OK);
    }
}

void tst_MainWindow::helpShowsOverview() {
    QVERIFY(CopyBuiltHelpFile(m_platform->folder()));
    // The viewer is local, so it is uninstalled with SetHelpViewer(nullptr) before the function
    // returns.
    frmHelpViewer viewer;
    SetHelpViewer(&viewer);
    QTest::keyClick(m_main.get(), Qt::Key_F1);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.CurrentTopic(), QStringLiteral("Overview.htm"));
    const QString shown = viewer.findChild<QTextBrowser*>()->toPlainText();
    QVERIFY(!shown.isEmpty());

    viewer.close();
    // Reopening through Help > Contents after a close must land on the same topic with the same
    // text as F1 did.
    m_main->MenuAction(QStringLiteral("mnuContents"))->trigger();
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.CurrentTopic(), QStringLiteral("Overview.htm"));
    QCOMPARE(viewer.findChild<QTextBrowser*>()->toPlainText(), shown);
    SetHelpViewer(nullptr);
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void tst_MainWindow::helpContentsLeadOn_data() {
    // `link` chooses between clicking a link in the overview and clicking a contents entry. Either
    // way `topic` is the page that must come up.
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("topic");
    QTest::newRow("contents entry") << false << "Tax/discount code table"
                                    << "Tax.htm";
    QTest::newRow("contents entry of a topic named with a blank")
        << false << "C and C Configuration"
        << "CandC Configuration.htm";
    QTest::newRow("contents entry under a heading two deep") << false << "Time Delays"
                                                             << "Time_delays.htm";
    QTest::newRow("link in the overview") << true << "tax and discount"
                                          << "Tax.htm";
    QTest::newRow("link in the overview's last list") << true << "you choose"
                                                      << "File_Download.htm";
}

// From the topic Help > Contents opens, a click on a contents entry or on a link shows another
// topic; its title follows, and the contents mark its entry.
void tst_MainWindow::helpContentsLeadOn() {
    QFETCH(bool, link);
    QFETCH(QString, text);
    QFETCH(QString, topic);
    frmHelpViewer viewer;
    QVERIFY(OpenHelpContents(viewer));
    QVERIFY(ShowsTopic(viewer, QStringLiteral("Overview.htm")));

    QVERIFY2(link ? ClickLink(viewer, text) : ClickContentsEntry(viewer, text), qPrintable(text));
    QVERIFY2(ShowsTopic(viewer, topic),
             qPrintable(viewer.findChild<QTextBrowser*>()->toPlainText().left(80)));
    QCOMPARE(viewer.CurrentTopic(), topic);
    // The viewer's title is the help file's name, then " - ", then the `<title>` of the topic's
    // page source.
    QCOMPARE(viewer.windowTitle(),
             QStringLiteral("Tarvo.chm - ") + PageText(topic, QStringLiteral("title")));
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    QVERIFY(tree->currentItem());
    // After a link, some contents entry is current, but its text need not equal the link text.
    if (!link) QCOMPARE(tree->currentItem()->text(0), text);

    // Back to the overview through its contents entry.
    QVERIFY(ClickContentsEntry(viewer, QStringLiteral("QDT4 Tarvo Program")));
    QVERIFY(ShowsTopic(viewer, QStringLiteral("Overview.htm")));
    SetHelpViewer(nullptr);
    QVERIFY(m_platform->messages.shown.isEmpty());
}

// Every topic of the help file has an entry of its own in the contents the built help file holds,
// and is reached from the topic Help > Contents opens: a click on each entry shows its topic, and
// every link of every page shows its target. A topic that only a link leads to is not enough.
void tst_MainWindow::helpContentsReachEveryTopic() {
    frmHelpViewer viewer;
    QVERIFY(OpenHelpContents(viewer));
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    QVERIFY(tree && tree->isVisible());
    // The contents as read back from the built file, in the order the viewer lists them.
    const QList<HelpContentsEntry> contents =
        ReadHelpContents(QStringLiteral(QDT_BIN_DIR "/Tarvo.chm"));
    QStringList entries;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) entries.append((*it)->text(0));
    // Entries are compared with the built file's contents by index below, so the tree must list
    // exactly as many items, in the same order.
    QCOMPARE(entries.size(), contents.size());

    QVERIFY(ShowsTopic(viewer, viewer.CurrentTopic()));
    // The topic first on show counts as reached without any click.
    QSet<QString> reached{viewer.CurrentTopic()};
    QSet<QString> ownEntry;  // topics that an entry of their own shows
    QSet<QString> walked;    // topics whose links were followed
    int linksFollowed = 0;
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const QString& entry = entries.at(i);
        QCOMPARE(entry, contents.at(i).name);
        // A heading has no topic of its own: the page on show stays.
        QVERIFY(ClickContentsEntry(viewer, entry));
        const QString topic = viewer.CurrentTopic();
        QVERIFY2(ShowsTopic(viewer, topic), qPrintable(entry + " -> " + topic));
        // A heading has an empty topic. Clicking it leaves the previous page on show, which is
        // checked and counted as reached but does not get an entry of its own.
        if (!contents.at(i).topic.isEmpty()) {
            QCOMPARE(topic, contents.at(i).topic);
            ownEntry.insert(topic);
        }
        reached.insert(topic);
        // Each topic's links are followed only once, even if several entries lead to it.
        if (walked.contains(topic)) continue;
        walked.insert(topic);
        for (const auto& [text, target] : PageLinks(*viewer.findChild<QTextBrowser*>())) {
            // Each link moves away from the page. The entry is clicked again before each link, so
            // the page that holds the link is the one on show.
            QVERIFY(ClickContentsEntry(viewer, entry));
            QVERIFY(ClickLink(viewer, text));
            // The path drops any fragment, so "Tax.htm#rates" counts as reaching "Tax.htm".
            const QString linked = QUrl(target).path();
            QVERIFY2(ShowsTopic(viewer, linked), qPrintable(topic + ": " + text + " -> " + target));
            reached.insert(linked);
            ++linksFollowed;
        }
    }
    const QStringList pages =
        QDir(QStringLiteral(QDT_SOURCE_DIR "/data/help")).entryList({QStringLiteral("*.htm")});
    // More than 20 pages are required so that an empty or wrong help folder cannot pass the checks
    // below trivially.
    QVERIFY(pages.size() > 20);
    for (const QString& page : pages)
        QVERIFY2(ownEntry.contains(page),
                 qPrintable(page + " has no entry of its own in the contents (Tarvo.hhc)"));
    // Every page is in `reached`, so equal sizes mean nothing outside the help pages was reached
    // either.
    QCOMPARE(reached.size(), pages.size());
    for (const QString& page : pages) QVERIFY2(reached.contains(page), qPrintable(page));
    QVERIFY(linksFollowed >= 10);
    SetHelpViewer(nullptr);
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void tst_MainWindow::aboutShowsVersions() {
    QString title, version, firmware, name, ok;
    // Triggering About runs its modal loop and does not return until the dialog closes. The
    // zero-delay timer fires inside that loop, reads the labels and clicks OK to end it.
    QTimer::singleShot(0, this, [&] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (!about) return;
        title = about->windowTitle();
        version = about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        firmware = about->findChild<QLabel*>(QStringLiteral("lblQDT4Firmware"))->text();
        name = about->findChild<QLabel*>(QStringLiteral("lblName"))->text();
        auto* cmdOK = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok = cmdOK->text();
        cmdOK->click();
    });
    m_main->MenuAction(QStringLiteral("mnuAbout"))->trigger();
    QCOMPARE(version, QStringLiteral("Version: 3.4029"));
    QCOMPARE(firmware, QStringLiteral("For QDT4 Version..: FxA-F09-F08"));
    QCOMPARE(name, QStringLiteral("QDT4 Tarvo Program"));
    QCOMPARE(ok, QStringLiteral("OK"));
    QCOMPARE(title, QStringLiteral("About"));
}

void tst_MainWindow::userMessages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Message 00000039";
    QTest::newRow("8") << 8 << "Message 00000063";
    QTest::newRow("12") << 12 << "Message 00000122";
    // Code 5 has no message, so nothing may be shown.
    QTest::newRow("5, no message") << 5 << "";
}

void tst_MainWindow::userMessages() {
    QFETCH(int, code);
    QFETCH(QString, text);
    ShowUserMessage(static_cast<quint8>(code));
    if (text.isEmpty()) {
        QVERIFY(m_platform->messages.shown.isEmpty());
        return;
    }
    // Each code with a message shows exactly one box, with the OK button, no icon and an empty
    // title.
    QCOMPARE(m_platform->messages.shown.size(), 1);
    const ShownMessage& box = m_platform->messages.shown.first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, MsgButtons::OK);
    QCOMPARE(box.icon, MsgIcon::None);
    QVERIFY(box.title.isEmpty());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
