// The program: takes the PC's language for Qt's own texts and the "C" number conventions,
// installs the desktop's message boxes and help viewer, starts up and runs until the main window
// closes.

#include <QApplication>

#include "app/QtMessageBoxes.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "app/frmHelpViewer.h"
#include "app/frmMain.h"
#include "core/Platform.h"
#include "core/ProcessLocale.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpProcessLocale();  // after the application object, which took the C locale from the PC
    QApplication::setApplicationName(QStringLiteral("QDT4Tarvo"));
    QApplication::setQuitOnLastWindowClosed(false);

    clsQtMessageBoxes messageBoxes;
    SetMessageBoxes(&messageBoxes);
    frmHelpViewer helpViewer;
    SetHelpViewer(&helpViewer);

    clsSingleInstance instance;
    clsStartUp startUp(instance);
    int exitCode = 0;
    if (!startUp.Run(exitCode)) return exitCode;
    if (startUp.MainForm()->IsShutDown()) return 0;
    exitCode = QApplication::exec();
    SetHelpViewer(nullptr);
    SetMessageBoxes(nullptr);
    return exitCode;
}
