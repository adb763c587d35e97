#pragma once
// The main window's shared unit-file dialog: it starts in the given folder, lists unit files
// whatever the letter case of their extension, and keeps the name last chosen in it.

#include "app/FileCommands.h"

class QWidget;

class clsUnitFileDialog : public IUnitFileDialog {
  public:
    explicit clsUnitFileDialog(QWidget* parent) : m_parent(parent) {}
    QString GetOpenFileName(const QString& folder) override;
    QString GetSaveFileName(const QString& folder) override;

  private:
    QString Run(const QString& folder, bool save);
    QWidget* m_parent;
    QString m_lastName;
};
