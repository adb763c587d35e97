#pragma once
// For the rows with the program's own message boxes (RealMessageBoxes.h): records, for each
// message box that comes up, the object name of the control that has the focus in the window
// behind it, so a test can tell that a message came up over the box it is about.

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QStringList>

class FocusBehindMessages : public QObject {
  public:
    FocusBehindMessages() { qApp->installEventFilter(this); }
    ~FocusBehindMessages() override { qApp->removeEventFilter(this); }

    QStringList names;  // one per message box, in order

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                const QWidget* behind = box->parentWidget();
                const QWidget* focus = behind ? behind->focusWidget() : nullptr;
                names << (focus ? focus->objectName() : QString());
            }
        }
        return false;
    }
};
