#pragma once
// The welcome dialog: the text of "Welcome.rtf" in a read-only view, and a Close button.

#include <QDialog>

class QPushButton;
class QTextEdit;

class frmStart : public QDialog {
    Q_OBJECT
  public:
    explicit frmStart(QWidget* parent = nullptr);
    // False when the welcome text could not be read; the dialog then shows an empty view.
    bool TextLoaded() const { return m_loaded; }

  private:
    QTextEdit* rtbStart;
    QPushButton* cmdClose;
    bool m_loaded = false;
};
