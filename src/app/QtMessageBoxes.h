#pragma once
// The program's message boxes, shown with QMessageBox over the active window.

#include "core/Platform.h"

class clsQtMessageBoxes final : public IMessageBoxes {
  public:
    MsgResult Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override;
};
