// Opens the device specifics sheet on a given tab over a unit file with a value in every field,
// checks that no control is cut short or overlaps a neighbour and that the window fits the
// screen, and saves a picture of the screen. Run it on a virtual X server (tools/windowshot).
//
//   qdt_windowshot <tab 0-7> <language 0 English, 1 French> <picture.png>
//
// Exit code 0 when nothing is clipped or overlapping, 1 otherwise, 2 for wrong arguments.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "DeviceFixtures.h"
#include "ScreenWait.h"
#include "editors/device/DeviceWindow.h"

namespace {

QString PathOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Controls shown smaller than they need, and visible siblings that overlap.
QStringList LayoutFaults(QWidget* window) {
    QStringList faults;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        const bool sized = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
        if (sized) {
            const QSize need = w->minimumSizeHint();
            if (w->width() < need.width() || w->height() < need.height()) {
                faults << QStringLiteral("clipped: %1 (%2x%3 < %4x%5)")
                              .arg(PathOf(w))
                              .arg(w->width())
                              .arg(w->height())
                              .arg(need.width())
                              .arg(need.height());
            }
        }
        for (QWidget* other : widgets) {
            if (other <= w || other->parentWidget() != w->parentWidget() || !other->isVisible()) {
                continue;
            }
            if (w->geometry().intersects(other->geometry())) {
                faults << QStringLiteral("overlap: %1 and %2").arg(PathOf(w), PathOf(other));
            }
        }
    }
    const QRect screen = window->screen()->geometry();
    if (!screen.contains(window->frameGeometry())) {
        faults << QStringLiteral("window %1x%2 does not fit the screen %3x%4")
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(screen.width())
                      .arg(screen.height());
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool tabOk = false, languageOk = false;
    const int tab = args.value(1).toInt(&tabOk);
    const int language = args.value(2).toInt(&languageOk);
    if (args.size() != 4 || !tabOk || !languageOk || tab < 0 || tab >= kDeviceTabCount) {
        std::fprintf(stderr, "usage: qdt_windowshot <tab 0-7> <language 0|1> <picture.png>\n");
        return 2;
    }

    DeviceFixture fixture(QStringLiteral("."), static_cast<qint16>(language));
    fixture.Rich();
    gblnQDTConnected = true;
    frmDeviceSpecifics sheet;
    sheet.show();
    sheet.tabDeviceSpecific->setCurrentIndex(tab);
    if (!QTest::qWaitForWindowExposed(&sheet, kScreenWait)) return 1;
    QTest::qWait(300);

    const QStringList faults = LayoutFaults(&sheet);
    const QPixmap picture = sheet.screen()->grabWindow(0);
    if (!picture.save(args[3])) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(args[3]));
        return 1;
    }
    for (const QString& fault : faults) std::printf("%s\n", qPrintable(fault));
    std::printf("tab %d, language %d: %s, %s\n", tab, language, qPrintable(args[3]),
                faults.isEmpty() ? "nothing clipped or overlapping" : "layout faults");
    return faults.isEmpty() ? 0 : 1;
}
