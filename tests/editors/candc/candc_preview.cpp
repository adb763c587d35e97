// Shows the Basic Setup sheet on a rich unit file at a given tab and saves a picture of the
// screen: candc_preview <tab 0-3> <picture.png> [language 0/1]. Run on a virtual X server by
// tools/screenshot-candc.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "CandCFixture.h"
#include "editors/candc/frmCandCConfiguration.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: candc_preview <tab> <picture.png> [language]");
        return 2;
    }
    const int tab = QString::fromLocal8Bit(argv[1]).toInt();
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const qint16 language = argc > 3 ? QString::fromLocal8Bit(argv[3]).toShort() : 0;
    SetProgramFolder(QStringLiteral(QDT_BIN_DIR));
    if (!LoadLabelStore(language)) return 1;
    CandCFixture::CreateRich(0);
    frmCandCConfiguration sheet(CandCSheetState());
    sheet.Form_Load();
    sheet.Tabs()->setCurrentIndex(tab);
    sheet.show();
    int result = 0;
    QTimer::singleShot(1000, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!shot.save(picture)) result = 1;
        qInfo("sheet %dx%d at %d,%d; screen %dx%d", sheet.frameGeometry().width(),
              sheet.frameGeometry().height(), sheet.frameGeometry().x(), sheet.frameGeometry().y(),
              shot.width(), shot.height());
        app.quit();
    });
    app.exec();
    return result;
}
