// A sheet's own late focus move after Tab: the focus reaches its target only when nobody moved it
// in the meantime. Three boxes: Tab from "a" lands in "b", and the sheet's route sends it on to
// "c" after a while.

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "ScreenWait.h"
#include "core/widgets/FocusKeys.h"

class tst_FocusKeys : public QObject {
    Q_OBJECT
  private slots:
    void moveFocusLater_data();
    void moveFocusLater();
};

void tst_FocusKeys::moveFocusLater_data() {
    QTest::addColumn<QString>("meanwhile");  // what happens before the wait is over
    QTest::addColumn<QString>("focused");    // the box with the focus afterwards

    QTest::newRow("nothing: the route moves on") << "" << "c";
    QTest::newRow("a click back into a, or a refused a given the focus back") << "a" << "a";
    QTest::newRow("the target hidden") << "hide c" << "b";
    QTest::newRow("the target gone") << "delete c" << "b";
}

void tst_FocusKeys::moveFocusLater() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, focused);
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QLineEdit(&sheet);
        boxes[i]->setObjectName(QString(QChar(u'a' + i)));
        layout->addWidget(boxes[i]);
    }
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    boxes[0]->setFocus(Qt::OtherFocusReason);
    boxes[1]->setFocus(Qt::TabFocusReason);  // Tab from a
    MoveFocusLater(boxes[2], 100, Qt::TabFocusReason);

    if (meanwhile == QLatin1String("a"))
        boxes[0]->setFocus(Qt::MouseFocusReason);
    else if (meanwhile == QLatin1String("hide c"))
        boxes[2]->hide();
    else if (meanwhile == QLatin1String("delete c"))
        delete boxes[2];
    QTest::qWait(300);  // the route's wait is long over
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

QTEST_MAIN(tst_FocusKeys)
#include "tst_focuskeys.moc"
