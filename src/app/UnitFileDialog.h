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

// Until the unit-file layer is installed every open and new is refused as unreadable.
class clsNoUnitFileStore : public IUnitFileStore {
  public:
    bool LoadDocument(const QString&) override { return false; }
    bool ReadLoadedDocument() override { return false; }
    bool CreateFromDefault() override;
    bool SaveUnitFile(const QString&) override { return false; }
    void ReleaseAll() override {}
    void ChangeMenuStatus() override {}
};
