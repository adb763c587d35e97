#include <QTest>

#include "core/FocusBack.h"

// The box a failed check gives the focus back to: each row is a sequence of steps, and the
// answers of the focus-ins among them.
class tst_FocusBack : public QObject {
    Q_OBJECT
  private slots:
    void steps_data();
    void steps();
};

void tst_FocusBack::steps_data() {
    QTest::addColumn<QStringList>("steps");  // "give:<box>", "in:<box>", "forget"
    QTest::addColumn<QString>("entries");    // per focus-in: "-" given back, "+" a new entry
    QTest::addColumn<bool>("pending");       // after the steps

    QTest::newRow("nothing given back") << QStringList{"in:1", "in:2"} << "++" << false;
    QTest::newRow("given back, once") << QStringList{"give:1", "in:1", "in:1"} << "-+" << false;
    QTest::newRow("another box first") << QStringList{"give:1", "in:2", "in:1"} << "+-" << false;
    QTest::newRow("on its way") << QStringList{"give:1", "in:2"} << "+" << true;
    QTest::newRow("forgotten") << QStringList{"give:1", "forget", "in:1"} << "+" << false;
    QTest::newRow("the last box given back")
        << QStringList{"give:1", "give:2", "in:1", "in:2"} << "+-" << false;
}

void tst_FocusBack::steps() {
    QFETCH(QStringList, steps);
    QFETCH(QString, entries);
    QFETCH(bool, pending);
    FocusBack<int> back;
    QString answers;
    for (const QString& step : steps) {
        const int box = step.section(u':', 1).toInt();
        if (step.startsWith(QLatin1String("give:")))
            back.GiveTo(box);
        else if (step.startsWith(QLatin1String("in:")))
            answers += back.Arrived(box) ? u'-' : u'+';
        else
            back.Forget();
    }
    QCOMPARE(answers, entries);
    QCOMPARE(back.Pending(), pending);
}

QTEST_APPLESS_MAIN(tst_FocusBack)
#include "tst_focusback.moc"
