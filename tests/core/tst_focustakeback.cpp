// The focus going back to a refused entry box: a small sheet of three boxes checked through the
// helper when the user leaves them. A box holding "bad" is refused with a message; one holding
// "ask" asks a question first. Each check and each message (with the box that has the focus
// while it is shown) is recorded.

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "ScreenWait.h"
#include "TestSupport.h"
#include "core/widgets/FocusTakeBack.h"
#include "core/widgets/PendingChecks.h"

namespace {

// Records each message with the object name of the control that has the focus meanwhile.
class MessagesOverBoxes : public IMessageBoxes {
  public:
    MessagesOverBoxes() { SetMessageBoxes(this); }
    ~MessagesOverBoxes() override { SetMessageBoxes(nullptr); }
    MsgResult Show(const QString& text, MsgButtons, MsgIcon, const QString&) override {
        const QWidget* focus = QApplication::focusWidget();
        shown << text + u'@' + (focus ? focus->objectName() : QString());
        return MsgResult::OK;
    }
    QStringList shown;
};

class Sheet : public QWidget {
  public:
    // `waits`: a box's check waits until the focus change that left it is over.
    explicit Sheet(bool waits)
        : takeBack(this),
          pending(this,
                  [this](QWidget* box, Qt::FocusReason, bool) {
                      return takeBack.Check(
                          box, [this, box] { return BoxCheck(static_cast<QLineEdit*>(box)); });
                  }),
          m_waits(waits) {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"a", "b", "c"}) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QLatin1String(name));
            layout->addWidget(box);
            boxes << box;
        }
    }
    void Watch() {
        for (QLineEdit* box : boxes) box->installEventFilter(this);
    }

    // The check of a box: True when its text passed.
    bool Checks(QLineEdit* box) { return BoxCheck(box); }

    FocusTakeBack takeBack;
    PendingChecks pending;  // the checks that wait
    QList<QLineEdit*> boxes;
    QStringList checked;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut ||
            !takeBack.Leaves(static_cast<QFocusEvent*>(event)->reason()))
            return false;
        auto* box = static_cast<QLineEdit*>(watched);
        if (m_waits)
            pending.Queue(box, static_cast<QFocusEvent*>(event)->reason());
        else
            takeBack.CheckLeaving(box, [this, box] { return BoxCheck(box); });
        return false;
    }

  private:
    bool BoxCheck(QLineEdit* box) {
        checked << box->objectName();
        if (box->text() == QLatin1String("ask"))
            MessageBoxes().Show(QStringLiteral("sure?"), MsgButtons::YesNo);
        else if (box->text() != QLatin1String("bad"))
            return true;
        MessageBoxes().Show(box->objectName() + QStringLiteral(" refused"));
        return false;
    }

    bool m_waits;
};

}  // namespace

class tst_FocusTakeBack : public QObject {
    Q_OBJECT
  private slots:
    void leaving_data();
    void leaving();
};

void tst_FocusTakeBack::leaving_data() {
    QTest::addColumn<bool>("waits");
    QTest::addColumn<QString>("a");  // box a's text; the focus starts there
    // "tab", "click" (to box b), "button" (a checked from b, as OK does) or "tab, OK" (OK runs
    // the waiting check before the focus change is over)
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("messages");  // text@the box with the focus meanwhile
    QTest::addColumn<QString>("focus");         // at the end
    QTest::addColumn<bool>("busy");             // right after the move
    const QStringList refusedA{"a refused@a"};
    QTest::newRow("refused, Tab") << false << "bad"
                                  << "tab" << QStringList{"a"} << refusedA << "a" << true;
    QTest::newRow("refused, click") << false << "bad"
                                    << "click" << QStringList{"a"} << refusedA << "a" << true;
    QTest::newRow("refused, the check waits for the focus change")
        << true << "bad"
        << "tab" << QStringList{"a"} << refusedA << "a" << false;
    QTest::newRow("refused, the waiting check run by OK")
        << true << "bad"
        << "tab, OK" << QStringList{"a"} << refusedA << "a" << false;
    QTest::newRow("passed, the waiting check run by OK")
        << true << "ok"
        << "tab, OK" << QStringList{"a"} << QStringList() << "b" << false;
    QTest::newRow("refused after a question")
        << false << "ask"
        << "click" << QStringList{"a"} << QStringList{"sure?@b", "a refused@a"} << "a" << true;
    QTest::newRow("passed") << false << "ok"
                            << "tab" << QStringList{"a"} << QStringList() << "b" << false;
    QTest::newRow("refused by a button")
        << false << "bad"
        << "button" << QStringList{"a"} << refusedA << "a" << false;
    QTest::newRow("passed for a button")
        << false << "ok"
        << "button" << QStringList{"a"} << QStringList() << "b" << false;
}

// Box b always holds a text its own check refuses: it is never checked while the focus goes back.
void tst_FocusTakeBack::leaving() {
    QFETCH(bool, waits);
    QFETCH(QString, a);
    QFETCH(QString, move);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    QFETCH(bool, busy);
    MessagesOverBoxes shown;
    Sheet sheet(waits);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QLineEdit* boxA = sheet.boxes[0];
    QLineEdit* boxB = sheet.boxes[1];
    const bool fromB = move == QLatin1String("button");
    (fromB ? boxB : boxA)->setFocus(Qt::OtherFocusReason);
    sheet.Watch();
    boxA->setText(a);
    boxB->setText(QStringLiteral("bad"));

    if (move == QLatin1String("click"))
        boxB->setFocus(Qt::MouseFocusReason);
    else if (move == QLatin1String("button"))
        sheet.takeBack.CheckEntries(
            [&]() -> QWidget* { return sheet.Checks(boxA) ? nullptr : boxA; });
    else
        QTest::keyClick(boxA, Qt::Key_Tab);
    if (move == QLatin1String("tab, OK"))
        QCOMPARE(sheet.pending.RunPendingChecks(true), messages.isEmpty());
    QCOMPARE(sheet.takeBack.Busy(), busy);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget()->objectName(), focus, kScreenWait);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(sheet.checked, checked);
    QCOMPARE(shown.shown, messages);
    QVERIFY(!sheet.takeBack.Busy());
}

QTEST_MAIN(tst_FocusTakeBack)
#include "tst_focustakeback.moc"
