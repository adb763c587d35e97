#pragma once
// The base of the record and shift sheets: a window that does not close while it waits for the
// unit, and that opens its help topic on F1.

#include <QDialog>
#include <QString>

class RecordSheet : public QDialog {
    Q_OBJECT
  public:
    RecordSheet(const QString& helpTopic, QWidget* parent);

  public slots:
    void reject() override;

  protected:
    // True while the sheet waits for the unit: nothing closes it then.
    virtual bool IsBusy() const = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QString m_helpTopic;
};
