/*
 * Implements IMessageBoxes with a modal QMessageBox. MsgIcon and MsgButtons are mapped to Qt's
 * icons and standard buttons, and the button exec() returns is mapped back to MsgResult. Any other
 * return of exec() goes through EscapeResult, which answers Cancel where the set has it.
 */
#include "app/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// None and any value outside the enum give NoIcon.
QMessageBox::Icon ToIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A value outside the enum falls back to a single OK button.
QMessageBox::StandardButtons ToButtons(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return QMessageBox::Ok;
        case MsgButtons::OKCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The answer when the box is closed without a button: Cancel where there is one.
MsgResult EscapeResult(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OKCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel:
            return MsgResult::Cancel;
        // YesNo has no Cancel, so a close answers No; AbortRetryIgnore answers Abort.
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        case MsgButtons::OK:
            break;
    }
    return MsgResult::OK;
}

}  // namespace

MsgResult clsQtMessageBoxes::Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) {
    QString shown = text;
    // CRLF line breaks become single \n breaks before the text reaches the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty title becomes kProgramTitle. activeWindow() may be null, and the box is then
    // top-level.
    QMessageBox box(ToIcon(icon), title.isEmpty() ? kProgramTitle : title, shown,
                    ToButtons(buttons), QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::OK;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Retry:
            return MsgResult::Retry;
        case QMessageBox::Abort:
            return MsgResult::Abort;
        case QMessageBox::Ignore:
            return MsgResult::Ignore;
        // Any other exec() result takes the close-without-button answer for this button set.
        default:
            return EscapeResult(buttons);
    }
}
